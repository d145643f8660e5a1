// Pixel probes of the built-in map drawn as the map view draws it (a painter flipped once, y up): the land lies
// south of an aerodrome near the coast, the code sits above the dot, the name on the side its code asks for, and
// the lettering stands upright.
#include "BuiltinFixtures.h"

#include "MyBuiltinGeoLayer.h"
#include "MyColor.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace builtin_test;

namespace {

constexpr int side = 240;
constexpr int centre = side / 2;

// An outline from 46 N to 47 N and 2 E to 3 E, the aerodrome 0.03 degrees south of its northern edge (about 30
// pixels), drawn at one unit per layer pixel with the aerodrome in the middle of the image.
QImage render(const MyAirportRecordPtr& record, const QBrush& brush)
{
    const WDBFixture outline(std::vector<Ring> {square(46, 2, 47, 3)});
    const auto layer = MyBuiltinGeoLayer::create(*outline.data(), {record});
    if (!layer || layer->builtinSublayer()->airportPointArray().size() != 1)
        return {};
    const QPointF at = layer->builtinSublayer()->airportPointArray()[0].point;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, side);
    painter.scale(1, -1);
    painter.setBrush(brush);
    const QRectF from(at.x() - centre, at.y() - centre, side, side);
    layer->drawInRect(painter, QRectF(0, 0, side, side), from, from, 0);
    return image;
}

bool isInk(QRgb pixel)
{
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// Ink pixels in the columns [x0, x1) and rows [y0, y1) of the image (rows counted from the top).
int inkIn(const QImage& image, int x0, int x1, int y0, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += isInk(image.pixel(x, y));
    return count;
}

bool sameColour(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 2 && std::abs(qGreen(pixel) - colour.green()) <= 2
        && std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

TEST(MyBuiltinGeoLayerRendering, LandBackgroundAndDotLandWhereTheyShould)
{
    const QImage image = render(airport("LFZZ", "LLL", 46.97, 2.5), QBrush(Qt::red));
    ASSERT_FALSE(image.isNull());
    // North of the coast (up in the image) is the grey background; south is land.
    EXPECT_TRUE(sameColour(image.pixel(20, 20), MyColor::grayColor1()));
    EXPECT_TRUE(sameColour(image.pixel(220, 220), MyColor::groundColor()));
    EXPECT_TRUE(sameColour(image.pixel(20, 220), MyColor::groundColor()));
    // The dot takes the caller's fill colour.
    EXPECT_EQ(image.pixel(centre, centre), qRgb(255, 0, 0));
}

TEST(MyBuiltinGeoLayerRendering, WithoutAFillColourTheDotIsBlack)
{
    const QImage image = render(airport("LFZZ", "LLL", 46.97, 2.5), QBrush());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(centre, centre), qRgb(0, 0, 0));
}

TEST(MyBuiltinGeoLayerRendering, CodeAboveAndNameOnTheSideOfItsCode)
{
    // The dot is 20 units wide, its box 24: rows and columns 108 to 132 of the image.
    enum Side { Left, Right, Below };
    struct Case {
        const char* code;
        Side side;
    };
    const Case cases[] = {
        {"LFAT", Left},  // in both sets: the left wins
        {"LFQD", Left},  // in both sets too
        {"LFBO", Left},
        {"LFPG", Right},
        {"LFxx", Right},
        {"LFZZ", Below}, // in neither
    };
    for (const Case& c : cases) {
        const QImage image = render(airport(c.code, "LLL", 46.97, 2.5), QBrush(Qt::red));
        ASSERT_FALSE(image.isNull()) << c.code;
        EXPECT_GT(inkIn(image, 80, 160, 70, 107), 20) << c.code << " has its code above the dot";
        const int left = inkIn(image, 0, 107, 109, 132);
        const int right = inkIn(image, 134, side, 109, 132);
        const int below = inkIn(image, 80, 160, 134, 175);
        EXPECT_EQ(left > 20, c.side == Left) << c.code;
        EXPECT_EQ(right > 20, c.side == Right) << c.code;
        EXPECT_EQ(below > 20, c.side == Below) << c.code;
    }
}

TEST(MyBuiltinGeoLayerRendering, LetteringIsUpright)
{
    // "LLL" below the dot: an upright L has its foot, the widest row of ink, at the bottom of the text.
    const QImage image = render(airport("LFZZ", "LLL", 46.97, 2.5), QBrush(Qt::red));
    ASSERT_FALSE(image.isNull());
    int top = -1;
    int bottom = -1;
    for (int y = 134; y < 175; ++y)
        if (inkIn(image, 80, 160, y, y + 1) > 0) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    ASSERT_GT(bottom - top, 6);
    const int quarter = (bottom - top + 1) / 4;
    const int topInk = inkIn(image, 80, 160, top, top + quarter);
    const int bottomInk = inkIn(image, 80, 160, bottom + 1 - quarter, bottom + 1);
    EXPECT_GT(bottomInk, 2 * topInk);
}

} // namespace
