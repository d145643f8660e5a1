// The text forms of points, sizes and rectangles read back, numbers taken in order whatever the punctuation.
#include "MyGeometryFromString.h"

#include <gtest/gtest.h>

TEST(MyGeometryFromString, ReadsThePlatformsForms)
{
    EXPECT_EQ(MyPointFromString(QStringLiteral("{12.5, -3}")), QPointF(12.5, -3));
    EXPECT_EQ(MySizeFromString(QStringLiteral("{2000, 1500}")), QSizeF(2000, 1500));
    EXPECT_EQ(MyRectFromString(QStringLiteral("{{30, 40}, {1940, 1420}}")), QRectF(30, 40, 1940, 1420));
    EXPECT_EQ(MyPointFromString(QStringLiteral("{+.5, 1e2}")), QPointF(0.5, 100));
    EXPECT_EQ(MyRectFromString(QStringLiteral("{{1, 2}}")), QRectF(1, 2, 0, 0));
    EXPECT_EQ(MyPointFromString(QString()), QPointF(0, 0));
}

TEST(MyGeometryFromString, ANumberWithMoreThanOneSignOrOutOfRangeIsSkippedWhole)
{
    // Not read from its last sign or its last digits: such a number is no number at all.
    const struct {
        const char* text;
        QPointF point;
    } cases[] = {
        {"{+-3, 4}", QPointF(4, 0)},
        {"{--3, 4}", QPointF(4, 0)},
        {"{-+3, 4}", QPointF(4, 0)},
        {"{++3, 4}", QPointF(4, 0)},
        {"{1e999, 4}", QPointF(4, 0)},
        {"{5, -1e999}", QPointF(5, 0)},
        {"{-x, 2}", QPointF(2, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyPointFromString(QString::fromLatin1(c.text)), c.point) << c.text;
}
