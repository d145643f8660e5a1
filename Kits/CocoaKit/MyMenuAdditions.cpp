/*
 * Empties a menu and measures its widest title, working on the menu's current actions.
 */
#include "MyMenuAdditions.h"

#include <QAction>
#include <QFont>
#include <QFontMetricsF>
#include <QMenu>
#include <algorithm>
#include <cmath>

namespace MyMenuAdditions {

void removeAllItems(QMenu* menu)
{
    // The list is fetched again on each pass because every removal shortens it.
    while (!menu->actions().isEmpty())
        menu->removeAction(menu->actions().first());
}

int largestMenuItemWidth(const QMenu* menu)
{
    const QFontMetricsF metrics {QFont()};
    qreal width = 0;
    for (const QAction* item : menu->actions())
        width = std::max(width, metrics.horizontalAdvance(item->text()));
    return int(std::ceil(width));
}

} // namespace MyMenuAdditions
