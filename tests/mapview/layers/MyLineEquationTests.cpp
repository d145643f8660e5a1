/*
 * Checks the line arithmetic against values worked out by hand. A position along the line is an
 * index, 0 at p1 and 1 at p2, which runs on beyond both ends. Two coincident points give no
 * direction, so that case has its own test.
 */
#include "MyLineEquation.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(MyLineEquation, IndexPointAndDistance)
{
    const MyLineEquation line(10, 20, 30, 20); // along x, length 20
    EXPECT_DOUBLE_EQ(line.indexForPoint({10, 5}), 0);
    EXPECT_DOUBLE_EQ(line.indexForPoint({30, 50}), 1);
    EXPECT_DOUBLE_EQ(line.indexForX(15, 99), 0.25);
    // (0 − 10) / 20 = −0.5: behind p1 the index goes negative instead of stopping at 0.
    EXPECT_DOUBLE_EQ(line.indexForPoint({0, 20}), -0.5);
    EXPECT_EQ(line.pointAtIndex(-10), QPointF(-190, 20));
    EXPECT_DOUBLE_EQ(line.distanceFromX(17, 24), 4);

    const MyLineEquation slanted(QPointF(0, 0), QPointF(3, 4));
    EXPECT_DOUBLE_EQ(slanted.indexForPoint({3, 4}), 1);
    EXPECT_NEAR(slanted.distanceFromPoint({4, -3}), 5, 1e-12); // on the perpendicular through p1
}

TEST(MyLineEquation, PerpendicularAndParallel)
{
    const MyLineEquation line(QPointF(0, 0), QPointF(2, 1));
    const MyLineEquation perpendicular = line.perpendicularAtX(5, 5);
    EXPECT_EQ(perpendicular.p1(), QPointF(5, 5));
    EXPECT_EQ(perpendicular.p2(), QPointF(6, 3)); // (x + dy, y − dx)

    // (-1, 2) · (2, 1) = 0 puts the foot on p1, so both ends shift by (-1, 2).
    const MyLineEquation parallel = line.parallelAtPoint({-1, 2}); // the foot is (0, 0)
    EXPECT_NEAR(parallel.p1().x(), -1, 1e-12);
    EXPECT_NEAR(parallel.p1().y(), 2, 1e-12);
    EXPECT_NEAR(parallel.p2().x(), 1, 1e-12);
    EXPECT_NEAR(parallel.p2().y(), 3, 1e-12);
    // (4, 2) is its own foot at index 2; the shift is zero and the ends compare exactly.
    const MyLineEquation same = line.parallelAtPoint({4, 2}); // on the line
    EXPECT_EQ(same.p1(), line.p1());
    EXPECT_EQ(same.p2(), line.p2());
}

TEST(MyLineEquation, CoincidentPoints)
{
    const MyLineEquation point(QPointF(5, 5), QPointF(5, 5));
    EXPECT_TRUE(std::isnan(point.indexForPoint({7, 7})));
    const MyLineEquation parallel = point.parallelAtPoint({7, 7});
    EXPECT_EQ(parallel.p1(), QPointF(5, 5)); // no shift without a foot
    EXPECT_EQ(MyLineEquation().p2(), QPointF(0, 0));
}

TEST(MyLineEquation, Description)
{
    EXPECT_EQ(MyLineEquation(1, 2, 3.5, -4).description(), "MyLineEquation: p1={1, 2} p2={3.5, -4}");
}
