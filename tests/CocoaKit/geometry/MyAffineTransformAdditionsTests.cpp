/*
 * Checks the order of a transform's six numbers and the helpers that map sizes and rectangles.
 * Sizes ignore the translation, and a mapped rectangle may keep a negative size or be normalised
 * to its bounds.
 */
#include "MyAffineTransformAdditions.h"

#include "GeometryExpectations.h"

#include <gtest/gtest.h>

using namespace MyAffineTransformAdditions;

TEST(MyAffineTransformAdditions, SystemOrderOfTheSixNumbers)
{
    // {m11, m12, m21, m22, tX, tY}: (x, y) -> (m11·x + m21·y + tX, m12·x + m22·y + tY).
    const QTransform t(2, 3, 5, 7, 11, 13);
    const QPointF p = t.map(QPointF(1, 10));
    EXPECT_DOUBLE_EQ(p.x(), 2 * 1 + 5 * 10 + 11);
    EXPECT_DOUBLE_EQ(p.y(), 3 * 1 + 7 * 10 + 13);
    const QSizeF s = transformSize(t, QSizeF(1, 10));
    EXPECT_DOUBLE_EQ(s.width(), 52);
    EXPECT_DOUBLE_EQ(s.height(), 73);
    // Appending: the left transform applies first.
    const QPointF q = (QTransform::fromTranslate(1, 0) * QTransform::fromScale(10, 10)).map(QPointF(0, 0));
    // Moving first gives 1, then scaling gives 10; the opposite order would give 1.
    EXPECT_DOUBLE_EQ(q.x(), 10);
}

TEST(MyAffineTransformAdditions, TransformFromRect)
{
    // Scale 2 and offset (10, 20): 50 becomes 110 and 25 becomes 70.
    const QTransform t = transformFromRect(QRectF(0, 0, 100, 50), QRectF(10, 20, 200, 100));
    const QPointF p = t.map(QPointF(50, 25));
    EXPECT_DOUBLE_EQ(p.x(), 110);
    EXPECT_DOUBLE_EQ(p.y(), 70);
    EXPECT_TRUE(transformFromRect(QRectF(3, 4, 0, 5), QRectF(3, 4, 0, 5)).isIdentity());
}

TEST(MyAffineTransformAdditions, TransformRectKeepsTheSignOfTheSize)
{
    // Here y becomes 100 - y, so the edges 0 and 10 land on 100 and 90.
    const QTransform flip(1, 0, 0, -1, 0, 100);
    expectRect(transformRect(flip, QRectF(0, 0, 10, 10)), 0, 100, 10, -10);
    expectRect(transformBounds(flip, QRectF(0, 0, 10, 10)), 0, 90, 10, 10);
    const QTransform scale(0.5, 0, 0, -0.5, 1000, 2000);
    expectRect(transformRect(scale, QRectF(0, 0, 10, 10)), 1000, 2000, 5, -5);
}
