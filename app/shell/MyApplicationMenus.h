#pragma once
// The menus that the application delegate makes and keeps current, which every document window's menu bar shows
// (the same menu objects in each window): Go To, Show/Hide Route, the four route colours, the log forms and the
// blank forms to print.
#include <QAction>
#include <QMenu>
#include <QPointer>

#include <array>
#include <functional>

struct MyApplicationMenus {
    QPointer<QMenu> gotoMenu;
    QPointer<QMenu> showHideRouteMenu;
    std::array<QPointer<QAction>, 4> colorMenuItems;
    QPointer<QMenu> formLayoutMenu;
    QPointer<QMenu> printEmptyFormSubmenu;
    // Called by the menu that holds Go To and Show/Hide Route as it opens: they are brought up to date before
    // they can be hovered, and an empty one is shown disabled (Qt would not pop it up again once it had popped
    // up empty).
    std::function<void()> routeSubmenusNeedUpdate;
};
