// The WDB layer: bounds from the data's box, paths cut at the wrap and drawn on both edges, segments that cannot be
// projected, labels, and the thinning tolerance of one pixel.
#include "MyGeoWDBLayer.h"

#include "MyLog.h"
#include "MyPrecondition.h"
#include "MyWDBData.h"
#include "MyWDBFile.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double degree = std::numbers::pi / 180;
constexpr double metresPerDegree = 6378137.0 * degree; // the plate carrée along the equator

struct Segment {
    int number;
    std::vector<QPointF> points; // (latitude, longitude) in degrees
};

// The outline written as WDB text, then read.
std::shared_ptr<const MyWDBData> wdbData(const std::vector<Segment>& segments)
{
    QByteArray text;
    for (const Segment& s : segments) {
        text += QStringLiteral("segment %1  rank 1  points %2\n").arg(s.number).arg(s.points.size()).toLatin1();
        for (const QPointF& p : s.points)
            text += QStringLiteral("\t%1 %2\n").arg(p.x(), 0, 'f', 6).arg(p.y(), 0, 'f', 6).toLatin1();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("outline.wdb"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    MyWDBFile wdbFile(path);
    return std::shared_ptr<const MyWDBData>(MyWDBData::create(&wdbFile));
}

// Plate carrée pixels of `pixelDegrees`, pixel (0, 0) at latitude 0, longitude 0.
std::shared_ptr<const MyGeoReference> degreesReference(double pixelDegrees = 1)
{
    const double scale = pixelDegrees * metresPerDegree;
    return MyGeoReference::create(QPointF(scale, scale), QPointF(0, 0), QPointF(0, 0));
}

// Orthographic, centred on the antimeridian: the hemisphere around Greenwich cannot be projected.
std::shared_ptr<const MyGeoProjection> farSideProjection()
{
    return MyGeoProjection::create(QStringLiteral("Far side"), 1,
                                   {QStringLiteral("proj=ortho"), QStringLiteral("lat_0=0"), QStringLiteral("lon_0=180"),
                                    QStringLiteral("R=6371000"), QStringLiteral("units=m")});
}

std::vector<int32_t> numbersOf(const MyGeoWDBLayer& layer)
{
    std::vector<int32_t> numbers;
    for (const MyWDBPath& p : layer.bezierPathArray())
        numbers.push_back(p.segmentNumber);
    return numbers;
}

} // namespace

TEST(MyGeoWDBLayer, SegmentAcrossTheWrapIsDrawnOnBothEdges)
{
    // Points at 180° W and 180° E make the layer 360 pixels wide; segment 3 jumps from 170° E to 170° W.
    const auto data = wdbData({{1, {{-20, -180}}}, {2, {{20, 180}}}, {3, {{10, 170}, {10, -170}}}});
    ASSERT_NE(data, nullptr);
    const auto layer = MyGeoWDBLayer::create(data, degreesReference(), MyGeoProjection::create());
    const QRectF bounds = layer->bounds();
    EXPECT_NEAR(bounds.x(), -180, 1e-6);
    EXPECT_NEAR(bounds.y(), -20, 1e-6);
    EXPECT_NEAR(bounds.width(), 360, 1e-6);
    EXPECT_NEAR(bounds.height(), 40, 1e-6);

    EXPECT_EQ(numbersOf(*layer), std::vector<int32_t>({1, 2, 3, 3}));
    // A single point makes a path with no line.
    EXPECT_EQ(layer->bezierPathArray()[0].path.elementCount(), 1);
    // Out past the east edge, then in from the west edge.
    const QPainterPath& east = layer->bezierPathArray()[2].path;
    const QPainterPath& west = layer->bezierPathArray()[3].path;
    ASSERT_EQ(east.elementCount(), 2);
    ASSERT_EQ(west.elementCount(), 2);
    EXPECT_NEAR(east.elementAt(0).x, 170, 1e-6);
    EXPECT_NEAR(east.elementAt(1).x, 190, 1e-6);
    EXPECT_NEAR(west.elementAt(0).x, -190, 1e-6);
    EXPECT_NEAR(west.elementAt(1).x, -170, 1e-6);
    EXPECT_NEAR(west.elementAt(1).y, 10, 1e-6);

    // Drawn y up: path 2 (green) at the east edge, path 3 (blue) at the west edge, 10° N is 30 pixels up.
    QImage image(360, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(0, 40);
        painter.scale(1, -1);
        layer->drawInRect(painter, QRectF(0, 0, 360, 40), bounds, bounds, 0);
    }
    // A line at y 30 falls on the boundary between two pixel rows: either may take it.
    const auto colourNear = [&](int x, QRgb colour) {
        return image.pixel(x, 9) == colour || image.pixel(x, 10) == colour;
    };
    EXPECT_TRUE(colourNear(355, qRgb(0, 255, 0)));
    EXPECT_TRUE(colourNear(5, qRgb(0, 0, 255)));
    EXPECT_FALSE(colourNear(150, qRgb(0, 0, 255)) || colourNear(150, qRgb(0, 255, 0)));
    const int row = 9;
    // The west path's label "3" sits on light grey with its lower-left corner at the path's centre (0, 30).
    int grey = 0;
    for (int y = 0; y < row; ++y)
        for (int x = 0; x < 8; ++x)
            grey += image.pixel(x, y) == qRgb(170, 170, 170);
    EXPECT_GT(grey, 0);
    EXPECT_EQ(image.pixel(12, row - 3), qRgb(255, 255, 255)); // nothing right of the label, below its box
    // The single-point segments are labelled at their points: "1" at (-180, -20), below the picture's bottom-left
    // corner, and "2" at (180, 20), past its right edge; nothing in the middle.
    int middle = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 150; x < 210; ++x)
            middle += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(middle, 0);
}

TEST(MyGeoWDBLayer, SegmentWhoseFirstPointCannotBeProjected)
{
    // Seen from above the antimeridian, 10° E is out of sight; the corners of the data's box are all in sight.
    const auto data = wdbData({{7, {{0, 10}, {10, 170}}}, {8, {{-10, -170}, {5, -175}}}});
    MyLogCapture log;
    const auto layer = MyGeoWDBLayer::create(data, MyGeoReference::identityReference(), farSideProjection());
    EXPECT_GT(layer->bounds().width(), 0);
    EXPECT_EQ(numbersOf(*layer), std::vector<int32_t>({8}));
    EXPECT_EQ(layer->bezierPathArray()[0].path.elementCount(), 2);
}

TEST(MyGeoWDBLayer, ProjectionFailingEverywhere)
{
    MyLogCapture log;
    const auto data = wdbData({{1, {{10, 10}, {20, 20}}}, {2, {{15, 12}}}});
    const auto layer = MyGeoWDBLayer::create(data, MyGeoReference::identityReference(), farSideProjection());
    EXPECT_EQ(layer->bounds(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(layer->bezierPathArray().empty());
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoWDBLayer computeBounds:] failed to convert geo bounds")));

    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layer->drawInRect(painter, QRectF(0, 0, 10, 10), QRectF(0, 0, 10, 10), QRectF(0, 0, 10, 10), 0);
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(MyGeoWDBLayer, ToleranceOfOnePixel)
{
    MyLogCapture log;
    // Eleven points 0.05° apart along the equator, in pixels of 0.01°: the thinning keeps points 0.1° apart.
    Segment line {4, {}};
    for (int i = 0; i <= 10; ++i)
        line.points.push_back(QPointF(0, 0.05 * i));
    const auto data = wdbData({line});
    const auto layer = MyGeoWDBLayer::create(data, degreesReference(0.01), MyGeoProjection::create());
    EXPECT_NEAR(layer->computeTolerance(), 0.01 * degree, 1e-9);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoWDBLayer computeTolerance] found that 1 pixel corresponds to 0.010000 degrees")));
    const auto reduced = layer->newReducedWDBData();
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->vertexCount(), 6u);
    EXPECT_EQ(data->vertexCount(), 11u);

    // The pixel origin off the projected disc: no tolerance.
    const auto far = MyGeoWDBLayer::create(
        data, MyGeoReference::create(QPointF(1, 1), QPointF(1e8, 0), QPointF(0, 0)), farSideProjection());
    EXPECT_EQ(far->computeTolerance(), 0.0f);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoWDBLayer computeTolerance] failed to project. Setting tolerance to 0.")));
}

TEST(MyGeoWDBLayer, SharedAttributesAndPreconditions)
{
    const MyTextAttributes& attributes = MyGeoWDBLayer::textAttributes();
    EXPECT_EQ(&attributes, &MyGeoWDBLayer::textAttributes());
    EXPECT_EQ(attributes.font.pixelSize(), 10);
    EXPECT_EQ(attributes.foregroundColor, QColor(Qt::white));
    EXPECT_EQ(attributes.backgroundColor, QColor(170, 170, 170));
    const auto data = wdbData({{1, {{1, 1}}}});
    EXPECT_THROW(MyGeoWDBLayer::create(nullptr, degreesReference(), MyGeoProjection::create()), MyPreconditionError);
    EXPECT_THROW(MyGeoWDBLayer::create(data, nullptr, MyGeoProjection::create()), MyPreconditionError);
    EXPECT_THROW(MyGeoWDBLayer::create(data, degreesReference(), nullptr), MyPreconditionError);
}
