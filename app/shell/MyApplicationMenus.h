#pragma once
// The menus that the application delegate makes and keeps current, which every document window's menu bar shows
// (the same menu objects in each window): Go To, Show/Hide Route, the four route colours, the log forms and the
// blank forms to print.
#include <QAction>
#include <QMenu>
#include <QPointer>

#include <array>

struct MyApplicationMenus {
    QPointer<QMenu> gotoMenu;
    QPointer<QMenu> showHideRouteMenu;
    std::array<QPointer<QAction>, 4> colorMenuItems;
    QPointer<QMenu> formLayoutMenu;
    QPointer<QMenu> printEmptyFormSubmenu;
};
