// Sheets joined in the reference sheet's pixels: bounds, placement, drawing with offload of the sheets not drawn,
// notifications, and no layer without sheets.
#include "MyGeoMosaicLayer.h"
#include "MyGeoTransformLayer.h"
#include "MyPrecondition.h"
#include "SheetLayer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Sheet 0: 1000 × 500 pixels, pixel (x, y) is world (x, y). Sheet 1: 500 × 500, pixel (x, y) is world (x + 1000, y).
struct TwoSheets {
    // Members are initialised in declaration order, and mosaic's initialiser reads sheet0 and
    // sheet1, so it has to stay last.
    std::shared_ptr<SheetLayer> sheet0 = SheetLayer::create(QRectF(0, 0, 1000, 500), MyGeoReference::identityReference());
    // With scale 1 the second point is simply where pixel (0, 0) lies in the world: x = 0 · 1 +
    // 1000.
    std::shared_ptr<SheetLayer> sheet1 = SheetLayer::create(
        QRectF(0, 0, 500, 500), MyGeoReference::create(QPointF(1, 1), QPointF(1000, 0), QPointF(0, 0)));
    std::shared_ptr<MyGeoMosaicLayer> mosaic = MyGeoMosaicLayer::create({sheet0, sheet1});
};

// The target gets one pixel per layer pixel because its size is that of the rectangle; fractional
// sizes would be cut to whole pixels. Black marks whatever the layer leaves unpainted.
QImage draw(MyGeoLayer& layer, const QRectF& rect, const QRectF& visible)
{
    QImage target(int(rect.width()), int(rect.height()), QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    // Layer point (x, y) goes to image point (x - rect.x, rect.y + rect.height - y). For the
    // rectangle (100, 100, 200, 100), layer point (100, 100) lands on the bottom left corner (0,
    // 100) and (100, 200) on the top left one (0, 0).
    painter.translate(-rect.x(), rect.y() + rect.height());
    painter.scale(1, -1);
    layer.drawInRect(painter, rect, rect, visible, 0);
    return target;
}

TEST(MyGeoMosaicLayer, SheetsLandOnTheReferenceSheetsPixels)
{
    TwoSheets t;
    ASSERT_NE(t.mosaic, nullptr);
    // Sheet 0 spans x 0 to 1000 and sheet 1, moved by 1000, spans 1000 to 1500; the mosaic's
    // bounds enclose both.
    EXPECT_EQ(t.mosaic->bounds(), QRectF(0, 0, 1500, 500));
    EXPECT_EQ(t.mosaic->reference(), t.sheet0->reference());
    const auto& transformLayers = t.mosaic->transformLayerArray();
    ASSERT_EQ(transformLayers.size(), 2u);
    // Sheet 1's pixel 0 is world x 1000, which is pixel 1000 of sheet 0.
    EXPECT_EQ(transformLayers[1]->transform().map(QPointF(0, 0)), QPointF(1000, 0));
    EXPECT_EQ(transformLayers[1]->bounds(), QRectF(1000, 0, 500, 500));
    EXPECT_EQ(t.mosaic->convertToWorldPoint(QPointF(1200, 10)), QPointF(1200, 10));
}

TEST(MyGeoMosaicLayer, DrawsTheSheetsThatMeetTheAreaAndOffloadsTheOthers)
{
    TwoSheets t;
    t.sheet0->colour = Qt::red;
    t.sheet1->colour = Qt::blue;
    const QRectF visible(0, 0, 1500, 500);

    // The area ends at x 300 while sheet 1 begins at 1000, so only sheet 0 is drawn. Its transform
    // is the identity, hence the unchanged source rectangle below.
    draw(*t.mosaic, QRectF(100, 100, 200, 100), visible);
    EXPECT_EQ(t.sheet0->draws, 1);
    EXPECT_EQ(t.sheet0->lastFrom, QRectF(100, 100, 200, 100));
    EXPECT_EQ(t.sheet1->draws, 0);
    // Stops the test if there was no offload, since the optional is dereferenced next.
    ASSERT_TRUE(t.sheet1->offloaded);
    // The visible rectangle in sheet 1's own pixels: the part of it that the sheet covers.
    EXPECT_EQ(*t.sheet1->offloaded, QRectF(0, 0, 500, 500));

    // Across the seam: each sheet draws its own part.
    const QImage image = draw(*t.mosaic, QRectF(900, 0, 200, 500), visible);
    // The area runs from x 900 to 1100, and its part from 1000 on is sheet 1's own 0 to 100.
    EXPECT_EQ(t.sheet1->lastFrom, QRectF(0, 0, 100, 500));
    // Image column 99 covers layer x 999 to 1000 and column 100 covers 1000 to 1001, so the two
    // probes sit directly on either side of the seam.
    EXPECT_EQ(image.pixel(99, 250), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(100, 250), qRgb(0, 0, 255));
}

TEST(MyGeoMosaicLayer, ForwardsSheetNotificationsInItsOwnPixels)
{
    TwoSheets t;
    QRectF notified;
    int count = 0;
    const MyObservation observation = t.mosaic->addObserver([&](const MyGeoLayerNotification& n) {
        notified = n.rectObj.rect();
        ++count;
    });
    t.sheet1->postNotificationWithRect(QRectF(10, 20, 30, 40));
    EXPECT_EQ(count, 1);
    // Sheet 1's x of 10 becomes 10 + 1000; y and the size stay as posted.
    EXPECT_EQ(notified, QRectF(1010, 20, 30, 40));
    t.sheet0->postNotificationWithRect(QRectF(1, 2, 3, 4));
    EXPECT_EQ(notified, QRectF(1, 2, 3, 4));
}

TEST(MyGeoMosaicLayer, OneSheetBehavesLikeTheSheet)
{
    // The negative y scale makes world y fall as pixel y rises: pixel (0, 100) is world y 2500000
    // - 200.
    const auto sheet = SheetLayer::create(QRectF(0, 0, 300, 200),
                                          MyGeoReference::create(QPointF(2, -2), QPointF(600000, 2500000), QPointF(0, 0)));
    sheet->_projection = MyGeoProjection::lambert2eProjection();
    sheet->colour = Qt::green;
    const auto mosaic = MyGeoMosaicLayer::create({sheet});
    ASSERT_NE(mosaic, nullptr);
    EXPECT_EQ(mosaic->bounds(), sheet->bounds());
    EXPECT_EQ(mosaic->reference(), sheet->reference());
    EXPECT_EQ(mosaic->projection(), sheet->projection());
    const QRectF area(50, 20, 100, 80);
    // Compares whole images, so the detour through the mosaic may not change a single pixel.
    EXPECT_EQ(draw(*mosaic, area, area), draw(*sheet, area, area));
    sheet->loading = true;
    EXPECT_TRUE(mosaic->isLoading());
}

TEST(MyGeoMosaicLayer, AnotherReferenceSheet)
{
    TwoSheets t;
    // Must be a copy, not a reference: it keeps the old layer pointers for the comparison after
    // the setter has run.
    const auto before = t.mosaic->transformLayerArray();
    t.mosaic->setIndexOfReferenceImage(0); // the same: nothing rebuilt
    EXPECT_EQ(t.mosaic->transformLayerArray(), before);

    t.mosaic->setIndexOfReferenceImage(1);
    EXPECT_EQ(t.mosaic->indexOfReferenceImage(), 1);
    EXPECT_EQ(t.mosaic->reference(), t.sheet1->reference());
    // Sheet 0 begins at world x 0, which is pixel -1000 of sheet 1; sheet 1 itself ends at 500,
    // giving a width of 1500.
    EXPECT_EQ(t.mosaic->bounds(), QRectF(-1000, 0, 1500, 500));
    const auto& transformLayers = t.mosaic->transformLayerArray();
    EXPECT_EQ(transformLayers[0]->transform().map(QPointF(0, 0)), QPointF(-1000, 0));
    EXPECT_TRUE(transformLayers[1]->transform().isIdentity());
    EXPECT_EQ(t.mosaic->convertToWorldPoint(QPointF(-800, 10)), QPointF(200, 10));

    // Notifications come from the new transform layers.
    std::vector<QRectF> rects;
    const MyObservation observation = t.mosaic->addObserver(
        [&](const MyGeoLayerNotification& notification) { rects.push_back(notification.rectObj.rect()); });
    t.sheet0->postNotificationWithRect(QRectF(0, 0, 10, 10));
    // Exactly one entry is expected. The old layers are still held by the copy above, so if they
    // went on forwarding, a second rectangle would show up here.
    EXPECT_EQ(rects, (std::vector<QRectF> {QRectF(-1000, 0, 10, 10)}));

    // Valid indices run from 0 to the number of sheets minus one, so 2 is the first one past the
    // end.
    EXPECT_THROW(t.mosaic->setIndexOfReferenceImage(2), MyPreconditionError);
    EXPECT_THROW(t.mosaic->setIndexOfReferenceImage(-1), MyPreconditionError);
}

TEST(MyGeoMosaicLayer, NoSheetsMakeNoLayer)
{
    EXPECT_EQ(MyGeoMosaicLayer::create({}), nullptr);
    // Null entries don't count as sheets, so a list holding nothing else is treated like an empty
    // one.
    EXPECT_EQ(MyGeoMosaicLayer::create({nullptr, nullptr}), nullptr);
}

} // namespace
