/*
 * Fills a window's menu bar from localised title keys and command names. The items made here have
 * no handlers of their own: addItem binds each to a named command through MyCommandRouter, and
 * addMenu gives each top-level menu to the router to watch. Ready-made actions and submenus come
 * in through MyApplicationMenus and are inserted by pointer, not copied; without it the colour
 * items, the two route submenus and the Log menu are left out.
 */
#include "MyMainMenu.h"

#include "MyApplicationMenus.h"
#include "MyCommandRouter.h"
#include "MyLocalizedString.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// A main window's own menu bar; another window gets one at the top of its layout, above its margins.
QMenuBar* menuBarOf(QWidget* window)
{
    // QMainWindow creates its menu bar on the first call and returns the same one afterwards.
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window))
        return mainWindow->menuBar();
    // The window owns the bar in either case; without a layout nothing here places it.
    auto* bar = new QMenuBar(window);
    if (QLayout* layout = window->layout())
        layout->setMenuBar(bar);
    return bar;
}

QMenu* addMenu(QMenuBar* bar, const char* titleKey)
{
    QMenu* menu = bar->addMenu(MyLocalizedString(QString::fromLatin1(titleKey)));
    MyCommandRouter::watchMenu(menu);
    return menu;
}

// The command is matched by name, so a misspelt one still compiles. The default shortcut is empty
// and leaves the item without keys.
QAction* addItem(QMenu* menu, const char* titleKey, const QByteArray& command,
                 const QKeySequence& shortcut = QKeySequence())
{
    QAction* item = menu->addAction(MyLocalizedString(QString::fromLatin1(titleKey)));
    item->setShortcut(shortcut);
    MyCommandRouter::bindAction(item, command);
    return item;
}

} // namespace

namespace MyMainMenu {

// Meant to run once per window: a second call on a main window would add all the menus to the same
// bar again. applicationMenus may be null.
void install(QWidget* window, const MyApplicationMenus* applicationMenus)
{
    QMenuBar* bar = menuBarOf(window);
    QMenu* file = addMenu(bar, "menu-file");
    // A standard key such as New takes the platform's first binding for it. Sequences spelt out
    // with Qt::CTRL are fixed, except that Qt stands Command in for Ctrl on macOS.
    addItem(file, "menu-item-new", "newDocument", QKeySequence::New);
    addItem(file, "menu-item-open", "openDocument", QKeySequence::Open);
    file->addSeparator();
    addItem(file, "menu-item-close", "performClose", QKeySequence(Qt::CTRL | Qt::Key_W));
    addItem(file, "menu-item-save", "saveDocument", QKeySequence::Save);
    addItem(file, "menu-item-save-as", "saveDocumentAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    addItem(file, "menu-item-revert", "revertDocumentToSaved");
    file->addSeparator();
    addItem(file, "menu-item-export-to-KML", "actionShowExportToKMLPanel");
    file->addSeparator();
    addItem(file, "menu-item-page-setup", "runPageLayout", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    addItem(file, "menu-item-print", "actionPrintDocument", QKeySequence::Print);
    file->addSeparator();
    addItem(file, "menu-item-quit", "terminate", QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = addMenu(bar, "menu-edit");
    addItem(edit, "menu-item-title-undo", "undo", QKeySequence::Undo);
    addItem(edit, "menu-item-title-redo", "redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    edit->addSeparator();
    addItem(edit, "menu-item-cut", "cut", QKeySequence::Cut);
    addItem(edit, "menu-item-copy", "copy", QKeySequence::Copy);
    addItem(edit, "menu-item-paste", "paste", QKeySequence::Paste);
    // Has no shortcut here; in the route data pane the Delete keys are turned into the Delete
    // command by the pane's controller.
    addItem(edit, "menu-item-delete", "deleteSelection");
    addItem(edit, "menu-item-select-all", "selectAll", QKeySequence::SelectAll);
    edit->addSeparator();
    addItem(edit, "menu-item-preferences", "actionOpenPreferences", QKeySequence(Qt::CTRL | Qt::Key_Comma));

    QMenu* view = addMenu(bar, "menu-view");
    addItem(view, "menu-item-title-hide-toolbar", "actionToggleToolbarShown");
    view->addSeparator();
    addItem(view, "menu-item-zoom-in", "actionZoomIn", QKeySequence::ZoomIn);
    addItem(view, "menu-item-zoom-out", "actionZoomOut", QKeySequence::ZoomOut);
    addItem(view, "menu-item-zoom-to-fit", "actionZoomToFit", QKeySequence(Qt::CTRL | Qt::Key_9));
    addItem(view, "menu-item-actual-size", "actionZoomToActualSize", QKeySequence(Qt::CTRL | Qt::Key_0));
    view->addSeparator();
    addItem(view, "menu-item-selection-tool", "actionActivateSelectionTool", QKeySequence(Qt::CTRL | Qt::Key_1));
    addItem(view, "menu-item-draw-tool", "actionActivateDrawTool", QKeySequence(Qt::CTRL | Qt::Key_2));
    addItem(view, "menu-item-zoom-tool", "actionActivateZoomTool", QKeySequence(Qt::CTRL | Qt::Key_3));
    addItem(view, "menu-item-title-disable-snapping", "actionToggleSnapping");
    view->addSeparator();
    addItem(view, "menu-item-web-map", "actionGoogleMap");

    QMenu* route = addMenu(bar, "menu-route");
    addItem(route, "menu-item-new-route", "actionShowNewRouteWindow", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    route->addSeparator();
    addItem(route, "menu-item-hide-route", "actionHide");
    addItem(route, "menu-item-hide-other-routes", "actionHideOthers");
    addItem(route, "menu-item-show-all-routes", "actionShowAll");
    if (applicationMenus) {
        route->addSeparator();
        // The menu does not take ownership of these actions, and one action can sit in several
        // menus, sharing its state among them. An entry whose action has been deleted reads as
        // null and is skipped.
        for (const QPointer<QAction>& color : applicationMenus->colorMenuItems)
            if (color)
                route->addAction(color);
        route->addSeparator();
        // Adding a ready-made submenu does not transfer ownership either, so whoever made it must
        // keep it alive while it is in use.
        if (applicationMenus->showHideRouteMenu)
            route->addMenu(applicationMenus->showHideRouteMenu);
        if (applicationMenus->gotoMenu)
            route->addMenu(applicationMenus->gotoMenu);
        // Runs just before the Route menu opens, so its submenus can be brought up to date in
        // time. The connection ends with the menu, its context object.
        if (applicationMenus->routeSubmenusNeedUpdate)
            QObject::connect(route, &QMenu::aboutToShow, route, applicationMenus->routeSubmenusNeedUpdate);
    }

    // Log holds only ready-made submenus, so without applicationMenus the whole menu is left out
    // and not shown empty.
    if (applicationMenus) {
        QMenu* log = addMenu(bar, "menu-log");
        if (applicationMenus->formLayoutMenu)
            log->addMenu(applicationMenus->formLayoutMenu);
        if (applicationMenus->printEmptyFormSubmenu)
            log->addMenu(applicationMenus->printEmptyFormSubmenu);
    }

    // The bar shows menus in the order they are added, so Window and Help follow Log when it is
    // there and Route when it is not.
    QMenu* windows = addMenu(bar, "menu-window");
    addItem(windows, "menu-item-zoom", "performZoom");
    windows->addSeparator();
    addItem(windows, "menu-item-atlas", "actionShowHideAtlasWindow", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));

    QMenu* help = addMenu(bar, "menu-help");
    addItem(help, "menu-item-software-update", "actionSoftwareUpdate");
    addItem(help, "menu-item-about", "actionOpenAboutWindow");
}

} // namespace MyMainMenu
