#pragma once
// Additions to menus: emptying one, and the room its widest title needs.
class QMenu;

namespace MyMenuAdditions {

// Removes the first item while the menu has items.
void removeAllItems(QMenu* menu);
// The width of the widest item title in the default font, rounded up to a whole point; 0 for an empty menu.
int largestMenuItemWidth(const QMenu* menu);

} // namespace MyMenuAdditions
