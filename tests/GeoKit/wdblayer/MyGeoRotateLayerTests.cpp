// The rotate layer: bounds turned by origin and size, a reference that follows the rotation, the sublayer drawn
// turned (read back pixel by pixel, y up), offloading and notifications carried through the rotation.
#include "MyGeoRotateLayer.h"

#include "MyBITFile.h"
#include "MyGeoRasterPlusLayer.h"
#include "MyPrecondition.h"
#include "MyTIBFile.h"
#include "TestGeoLayer.h"
#include "TileFixtures.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr float quarterTurn = float(std::numbers::pi / 2);

void expectNear(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-4) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-4) << "y";
    EXPECT_NEAR(actual.width(), expected.width(), 1e-4) << "width";
    EXPECT_NEAR(actual.height(), expected.height(), 1e-4) << "height";
}

} // namespace

TEST(MyGeoRotateLayer, BoundsAreTurnedByOriginAndSize)
{
    const auto sublayer = TestGeoLayer::create(QRectF(0, 0, 100, 50));
    const auto layer = MyGeoRotateLayer::create(sublayer);
    EXPECT_EQ(layer->angle(), 0.0f);
    EXPECT_EQ(layer->bounds(), QRectF(0, 0, 100, 50));
    layer->setAngle(quarterTurn);
    expectNear(layer->bounds(), QRectF(0, 0, -50, 100)); // not normalised

    // About the origin of the sublayer's bounds.
    sublayer->_bounds = QRectF(10, 20, 100, 50);
    layer->setAngle(quarterTurn);
    expectNear(layer->bounds(), QRectF(10, 20, -50, 100));
    const QPointF turned = layer->rotation().map(QPointF(20, 20));
    EXPECT_NEAR(turned.x(), 10, 1e-4);
    EXPECT_NEAR(turned.y(), 30, 1e-4);
    EXPECT_THROW(MyGeoRotateLayer::create(nullptr), MyPreconditionError);
}

TEST(MyGeoRotateLayer, ReferenceFollowsTheRotation)
{
    const auto sublayer = TestGeoLayer::create(QRectF(0, 0, 100, 50));
    sublayer->_reference = MyGeoReference::create(QPointF(2, 3), QPointF(100, 200), QPointF(0, 0));
    sublayer->_projection = MyGeoProjection::lambert2eProjection();
    sublayer->_loading = true;
    const auto layer = MyGeoRotateLayer::create(sublayer);
    layer->setAngle(quarterTurn);
    // (-10, 20) here shows the sublayer pixel (20, 10): world (100 + 2 × 20, 200 + 3 × 10).
    const QPointF world = layer->convertToWorldPoint(QPointF(-10, 20));
    EXPECT_NEAR(world.x(), 140, 1e-4); // the quarter turn is a float
    EXPECT_NEAR(world.y(), 230, 1e-4);
    // Any angle: a point maps to the world point of the sublayer pixel it shows.
    layer->setAngle(0.3f);
    const QPointF p(37, -12);
    const QPointF expected = sublayer->convertToWorldPoint(layer->inverseRotation().map(p));
    EXPECT_NEAR(layer->convertToWorldPoint(p).x(), expected.x(), 1e-9);
    EXPECT_NEAR(layer->convertToWorldPoint(p).y(), expected.y(), 1e-9);
    EXPECT_EQ(layer->projection(), sublayer->_projection);
    EXPECT_TRUE(layer->isLoading());

    sublayer->_reference = nullptr;
    layer->setAngle(0.1f);
    EXPECT_EQ(layer->reference(), nullptr);
}

TEST(MyGeoRotateLayer, SublayerDrawnTurned)
{
    // The sublayer, 100 × 50: its left half red, its right half blue, its bottom-left 5 pixels green.
    const auto sublayer = TestGeoLayer::create(QRectF(0, 0, 100, 50));
    sublayer->image = QImage(100, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            sublayer->image.setPixel(x, y, x < 5 && y >= 45 ? qRgb(0, 255, 0) : x < 50 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const auto layer = MyGeoRotateLayer::create(sublayer);
    layer->setAngle(quarterTurn);

    // A quarter turn counter-clockwise: the sublayer's x axis points up, its bottom edge is this layer's right edge.
    // This layer covers x -50 to 0 and y 0 to 100; drawn into 50 × 100 pixels, y up.
    QImage image(50, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        flipLikeTheMapView(painter, 100);
        painter.translate(50, 0);
        const QRectF rect(-50, 0, 50, 100);
        layer->drawRect(painter, rect, rect, 0);
    }
    EXPECT_EQ(image.pixel(25, 75), qRgb(255, 0, 0)); // 25 up: the sublayer's left half
    EXPECT_EQ(image.pixel(25, 25), qRgb(0, 0, 255)); // 75 up: its right half
    EXPECT_EQ(image.pixel(47, 97), qRgb(0, 255, 0)); // bottom-right corner here: its bottom-left corner
    EXPECT_EQ(image.pixel(2, 97), qRgb(255, 0, 0));
    // The sublayer was asked for its whole bounds.
    expectNear(sublayer->lastFrom, QRectF(0, 0, 100, 50));
    expectNear(sublayer->lastIn, QRectF(0, 0, 100, 50));

    // Drawn twice as large: the same picture at double size.
    QImage large(100, 200, QImage::Format_RGB32);
    large.fill(Qt::white);
    {
        QPainter painter(&large);
        flipLikeTheMapView(painter, 200);
        layer->drawInRect(painter, QRectF(0, 0, 100, 200), QRectF(-50, 0, 50, 100), QRectF(-50, 0, 50, 100), 0);
    }
    EXPECT_EQ(large.pixel(50, 150), qRgb(255, 0, 0));
    EXPECT_EQ(large.pixel(50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(large.pixel(95, 195), qRgb(0, 255, 0));
}

TEST(MyGeoRotateLayer, TurnedRasterStillMeetsItsTiles)
{
    // A sublayer that clips what it draws to its bounds: the rectangles it is given must not be turned inside out.
    QTemporaryDir dir;
    std::vector<uint64_t> offsets;
    const QString bitPath = dir.filePath(QStringLiteral("turned.bit"));
    ASSERT_TRUE(tiles::writeFile(bitPath, tiles::bitData({tiles::pngTile(20, 10, qRgb(255, 0, 0)),
                                                          tiles::pngTile(20, 10, qRgb(0, 0, 255))},
                                                         offsets)));
    auto tib = std::make_shared<MyTIBFile>(QSizeF(40, 10), QSizeF(20, 10));
    for (int32_t i = 0; i < int32_t(offsets.size()); ++i)
        tib->setTileOffset(offsets[size_t(i)], i);
    const auto raster = MyGeoRasterPlusLayer::create(MyBITFile::create(bitPath, tib));
    const auto layer = MyGeoRotateLayer::create(raster);
    layer->setAngle(quarterTurn);

    QImage image(10, 40, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    {
        QPainter painter(&image);
        flipLikeTheMapView(painter, 40);
        painter.translate(10, 0);
        const QRectF rect(-10, 0, 10, 40);
        layer->drawRect(painter, rect, rect, MyGeoLayerOptionLoadNow);
    }
    EXPECT_EQ(image.pixel(5, 30), qRgb(255, 0, 0)); // 10 up: the first tile
    EXPECT_EQ(image.pixel(5, 10), qRgb(0, 0, 255)); // 30 up: the second
}

TEST(MyGeoRotateLayer, OffloadAndNotificationsAreTurned)
{
    const auto sublayer = TestGeoLayer::create(QRectF(0, 0, 100, 50));
    const auto layer = MyGeoRotateLayer::create(sublayer);
    layer->setAngle(quarterTurn);
    layer->offload(QRectF(-20, 10, 10, 30)); // turned back: x 10 to 40, y 10 to 20
    expectNear(sublayer->lastOffload, QRectF(10, 10, 30, 10));

    QRectF notified;
    MyGeoLayer* poster = nullptr;
    const MyObservation observation = layer->addObserver([&](const MyGeoLayerNotification& notification) {
        notified = notification.rectObj.rect();
        poster = notification.object;
    });
    sublayer->postNotificationWithRect(QRectF(0, 0, 10, 20));
    EXPECT_EQ(poster, layer.get());
    expectNear(notified, QRectF(-20, 0, 20, 10));
}
