/*
 * Checks that the width of a menu's widest title is measured in the default font and rounded up,
 * and that an emptied menu measures 0 again.
 */
#include "MyMenuAdditions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMenu>
#include <cmath>
#include <gtest/gtest.h>

TEST(MyMenuAdditions, WidestTitleAndEmptying)
{
    QMenu menu;
    EXPECT_EQ(MyMenuAdditions::largestMenuItemWidth(&menu), 0);
    menu.addAction(QStringLiteral("Zoom"));
    menu.addAction(QStringLiteral("Lambert II étendu"));
    menu.addSeparator();
    const QFontMetricsF metrics {QFont()};
    const qreal widest = metrics.horizontalAdvance(QStringLiteral("Lambert II étendu"));
    // Unless the later title is wider, the next check would not show that a maximum is taken.
    ASSERT_GT(widest, metrics.horizontalAdvance(QStringLiteral("Zoom")));
    EXPECT_EQ(MyMenuAdditions::largestMenuItemWidth(&menu), int(std::ceil(widest)));

    MyMenuAdditions::removeAllItems(&menu);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_EQ(MyMenuAdditions::largestMenuItemWidth(&menu), 0);
}
