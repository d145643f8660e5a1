/*
 * Checks the plane geometry helpers: the foot of a perpendicular, distances, directions, signed
 * angles and rectangles built from points or transforms. It also covers the rectangle value object
 * and the shared empty dictionary. Inputs without a direction are part of the contract: a line of
 * no length gives NaN, while a nearly zero vector gives an angle of 0.
 */
#include "MyEmptyDictionary.h"
#include "MyGeometry.h"
#include "MyRectObj.h"

#include "GeometryExpectations.h"

#include <QVariant>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

void expectPoint(QPointF actual, double x, double y, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x(), x, tolerance);
    EXPECT_NEAR(actual.y(), y, tolerance);
}

} // namespace

TEST(MyGeometry, ClosestPointOnLine)
{
    struct Case {
        QPointF p;
        QPointF expected;
        bool onSegment;
    } const cases[] = {
        {{1, 1}, {1, 0}, true},
        {{3, 1}, {3, 0}, false},
        {{-1, 1}, {-1, 0}, false},
        {{2, 5}, {2, 0}, true},
        {{0, -4}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a flag left unwritten fails the check.
        bool onSegment = !c.onSegment;
        expectPoint(MyClosestPointOnLine(&onSegment, c.p, {0, 0}, {2, 0}), c.expected.x(), c.expected.y());
        EXPECT_EQ(onSegment, c.onSegment) << c.p.x() << ", " << c.p.y();
    }
    // Oblique segment: the foot of (0, 2) on the line y = x is (1, 1).
    expectPoint(MyClosestPointOnLine(nullptr, {0, 2}, {-1, -1}, {3, 3}), 1, 1, 1e-6);

    // Starts true because a line through two equal points must still write false.
    bool onSegment = true;
    const QPointF degenerate = MyClosestPointOnLine(&onSegment, {1, 1}, {2, 2}, {2, 2});
    EXPECT_TRUE(std::isnan(degenerate.x()));
    EXPECT_TRUE(std::isnan(degenerate.y()));
    EXPECT_FALSE(onSegment);
}

TEST(MyGeometry, LengthsAndDirections)
{
    EXPECT_EQ(MyPointDistance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(MyVectorSize({-3, 4}), 5.0f);
    expectPoint(MyVectorNormalize({3, -4}), 0.6, -0.8);
    expectPoint(MyPointAlongLine({1, 1}, {4, 5}, 5.0f), 4, 5);
    expectPoint(MyPointAlongLine({1, 1}, {4, 5}, 2.5f), 2.5, 3);
    // A negative distance walks backwards from the first point: the direction is (0.6, 0.8), so -5
    // steps give (1 - 3, 1 - 4).
    expectPoint(MyPointAlongLine({1, 1}, {4, 5}, -5.0f), -2, -3);
}

TEST(MyGeometry, VectorAngleIsNotBroughtIntoOneTurn)
{
    constexpr double pi = std::numbers::pi;
    EXPECT_NEAR(MyVectorAngle({1, 0}, {0, 1}), pi / 2, 1e-6);
    EXPECT_NEAR(MyVectorAngle({0, 1}, {1, 0}), -pi / 2, 1e-6);
    // The directions are about pi - 0.001 and -pi + 0.001, and their plain difference is kept,
    // although the short way round is only 0.002.
    EXPECT_NEAR(MyVectorAngle({-1, 0.001}, {-1, -0.001}), -2 * pi + 0.002, 1e-5);
    EXPECT_EQ(MyVectorAngle({1e-11, 0}, {0, 1}), 0.0f);
    EXPECT_EQ(MyVectorAngle({0, 1}, {0, 1e-11}), 0.0f);
}

TEST(MyGeometry, RectanglesFromPointsAndTransforms)
{
    expectRect(MyRectEnclosingPoints({5, 1}, {2, 7}), 2, 1, 3, 6);
    expectRect(MyRectEnclosingPoints({5, 1}, {5, 1}), 5, 1, 0, 0);
    const QTransform rotation(0, 1, -1, 0, 0, 0); // 90° anticlockwise: (x, y) -> (-y, x)
    // The corners map to (0, 0), (0, 2), (-1, 0) and (-1, 2), whose bounds are expected.
    expectRect(MyRectTransform(QRectF(0, 0, 2, 1), rotation), -1, 0, 1, 2);
}

TEST(MyGeometry, RectObjAndEmptyDictionary)
{
    EXPECT_EQ(MyRectObj().rect(), QRectF(0, 0, 0, 0));
    const MyRectObj negative(QRectF(1, 2, 3, -4));
    expectRect(negative.rect(), 1, 2, 3, -4);
    expectRect(QVariant::fromValue(negative).value<MyRectObj>().rect(), 1, 2, 3, -4);
    EXPECT_TRUE(MyEmptyDictionary().isEmpty());
    EXPECT_EQ(&MyEmptyDictionary(), &MyEmptyDictionary());
}
