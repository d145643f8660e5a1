/*
 * Checks rectangle arithmetic in which a rectangle is empty unless both sides are positive. Empty
 * ones intersect and contain nothing and add nothing to a union, and operations without a result
 * give the zero rectangle. Offsetting, by contrast, keeps a negative size as it is.
 */
#include "MyRect.h"

#include "GeometryExpectations.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(MyRect, EmptyRectanglesIntersectAndContainNothing)
{
    const QRectF big(0, 0, 100, 100);
    // The NaN case matters because NaN compares false with everything: a test for width <= 0 would
    // take it for a real rectangle.
    const QRectF empties[] = {QRectF(10, 10, 0, 5), QRectF(10, 10, 5, 0), QRectF(10, 10, -5, 5),
                              QRectF(10, 10, 5, -5), QRectF(10, 10, std::nan(""), 5)};
    for (const QRectF& empty : empties) {
        EXPECT_TRUE(MyIsEmptyRect(empty));
        EXPECT_FALSE(MyIntersectsRect(big, empty));
        EXPECT_FALSE(MyIntersectsRect(empty, big));
        EXPECT_TRUE(MyEqualRects(MyIntersectionRect(big, empty), MyZeroRect));
        EXPECT_FALSE(MyContainsRect(big, empty));
        EXPECT_FALSE(MyPointInRect({10, 10}, empty));
        EXPECT_TRUE(MyEqualRects(MyUnionRect(big, empty), big));
        EXPECT_TRUE(MyEqualRects(MyUnionRect(empty, big), big));
        EXPECT_TRUE(MyEqualRects(MyIntegralRect(empty), MyZeroRect));
    }
    // A union of two empty rectangles is the zero rectangle, not a box spanning both origins.
    EXPECT_TRUE(MyEqualRects(MyUnionRect(QRectF(50, 50, 0, 0), QRectF(-5, -5, 0, 3)), MyZeroRect));
}

TEST(MyRect, ContainmentIsHalfOpen)
{
    const QRectF r(10, 20, 30, 40);
    // The left and top edges are inside, while the far edges, x = 40 and y = 60, are outside.
    struct Case {
        QPointF p;
        bool inside;
    } const cases[] = {
        {{10, 20}, true}, {{39.999, 59.999}, true}, {{40, 30}, false},
        {{20, 60}, false}, {{9.999, 30}, false},   {{20, std::nan("")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyPointInRect(c.p, r), c.inside) << c.p.x() << ", " << c.p.y();
    // A rectangle contains itself, even though its own far corner fails the point test.
    EXPECT_TRUE(MyContainsRect(r, r));
    EXPECT_FALSE(MyContainsRect(r, QRectF(10, 20, 30.5, 40)));
}

TEST(MyRect, IntersectionAndUnion)
{
    const QRectF a(0, 0, 10, 10);
    expectRect(MyIntersectionRect(a, QRectF(5, -5, 10, 10)), 5, 0, 5, 5);
    // Touching edges do not intersect.
    EXPECT_FALSE(MyIntersectsRect(a, QRectF(10, 0, 5, 5)));
    EXPECT_TRUE(MyEqualRects(MyIntersectionRect(a, QRectF(10, 0, 5, 5)), MyZeroRect));
    expectRect(MyUnionRect(a, QRectF(20, -5, 1, 1)), 0, -5, 21, 15);
}

TEST(MyRect, InsetOffsetIntegral)
{
    expectRect(MyInsetRect(QRectF(0, 0, 100, 50), 8, 8), 8, 8, 84, 34);
    expectRect(MyOffsetRect(QRectF(1, 2, 3, -4), 10, 20), 11, 22, 3, -4);
    // Edges round outwards, not the size: x runs from 0.5 to 10.7 and becomes 0 to 11, y from -1.5
    // to 1.5 and becomes -2 to 2.
    expectRect(MyIntegralRect(QRectF(0.5, -1.5, 10.2, 3)), 0, -2, 11, 4);
    expectRect(MyIntegralRect(QRectF(412.25, 15000.75, 1000, 800)), 412, 15000, 1001, 801);
}

TEST(MyRect, Text)
{
    EXPECT_EQ(MyStringFromRect(QRectF(0, 0.5, 1000, -500)), QStringLiteral("{{0, 0.5}, {1000, -500}}"));
    EXPECT_EQ(MyStringFromPoint({600000, 2200000.25}), QStringLiteral("{600000, 2200000.25}"));
    // Seventeen significant digits let a double be read back exactly, so 0.1 shows its binary
    // error while 0.5 above stays short.
    EXPECT_EQ(MyStringFromSize({0.1, 2}), QStringLiteral("{0.10000000000000001, 2}"));
}
