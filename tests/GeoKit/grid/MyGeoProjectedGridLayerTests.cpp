// The graticule: its step for the covered longitude span, its labels in degrees, minutes and seconds, the behaviour
// without projection, and a drawing read back pixel by pixel.
#include "MyGeoProjectedGridLayer.h"

#include "MyLog.h"
#include "TestGeoLayer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double degree = std::numbers::pi / 180;
// The plate carrée's metres per degree along the equator (WGS 84 semi-major axis).
constexpr double metresPerDegree = 6378137.0 * degree;

// A layer in the plate carrée whose pixels are `pixelDegrees` of latitude and longitude, pixel (0, 0) at the given
// position in degrees.
std::shared_ptr<TestGeoLayer> plateCarreeLayer(QRectF bounds, double pixelDegrees, QPointF originDegrees)
{
    auto layer = TestGeoLayer::create(bounds);
    layer->_projection = MyGeoProjection::create();
    const double scale = pixelDegrees * metresPerDegree;
    layer->_reference = MyGeoReference::create(QPointF(scale, scale), originDegrees * metresPerDegree, QPointF(0, 0));
    return layer;
}

std::shared_ptr<MyGeoProjectedGridLayer> graticuleOver(const MyGeoLayer& layer)
{
    auto grid = MyGeoProjectedGridLayer::create();
    grid->setProjection(layer.projection());
    grid->setupWithLayer(layer);
    return grid;
}

// Grey label pixels (r = g = b, darker than white) in a rectangle of y-up pixels.
int greyPixels(const QImage& image, const QRect& yUp)
{
    int count = 0;
    for (int y = yUp.y(); y < yUp.y() + yUp.height(); ++y)
        for (int x = yUp.x(); x < yUp.x() + yUp.width(); ++x) {
            const QColor c = image.pixelColor(x, image.height() - 1 - y);
            count += c.red() == c.green() && c.green() == c.blue() && c.red() < 235;
        }
    return count;
}

} // namespace

TEST(MyGeoProjectedGridLayer, StepForTheLongitudeSpan)
{
    struct Case {
        double spanDegrees;
        double step;
        uint32_t minorCount;
    };
    const Case cases[] = {
        {120, 90 * degree, 3}, {45, 30 * degree, 3}, {20, 15 * degree, 3}, {8, 3 * degree, 3},
        {2, 1 * degree, 2},    {0.5, std::numbers::pi / 540, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spanDegrees);
        // 100 pixels across the span, from 2° east.
        const auto layer = plateCarreeLayer(QRectF(0, 0, 100, 40), c.spanDegrees / 100, QPointF(2, 40));
        const auto grid = graticuleOver(*layer);
        EXPECT_DOUBLE_EQ(grid->gridMajorStep(), c.step);
        EXPECT_EQ(grid->gridMinorCount(), c.minorCount);
        EXPECT_TRUE(grid->gridFont().bold());
        EXPECT_EQ(grid->gridFont().pixelSize(), 12);
        EXPECT_EQ(grid->textAttributes().foregroundColor, QColor(170, 170, 170));
    }
    // 8°: 1° minor cells; 0.5°: 2' minor cells.
    const auto eight = graticuleOver(*plateCarreeLayer(QRectF(0, 0, 100, 40), 0.08, QPointF(2, 40)));
    QPointF grid;
    eight->convertLatitudeLongitudeToGridPoint(45 * degree, 5 * degree, grid);
    EXPECT_NEAR(grid.x(), 5, 1e-12);
    EXPECT_NEAR(grid.y(), 45, 1e-12);
    double latitude = 0, longitude = 0;
    const auto half = graticuleOver(*plateCarreeLayer(QRectF(0, 0, 100, 40), 0.005, QPointF(2, 40)));
    half->convertGridPointToLatitudeLongitude(QPointF(3, 1), latitude, longitude);
    EXPECT_NEAR(longitude / degree * 60, 6, 1e-9);
    EXPECT_NEAR(latitude / degree * 60, 2, 1e-9);
}

TEST(MyGeoProjectedGridLayer, Labels)
{
    const auto grid = MyGeoProjectedGridLayer::create();
    const auto dms = [](double d, double m, double s) { return (d + m / 60 + s / 3600) * degree; };
    struct Case {
        double value;
        bool meridian;
        const char* text;
    };
    const Case cases[] = {
        {dms(45, 30, 0), false, "N 45°30'"},
        {-dms(12, 0, 30.7), false, "S 12°00'30\""}, // seconds truncated
        {dms(5, 50, 55), true, "E 005°50'55\""},
        {-dms(3, 20, 0), true, "W 003°20'"},
        {0, true, "  000°"},
        {0, false, "  00°"},
        {dms(90, 0, 0), false, "N 90°"},
        {-dms(180, 0, 0), true, "W 180°"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid->makeGridLabel(c.value, c.meridian), QString::fromUtf8(c.text)) << c.text;
}

TEST(MyGeoProjectedGridLayer, WithoutProjectionNothingIsDone)
{
    MyLogCapture log;
    const auto layer = plateCarreeLayer(QRectF(0, 0, 100, 40), 0.08, QPointF(2, 40));
    const auto grid = MyGeoProjectedGridLayer::create();
    grid->setupWithLayer(*layer);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoProjectedGridLayer setupWithLayer:] aborts because _projection is nil")));
    EXPECT_EQ(grid->bounds(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(grid->gridMajorStep(), 10);

    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    grid->drawInRect(painter, QRectF(0, 0, 20, 20), QRectF(0, 0, 20, 20), QRectF(0, 0, 20, 20), 0);
    painter.end();
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoProjectedGridLayer drawInRect:fromRect:visibleRect:options:] aborts because _projection is nil")));
    EXPECT_EQ(image, [] { QImage white(20, 20, QImage::Format_RGB32); white.fill(Qt::white); return white; }());
}

TEST(MyGeoProjectedGridLayer, MeridiansAndParallelsWithTheirLabels)
{
    // 400 × 300 pixels of 0.01°, pixel (0, 0) at 1° W, 44° N: 4° of longitude, so a 3° step in 1° cells (100 pixels).
    const auto layer = plateCarreeLayer(QRectF(0, 0, 400, 300), 0.01, QPointF(-1, 44));
    const auto grid = graticuleOver(*layer);
    ASSERT_DOUBLE_EQ(grid->gridMajorStep(), 3 * degree);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        flipLikeTheMapView(painter, 300);
        painter.setPen(Qt::blue);
        const QRectF rect(0, 0, 400, 300);
        grid->drawInRect(painter, rect, rect, rect, 0);
    }
    const QRgb blue = qRgb(0, 0, 255);
    const auto at = [&](int x, int y) { return image.pixel(x, 299 - y); };
    // The Greenwich meridian (x 100) and the parallel 45° N (y 100) are major, three pixels wide; 46° N is minor.
    EXPECT_EQ(at(99, 150), blue);
    EXPECT_EQ(at(101, 150), blue);
    EXPECT_NE(at(98, 150), blue);
    EXPECT_EQ(at(150, 99), blue);
    EXPECT_EQ(at(150, 101), blue);
    EXPECT_EQ(at(150, 200), blue);
    EXPECT_NE(at(150, 201), blue);
    EXPECT_NE(at(150, 199), blue);

    // "N 45°" below 45° N in the cell from 1° E (remainder 1); none in the cell from 0°.
    EXPECT_GT(greyPixels(image, QRect(220, 82, 60, 17)), 0);
    EXPECT_EQ(greyPixels(image, QRect(120, 82, 60, 17)), 0);
    // "  000°" right of Greenwich in the cell from 46° N, reading upwards.
    EXPECT_GT(greyPixels(image, QRect(102, 225, 17, 50)), 0);
    EXPECT_EQ(greyPixels(image, QRect(82, 225, 17, 50)), 0);
}
