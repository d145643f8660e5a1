#include "MyBezierPathAdditions.h"

#include <QPainterPath>
#include <gtest/gtest.h>

// Arcs about (0, 0) of radius 10 in a y-up space, from the direction of the current point to that of the end point;
// the box of the path tells which way the arc went.
TEST(MyBezierPathAdditions, ArcRunsInTheDirectionAskedFor)
{
    struct Case {
        QPointF from, to;
        bool clockwise;
        QRectF box;
    } const cases[] = {
        {{10, 0}, {0, 10}, false, {0, 0, 10, 10}},     // a quarter, counter-clockwise
        {{10, 0}, {0, 10}, true, {-10, -10, 20, 20}},  // three quarters, clockwise
        {{0, 10}, {10, 0}, true, {0, 0, 10, 10}},      // a quarter, clockwise
        {{0, -10}, {10, 0}, true, {-10, -10, 20, 20}}, // three quarters, clockwise over the top
        // A current point nearer than the end: a line joins it to the arc's start at the end point's radius.
        {{5, 0}, {-10, 0}, false, {-10, 0, 20, 10}},
    };
    for (const Case& c : cases) {
        QPainterPath path(c.from);
        MyBezierPathAdditions::appendBezierPathWithArcWithCenter(path, QPointF(0, 0), c.to, c.clockwise);
        EXPECT_EQ(path.currentPosition(), c.to);
        const QRectF box = path.boundingRect();
        EXPECT_NEAR(box.left(), c.box.left(), 1e-3) << c.from.x() << "," << c.from.y();
        EXPECT_NEAR(box.top(), c.box.top(), 1e-3) << c.from.x() << "," << c.from.y();
        EXPECT_NEAR(box.right(), c.box.right(), 1e-3) << c.from.x() << "," << c.from.y();
        EXPECT_NEAR(box.bottom(), c.box.bottom(), 1e-3) << c.from.x() << "," << c.from.y();
    }
}
