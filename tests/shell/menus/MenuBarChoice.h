#pragma once
// Menu commands chosen as the user does: the menu opened with a click on the window's menu bar, then a click on
// the item.
#include "MyCommandRouter.h"
#include "MyLocalizedString.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace shelltest {

// The window's menu bar: a main window's own, or the one at the top of another window.
inline QMenuBar* menuBarOf(QWidget* window)
{
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window))
        return mainWindow->menuBar();
    return window ? window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The menu bar's menu with this title key.
inline QMenu* menuBarMenu(QWidget* window, const char* titleKey)
{
    const QString title = MyLocalizedString(QString::fromLatin1(titleKey));
    QMenuBar* bar = menuBarOf(window);
    for (QAction* item : bar ? bar->actions() : QList<QAction*>())
        if (item->menu() && item->text() == title)
            return item->menu();
    return nullptr;
}

// The menu's item with this title key.
inline QAction* menuItem(QMenu* menu, const char* titleKey)
{
    const QString title = MyLocalizedString(QString::fromLatin1(titleKey));
    for (QAction* item : menu ? menu->actions() : QList<QAction*>())
        if (item->text() == title)
            return item;
    return nullptr;
}

// The menu's item that sends this command (whatever its title says now, as "Undo Delete Waypoint").
inline QAction* commandItem(QMenu* menu, const QByteArray& command)
{
    for (QAction* item : menu ? menu->actions() : QList<QAction*>())
        if (MyCommandRouter::commandOfItem(item) == command)
            return item;
    return nullptr;
}

// Opens the menu with a click on its title in the menu bar.
inline void openFromMenuBar(QWidget* window, QMenu* menu)
{
    QMenuBar* bar = menuBarOf(window);
    ASSERT_TRUE(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    // The offscreen platform makes the menu's window the focus window, a moment after it shows: let that happen
    // while the menu is open, when the application ignores it as a window system does, rather than after it has
    // closed, when it would take the activation from the document window.
    QCoreApplication::processEvents();
}

// A window system leaves the window active under its menus; the offscreen platform may activate a menu's own
// window, a moment later, and leave it so once the menu has closed: the window gets the activation back.
inline void giveBackTheActivation(QWidget* window)
{
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }
}

// Opens the menu from the menu bar and chooses the item; answers false, closing the menu, when the item is
// disabled there.
inline bool chooseFromMenuBar(QWidget* window, QMenu* menu, QAction* item)
{
    EXPECT_TRUE(menu && item);
    if (!menu || !item)
        return false;
    openFromMenuBar(window, menu);
    const bool enabled = item->isEnabled();
    if (enabled)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    else
        menu->hide();
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    giveBackTheActivation(window);
    return enabled;
}

// Picks an item of an open menu.
using MenuItemPick = std::function<QAction*(QMenu*)>;

// Opens the menu from the menu bar, then, as the mouse rests on each item picked but the last, the submenu it
// holds, and clicks the last item picked; answers false, closing the menus, when that item is disabled. The items
// are picked once their menu is open, as the menus fill themselves then.
inline bool chooseFromMenuPath(QWidget* window, QMenu* menu, const QList<MenuItemPick>& picks)
{
    EXPECT_TRUE(menu && !picks.isEmpty());
    if (!menu || picks.isEmpty())
        return false;
    openFromMenuBar(window, menu);
    QList<QMenu*> open {menu};
    const auto closeAll = [&open] {
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            (*it)->hide();
        EXPECT_TRUE(QTest::qWaitFor([&open] {
            return std::none_of(open.begin(), open.end(), [](const QMenu* shown) { return shown->isVisible(); });
        }));
    };
    QAction* item = nullptr;
    for (const MenuItemPick& pick : picks) {
        item = pick(open.last());
        if (!item || &pick == &picks.last())
            break;
        // The mouse rests on the item, and the arrow key opens its submenu at once rather than after the style's
        // delay.
        QMenu* submenu = item->menu();
        QMenu* shown = open.last();
        // A menu takes the pointer's moves only once it has moved a few times, or far, since the menu popped up
        // (where the last test may have left it).
        const QPoint center = shown->actionGeometry(item).center();
        for (int move = 0; move < 8; ++move)
            QTest::mouseMove(shown, center + QPoint(move % 2, 0));
        if (QTest::qWaitFor([shown, item] { return shown->activeAction() == item; }) && submenu && !submenu->isVisible())
            QTest::keyClick(shown, Qt::Key_Right);
        if (!submenu || !QTest::qWaitFor([submenu] { return submenu->isVisible(); })) {
            item = nullptr;
            break;
        }
        open << submenu;
    }
    EXPECT_TRUE(item) << "an item of the path is missing";
    const bool enabled = item && item->isEnabled();
    if (enabled) {
        QTest::mouseClick(open.last(), Qt::LeftButton, {}, open.last()->actionGeometry(item).center());
        EXPECT_TRUE(QTest::qWaitFor([&open] {
            return std::none_of(open.begin(), open.end(), [](const QMenu* shown) { return shown->isVisible(); });
        }));
    } else {
        closeAll();
    }
    giveBackTheActivation(window);
    return enabled;
}

} // namespace shelltest
