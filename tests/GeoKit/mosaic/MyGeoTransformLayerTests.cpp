// A sublayer seen through an affine transform: bounds, reference, drawing, offload and forwarded notifications.
#include "MyGeoTransformLayer.h"
#include "SheetLayer.h"

#include "MyLog.h"
#include "MyPrecondition.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Starts from the default identity transform, where the bounds are the sheet's own, then checks
// that bounds, world points and forwarded rectangles all follow a new transform.
TEST(MyGeoTransformLayer, MapsBoundsReferenceAndNotifications)
{
    const auto sheet = SheetLayer::create(QRectF(0, 0, 100, 50),
                                          MyGeoReference::create(QPointF(10, 10), QPointF(5000, 7000), QPointF(0, 0)));
    const auto layer = MyGeoTransformLayer::create(sheet);
    EXPECT_EQ(layer->bounds(), QRectF(0, 0, 100, 50));
    const auto identityReference = layer->reference();
    // Setting an equal transform keeps the same reference object; the next line compares pointers,
    // not contents.
    layer->setTransform(QTransform()); // the same six numbers: nothing changes
    EXPECT_EQ(layer->reference(), identityReference);

    // Sheet x becomes 2x + 30 and y becomes 2y + 40, so the corner (100, 50) goes to (230, 140).
    layer->setTransform(QTransform(2, 0, 0, 2, 30, 40)); // twice the size, moved by (30, 40)
    EXPECT_EQ(layer->bounds(), QRectF(30, 40, 200, 100));
    // A pixel here is the world point of the sheet pixel it comes from: (30 + 2·10, 40 + 2·5) is sheet (10, 5).
    EXPECT_EQ(layer->convertToWorldPoint(QPointF(50, 50)), QPointF(5100, 7050));
    // The way back subtracts before halving: (50 - 30) / 2 = 10 and (50 - 40) / 2 = 5.
    EXPECT_EQ(layer->invertTransform().map(QPointF(50, 50)), QPointF(10, 5));

    QRectF notified;
    const MyObservation observation =
        layer->addObserver([&](const MyGeoLayerNotification& n) { notified = n.rectObj.rect(); });
    sheet->postNotificationWithRect(QRectF(10, 10, 5, 5));
    // The posted origin (10, 10) becomes (2 · 10 + 30, 2 · 10 + 40), and the size 5 doubles to 10.
    EXPECT_EQ(notified, QRectF(50, 60, 10, 10));
}

TEST(MyGeoTransformLayer, DrawsTheSublayerThroughTheTransform)
{
    const auto sheet = SheetLayer::create(QRectF(0, 0, 100, 50), MyGeoReference::identityReference());
    sheet->colour = Qt::red;
    const auto layer = MyGeoTransformLayer::create(sheet);
    layer->setTransform(QTransform(2, 0, 0, 2, 30, 40));

    QImage target(300, 200, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    painter.translate(0, target.height());
    painter.scale(1, -1);
    const QRectF bounds = layer->bounds();
    // The visible rectangle (30, 40, 20, 20) reaches the sheet as (0, 0, 10, 10), and the options
    // arrive unchanged.
    layer->drawInRect(painter, bounds, bounds, QRectF(30, 40, 20, 20), 1);
    painter.end();
    // The sheet is asked for its own pixels and paints the place of the bounds (y up).
    EXPECT_EQ(sheet->lastIn, QRectF(0, 0, 100, 50));
    EXPECT_EQ(sheet->lastFrom, QRectF(0, 0, 100, 50));
    EXPECT_EQ(sheet->lastVisible, QRectF(0, 0, 10, 10));
    EXPECT_EQ(sheet->lastOptions, 1u);
    const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0);
    // Layer row y is image row 199 - y in this target of height 200. The bounds cover x 30 to 230
    // and y 40 to 140, so the first two probes are the outermost painted corner pixels, and the
    // four black ones each lie one pixel beyond an edge.
    EXPECT_EQ(target.pixel(30, 199 - 40), red);
    EXPECT_EQ(target.pixel(229, 199 - 139), red);
    EXPECT_EQ(target.pixel(29, 199 - 40), black);
    EXPECT_EQ(target.pixel(30, 199 - 39), black);
    EXPECT_EQ(target.pixel(230, 199 - 139), black);
    EXPECT_EQ(target.pixel(229, 199 - 140), black);

    layer->offload(QRectF(0, 0, 10, 10)); // misses the bounds: a zero rectangle, mapped to a point
    ASSERT_TRUE(sheet->offloaded);
    // The zero rectangle's origin goes through the inverse: (0 - 30) / 2 = -15 and (0 - 40) / 2 =
    // -20.
    EXPECT_EQ(*sheet->offloaded, QRectF(-15, -20, 0, 0));
    layer->offload(QRectF(0, 0, 50, 60));
    // Only (30, 40, 20, 20) of the requested rectangle lies within the bounds, and that part maps
    // to the sheet's (0, 0, 10, 10).
    EXPECT_EQ(*sheet->offloaded, QRectF(0, 0, 10, 10));
}

TEST(MyGeoTransformLayer, ScaleThatFitsASizeAndAUniformScale)
{
    const auto sheet = SheetLayer::create(QRectF(0, 0, 1000, 500), MyGeoReference::identityReference());
    const auto layer = MyGeoTransformLayer::create(sheet);
    // The smaller of the two ratios wins so that both sides fit: 250 / 1000 = 0.25 against 100 /
    // 500 = 0.2. In the next case the width decides, with 100 / 1000 = 0.1.
    EXPECT_EQ(layer->scaleToFitSize(QSizeF(250, 100)), 0.2f);
    EXPECT_EQ(layer->scaleToFitSize(QSizeF(100, 500)), 0.1f);

    layer->setTransformWithScale(0.5f);
    // 0.5 is exact in both float and double, so the strict comparison holds.
    EXPECT_EQ(layer->transform(), QTransform::fromScale(0.5, 0.5));
    EXPECT_EQ(layer->bounds(), QRectF(0, 0, 500, 250));
    EXPECT_EQ(layer->convertToWorldPoint(QPointF(100, 100)), QPointF(200, 200));
    // A scale of zero would leave the transform without an inverse, and is refused.
    EXPECT_THROW(layer->setTransformWithScale(0), MyPreconditionError);

    MyLogCapture log;
    // Replaces the scale set above instead of adding to it. The bounds then begin at (10, 20),
    // which is sheet pixel (0, 0) and so world (0, 0); converting back gives (10, 20) again.
    layer->setTransform(QTransform::fromTranslate(10, 20));
    layer->test();
    EXPECT_EQ(log.messages(), (QStringList {QStringLiteral("-[MyGeoTransformLayer test] bounds.origin      = {10, 20}"),
                                            QStringLiteral("-[MyGeoTransformLayer test] worldBounds.origin = {0, 0}"),
                                            QStringLiteral("-[MyGeoTransformLayer test] bounds2.origin     = {10, 20}")}));
}

} // namespace
