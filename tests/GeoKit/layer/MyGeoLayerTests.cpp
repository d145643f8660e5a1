/*
 * Checks how a layer converts between pixels, world coordinates and latitude/longitude, and which
 * way up it draws. Geographic conversions chain two steps: the projection links radians to world
 * coordinates, and the reference links those to layer pixels. The tests replace a layer's bounds,
 * reference or projection directly between calls, and the next conversion uses the new values.
 * Drawing goes through a scale layer into a flipped painter, and single canvas pixels are then
 * sampled.
 */
#include "TestGeoLayer.h"

#include "MyGeoScaleLayer.h"
#include "MyGeodesy.h"
#include "MyLog.h"
#include "MyRect.h"

#include <QThreadPool>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// The conversions take radians, while the constants and offsets here are easier to read in
// degrees.
double rad(double degrees) { return degrees * MyDegreesToRadians; }
const double originLatitude = rad(46.8);
// The Paris meridian, from which this projection counts its longitudes, given here relative to
// Greenwich.
const double originLongitude = rad(2.337229166667);

// Lambert II étendu; one pixel per metre, pixel (100, 50) at the projection's origin (600000, 2200000).
std::shared_ptr<TestGeoLayer> lambertLayer()
{
    auto layer = TestGeoLayer::create(QRectF(0, 0, 200, 100));
    layer->_projection = MyGeoProjection::lambert2eProjection();
    // World = origin + pixel * scale, so pixel (100, 50) lies at 599900 + 100 = 600000 and 2199950
    // + 50 = 2200000.
    layer->_reference = MyGeoReference::create(QPointF(1, 1), QPointF(599900, 2199950), QPointF(0, 0));
    return layer;
}

} // namespace

TEST(MyGeoLayer, ComposedConversionsYUp)
{
    const auto layer = lambertLayer();
    QPointF point;
    ASSERT_TRUE(layer->convertLatitudeLongitudeToPoint(originLatitude, originLongitude, point));
    EXPECT_NEAR(point.x(), 100, 1e-6);
    EXPECT_NEAR(point.y(), 50, 1e-6);
    // North is up: a point further north has a larger y.
    QPointF north;
    ASSERT_TRUE(layer->convertLatitudeLongitudeToPoint(originLatitude + rad(0.0001), originLongitude, north));
    // 0.0001 degrees of latitude is about 11 metres, hence about 11 pixels at this scale, just
    // above the threshold of 10.
    EXPECT_GT(north.y(), point.y() + 10);

    double latitude = 0, longitude = 0;
    ASSERT_TRUE(layer->convertPointToLatitudeLongitude(QPointF(100, 50), latitude, longitude));
    // 1e-11 radians is less than a tenth of a millimetre on the ground.
    EXPECT_NEAR(latitude, originLatitude, 1e-11);
    EXPECT_NEAR(longitude, originLongitude, 1e-11);

    MyGeoBounds bounds {};
    // A rectangle without size is valid input: it converts to the bounds of a single point and
    // back again.
    ASSERT_TRUE(layer->convertRectToGeoBounds(QRectF(100, 50, 0, 0), bounds));
    EXPECT_NEAR(bounds.minlat, originLatitude, 1e-11);
    QRectF rect;
    ASSERT_TRUE(layer->convertGeoBoundsToRect(bounds, rect));
    EXPECT_NEAR(rect.x(), 100, 1e-6);
    EXPECT_NEAR(rect.y(), 50, 1e-6);

    EXPECT_TRUE(layer->containsLatitudeLongitude(originLatitude, originLongitude));
    // One degree further north is about 111 km away, far beyond the 100 pixels of height.
    EXPECT_FALSE(layer->containsLatitudeLongitude(originLatitude + rad(1), originLongitude));
}

TEST(MyGeoLayer, ContainmentIsHalfOpen)
{
    const auto layer = lambertLayer();
    QPointF point;
    ASSERT_TRUE(layer->convertLatitudeLongitudeToPoint(originLatitude, originLongitude, point));
    // The converted x is used instead of 100 because rounding may leave it slightly off, and the
    // test needs the edge exactly on the point.
    layer->_bounds = QRectF(0, 0, point.x(), 100); // the point on the maximum x edge
    EXPECT_FALSE(layer->containsLatitudeLongitude(originLatitude, originLongitude));
    layer->_bounds = QRectF(point.x(), 0, 10, 100); // on the minimum x edge
    EXPECT_TRUE(layer->containsLatitudeLongitude(originLatitude, originLongitude));
    layer->_bounds = QRectF(0, 0, 0, 100); // empty
    EXPECT_FALSE(layer->containsLatitudeLongitude(originLatitude, originLongitude));
}

TEST(MyGeoLayer, NegativeYScaleGivesANegativeHeight)
{
    const auto layer = lambertLayer();
    // With a y scale of -1, pixel y = 50 is still northing 2200050 - 50 = 2200000, but y now grows
    // towards the south.
    layer->_reference = MyGeoReference::create(QPointF(1, -1), QPointF(599900, 2200050), QPointF(0, 0));
    const MyGeoBounds box {originLatitude, originLatitude + rad(0.001), originLongitude, originLongitude + rad(0.001)};
    QRectF rect;
    ASSERT_TRUE(layer->convertGeoBoundsToRect(box, rect));
    // The height runs from the southern edge to the northern one and is not normalized: 0.001
    // degrees is about 111 metres, so it comes out near -111.
    EXPECT_LT(rect.height(), 0);
    EXPECT_GT(rect.width(), 0);
}

TEST(MyGeoLayer, WithoutProjectionOrReference)
{
    const auto layer = TestGeoLayer::create(QRectF(0, 0, 100, 100));
    MyLogCapture log;
    // The outputs start with recognizable values, so that a failed conversion which writes to them
    // anyway is noticed below.
    QPointF point(7, 8);
    double latitude = 1, longitude = 2;
    MyGeoBounds bounds {1, 2, 3, 4};
    QRectF rect(1, 2, 3, 4);
    EXPECT_FALSE(layer->convertLatitudeLongitudeToPoint(0.8, 0.04, point));
    EXPECT_FALSE(layer->convertLatitudeLongitudeToWorldPoint(0.8, 0.04, point));
    EXPECT_FALSE(layer->convertPointToLatitudeLongitude(point, latitude, longitude));
    EXPECT_FALSE(layer->convertWorldPointToLatitudeLongitude(point, latitude, longitude));
    EXPECT_FALSE(layer->convertGeoBoundsToRect({0.8, 0.81, 0.04, 0.05}, rect));
    EXPECT_FALSE(layer->convertGeoBoundsToWorldRect({0.8, 0.81, 0.04, 0.05}, rect));
    EXPECT_FALSE(layer->convertRectToGeoBounds(rect, bounds));
    EXPECT_FALSE(layer->convertWorldRectToGeoBounds(rect, bounds));
    EXPECT_FALSE(layer->containsLatitudeLongitude(0.8, 0.04));
    EXPECT_EQ(point, QPointF(7, 8));
    EXPECT_EQ(latitude, 1);
    EXPECT_EQ(longitude, 2);
    EXPECT_EQ(bounds, (MyGeoBounds {1, 2, 3, 4}));
    EXPECT_EQ(rect, QRectF(1, 2, 3, 4));

    // Without reference: neutral answers instead of a failure.
    layer->_reference = nullptr;
    // A projection alone is not enough to reach pixels, so the geographic conversions below must
    // still fail and leave their outputs alone.
    layer->_projection = MyGeoProjection::lambert2eProjection();
    EXPECT_EQ(layer->convertToWorldPoint({5, 5}), QPointF(0, 0));
    EXPECT_TRUE(MyEqualRects(layer->convertToWorldRect(QRectF(0, 0, 5, 5)), MyZeroRect));
    EXPECT_TRUE(MyEqualRects(layer->convertFromWorldRect(QRectF(0, 0, 5, 5)), MyZeroRect));
    EXPECT_EQ(layer->convertToWorldDistance(5), 0.0f);
    EXPECT_FALSE(layer->convertLatitudeLongitudeToPoint(originLatitude, originLongitude, point));
    EXPECT_FALSE(layer->convertPointToLatitudeLongitude(point, latitude, longitude));
    EXPECT_FALSE(layer->containsLatitudeLongitude(originLatitude, originLongitude));
    EXPECT_EQ(point, QPointF(7, 8));
    // A layer lacking either part is an ordinary state, so none of these calls may log anything.
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(MyGeoLayer, ReferenceConversionsAndDescription)
{
    const auto layer = TestGeoLayer::create(QRectF(0, 0, 100, 50));
    layer->_reference = MyGeoReference::create(QPointF(0.5, -0.5), QPointF(1000, 2000), QPointF(0, 0));
    // x is 1000 + 2 * 0.5 = 1001 and y is 2000 - 2 * 0.5 = 1999.
    EXPECT_EQ(layer->convertToWorldPoint({2, 2}), QPointF(1001, 1999));
    EXPECT_EQ(layer->convertFromWorldPoint({1001, 1999}), QPointF(2, 2));
    // Distances stay positive although the y scale is negative: 10 * 0.5 = 5.
    EXPECT_EQ(layer->convertToWorldDistance(10), 5.0f);
    EXPECT_EQ(layer->convertFromWorldDistance(5), 10.0f);
    // The world bounds keep the sign of the scale: the height is 50 * -0.5 = -25.
    EXPECT_EQ(layer->description(),
              QStringLiteral("<MyGeoLayer: bounds={{0, 0}, {100, 50}}, worldBounds={{1000, 2000}, {50, -25}}>"));
    // Comparing addresses shows that repeated calls return one and the same queue.
    EXPECT_EQ(&MyGeoLayer::operationQueue(), &MyGeoLayer::operationQueue());
}

TEST(MyGeoLayer, DrawnImageKeepsItsTopRowOnTop)
{
    // A 4 x 4 chart: top row red, bottom row blue, left column (between them) green, the rest white.
    QImage chart(4, 4, QImage::Format_RGB32);
    chart.fill(Qt::white);
    for (int x = 0; x < 4; ++x) {
        chart.setPixel(x, 0, qRgb(255, 0, 0));
        chart.setPixel(x, 3, qRgb(0, 0, 255));
    }
    chart.setPixel(0, 1, qRgb(0, 255, 0));
    chart.setPixel(0, 2, qRgb(0, 255, 0));
    const auto leaf = TestGeoLayer::create(QRectF(0, 0, 4, 4));
    leaf->image = chart;
    const auto root = MyGeoScaleLayer::create(leaf);
    // Each chart pixel becomes a 10 by 10 block, so the samples below can stay away from block
    // edges, where smoothing could mix colours.
    root->setScale(QPointF(10, 10));

    QImage canvas(40, 40, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished before the canvas is read.
        QPainter painter(&canvas);
        flipLikeTheMapView(painter, canvas.height());
        root->drawInRect(painter, QRectF(0, 0, 40, 40), QRectF(0, 0, 40, 40), QRectF(0, 0, 40, 40), 0);
    }
    EXPECT_EQ(canvas.pixel(20, 2), qRgb(255, 0, 0));  // top of the window
    EXPECT_EQ(canvas.pixel(20, 37), qRgb(0, 0, 255)); // bottom
    EXPECT_EQ(canvas.pixel(2, 20), qRgb(0, 255, 0));  // left
    EXPECT_EQ(canvas.pixel(37, 20), qRgb(255, 255, 255));

    // The upper half of the layer (y from 20 to 40 at this scale) drawn over the whole window: red on top,
    // then the white and green second row.
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        flipLikeTheMapView(painter, canvas.height());
        // The 40 by 20 source is stretched to 40 by 40, so each of the two chart rows shown covers
        // 20 canvas rows.
        root->drawInRect(painter, QRectF(0, 0, 40, 40), QRectF(0, 20, 40, 20), QRectF(0, 0, 40, 40), 0);
    }
    // The source divided by the scale of 10; y = 2 and up is the upper half because layer y points
    // up.
    EXPECT_EQ(leaf->lastFrom, QRectF(0, 2, 4, 2));
    EXPECT_EQ(canvas.pixel(20, 5), qRgb(255, 0, 0));
    // Canvas row 35 falls in the second chart row, which is green in its first column and white
    // elsewhere.
    EXPECT_EQ(canvas.pixel(20, 35), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(5, 35), qRgb(0, 255, 0));
}
