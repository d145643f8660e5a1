#include "../ShellTestFixtures.h"
#include "ApplicationDocumentTest.h"
#include "MenuBarChoice.h"
#include "MyAppDelegate.h"
#include "MyCommandRouter.h"
#include "MyDocument.h"
#include "MyDocumentController.h"
#include "MyEmptyFormPrintView.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyFormLayoutCatalog.h"
#include "MyFormLayoutVKSv3.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyPrintOperation.h"
#include "MyPrintPanel.h"
#include "MyRenameWayPointJob.h"
#include "MyInsertRouteJob.h"
#include "MyMoveWayPointJob.h"
#include "MyRemoveRouteJob.h"
#include "MyRoute.h"
#include "MyScriptedPrompt.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"
#include "PdfPrintPanel.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPdfDocument>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

using test::PdfPrintPanel;

QImage firstPage(const QString& path)
{
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None || pdf.pageCount() != 1)
        return {};
    return pdf.render(0, QSize(300, 420));
}

class MenusTest : public ApplicationDocumentTest {
protected:
    const MyApplicationMenus& menus() { return delegate->applicationMenus(); }
    std::shared_ptr<MyRoute> addRoute(const QStringList& names)
    {
        auto route = makeRoute(names);
        route->addToFlightData(*document->flightData());
        return route;
    }
    // Opens the menu as the user does (it is rebuilt when needed, before it pops up), then closes it.
    QStringList open(QMenu* menu)
    {
        menu->popup(QPoint(10, 10));
        QStringList titles;
        for (QAction* item : menu->actions())
            titles << item->text();
        menu->hide();
        return titles;
    }
    QStringList titles(QMenu* menu)
    {
        QStringList list;
        for (QAction* item : menu->actions())
            list << item->text();
        return list;
    }
};

} // namespace

// One route of four waypoints: the Go To menu lists them; with a second route, one submenu per route.
TEST_F(MenusTest, GotoMenuFollowsTheMainDocumentsRoutes)
{
    const auto first = addRoute({"LFLG", "Voreppe", "Moirans", "LFLS"});
    delegate->documentDidBecomeMain(document.get());
    EXPECT_EQ(open(menus().gotoMenu), QStringList({"LFLG", "Voreppe", "Moirans", "LFLS"}));
    EXPECT_EQ(delegate->wayPointForGotoMenuItem(menus().gotoMenu->actions()[2]), first->wayPointArray()[2]);

    // A route added by a job of the main document marks the menu; it is rebuilt when it next opens.
    auto insert = std::make_shared<MyInsertRouteJob>();
    const auto second = makeRoute({"LFLP", "LFLB"});
    insert->setRoute(second);
    insert->setRouteIndex(MyNotFound);
    document->runJob(insert);
    EXPECT_TRUE(delegate->gotoMenuIsDirty());
    EXPECT_EQ(open(menus().gotoMenu), QStringList({first->title(), second->title()}));
    QMenu* submenu = menus().gotoMenu->actions()[1]->menu();
    ASSERT_TRUE(submenu);
    EXPECT_EQ(titles(submenu), QStringList({"LFLP", "LFLB"}));
    EXPECT_EQ(delegate->wayPointForGotoMenuItem(submenu->actions()[1]), second->wayPointArray()[1]);
    EXPECT_EQ(delegate->wayPointForGotoMenuItem(menus().gotoMenu->actions()[0]->menu()->actions()[3]),
              first->wayPointArray()[3]);
    EXPECT_EQ(delegate->wayPointForGotoMenuItem(nullptr), nullptr);
}

// Renaming a route's first waypoint shows in its Show/Hide Route item the next time the menu opens; a move
// changes nothing there and rebuilds nothing.
TEST_F(MenusTest, ShowHideRouteMenuIsRebuiltAfterARename)
{
    const auto route = addRoute({"LFLG", "Voreppe", "LFLS"});
    addRoute({"LFLP", "LFLB"});
    delegate->documentDidBecomeMain(document.get());
    EXPECT_EQ(open(menus().showHideRouteMenu),
              QStringList({QStringLiteral("LFLG \u2192 LFLS"), QStringLiteral("LFLP \u2192 LFLB")}));
    EXPECT_EQ(delegate->routeForShowHideRouteMenuItem(menus().showHideRouteMenu->actions()[1]),
              document->flightData()->routeArray()[1]);

    QAction* before = menus().showHideRouteMenu->actions()[0];
    auto move = std::make_shared<MyMoveWayPointJob>();
    move->setWayPoint(route->wayPointArray()[1]);
    move->setNewLatitude(0.79);
    move->setNewLongitude(0.1);
    document->runJob(move);
    EXPECT_FALSE(delegate->showHideRouteMenuIsDirty());
    open(menus().showHideRouteMenu);
    EXPECT_EQ(menus().showHideRouteMenu->actions()[0], before);

    auto rename = std::make_shared<MyRenameWayPointJob>();
    rename->setWayPoint(route->firstWayPoint());
    rename->setNewName(QStringLiteral("Le Versoud"));
    document->runJob(rename);
    EXPECT_EQ(titles(menus().showHideRouteMenu).first(), QStringLiteral("LFLG \u2192 LFLS"));
    EXPECT_EQ(open(menus().showHideRouteMenu).first(), QStringLiteral("Le Versoud \u2192 LFLS"));
}

namespace {

// What the user meets on the submenu's item of a menu of the bar: whether it shows enabled while the menu is
// open, and whether the submenu pops up when the mouse rests on it.
struct SubmenuItem {
    bool enabled = false;
    bool shown = false;
};

// Opens the bar's menu with a click, then rests the mouse on the submenu's item as the user does (a disabled
// item pops nothing up). Everything is closed again.
SubmenuItem hoverSubmenu(QMainWindow* window, QMenu* menu, QMenu* submenu)
{
    SubmenuItem seen;
    QMenuBar* bar = window->menuBar();
    QTest::mouseMove(bar, bar->actionGeometry(menu->menuAction()).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return seen;
    seen.enabled = submenu->menuAction()->isEnabled();
    const QPoint item = menu->actionGeometry(submenu->menuAction()).center();
    QTest::mouseMove(menu, item - QPoint(0, 1));
    QTest::mouseMove(menu, item);
    (void)QTest::qWaitFor([submenu] { return submenu->isVisible() || !submenu->menuAction()->isEnabled(); });
    seen.shown = submenu->isVisible();
    for (QMenu* open : {submenu, menu})
        if (open->isVisible())
            QTest::keyClick(open, Qt::Key_Escape);
    QTest::mouseMove(window->centralWidget(), QPoint(5, 5));
    return seen;
}

} // namespace

// In a new document (no route yet) Go To and Show/Hide Route show disabled in the Route menu and pop nothing
// up; once the document has a route both are enabled and open from the menu bar with the route's items, and
// when its last route goes they are disabled again.
TEST_F(MenusTest, RouteSubmenusAreDisabledFromTheMenuBarWhileTheDocumentHasNoRoute)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    delegate->documentDidBecomeMain(document.get());
    QMenu* route = menuBarMenu(window, "menu-route");
    ASSERT_TRUE(route);
    const QList<QMenu*> submenus {menus().gotoMenu.data(), menus().showHideRouteMenu.data()};
    // Each submenu, hovered from the menu bar, is enabled, pops up and has items when the document has a route,
    // and none of these when it has none.
    const auto expectSubmenusAvailable = [&](bool available) {
        for (QMenu* submenu : submenus) {
            SCOPED_TRACE(submenu->title().toStdString());
            const SubmenuItem seen = hoverSubmenu(window, route, submenu);
            EXPECT_EQ(seen.enabled, available);
            EXPECT_EQ(seen.shown, available);
            EXPECT_EQ(submenu->isEmpty(), !available);
        }
    };

    expectSubmenusAvailable(false);

    auto insert = std::make_shared<MyInsertRouteJob>();
    insert->setRoute(makeRoute({"LFLG", "Voreppe", "LFLS"}));
    insert->setRouteIndex(MyNotFound);
    document->runJob(insert);
    expectSubmenusAvailable(true);
    EXPECT_EQ(titles(menus().gotoMenu), QStringList({"LFLG", "Voreppe", "LFLS"}));
    EXPECT_EQ(titles(menus().showHideRouteMenu), QStringList({"LFLG \u2192 LFLS"}));

    auto remove = std::make_shared<MyRemoveRouteJob>();
    const auto& routes = document->flightData()->routeArray();
    remove->setRouteSet(MyRouteSet(routes.begin(), routes.end()));
    document->runJob(remove);
    expectSubmenusAvailable(false);
}

// File > Page Setup…, chosen from the menu bar, changes the document's paper.
TEST_F(MenusTest, PageSetupFromTheFileMenuChangesTheDocumentsPaper)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installedPrompt(prompt);
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(18, 18, 18, 18),
                             QPageLayout::Point);
    prompt.pageLayouts = {letter};
    QMenu* file = menuBarMenu(window, "menu-file");
    EXPECT_TRUE(chooseFromMenuBar(window, file, menuItem(file, "menu-item-page-setup")));
    EXPECT_TRUE(QTest::qWaitFor([&prompt] { return !prompt.shownPageLayouts.isEmpty(); }));
    EXPECT_EQ(document->printInfo(), letter);
}

TEST_F(MenusTest, WithoutMainDocumentBothMenusAreEmpty)
{
    addRoute({"LFLG", "LFLS"});
    delegate->documentDidBecomeMain(document.get());
    EXPECT_EQ(open(menus().gotoMenu).size(), 2);
    delegate->documentWillResignMain(document.get());
    EXPECT_TRUE(open(menus().gotoMenu).isEmpty());
    EXPECT_TRUE(open(menus().showHideRouteMenu).isEmpty());
    EXPECT_EQ(delegate->routeForShowHideRouteMenuItem(nullptr), nullptr);
}

TEST_F(MenusTest, ColourItemsAndUnexpectedQuestions)
{
    for (int32_t index = 0; index < 4; ++index) {
        QAction* item = menus().colorMenuItems[size_t(index)];
        EXPECT_EQ(delegate->colorIndexFromMenuItem(item), index);
        EXPECT_FALSE(item->icon().isNull());
    }
    MyLogCapture log;
    QAction unrelated(QStringLiteral("Zoom"));
    EXPECT_EQ(delegate->colorIndexFromMenuItem(&unrelated), 0);
    EXPECT_EQ(log.messages(), QStringList({"-[MyAppDelegate colorIndexFromMenuItem:] unexpected menu item Zoom"}));
    log.clear();
    QMenu other(QStringLiteral("Format"));
    delegate->menuNeedsUpdate(&other);
    EXPECT_EQ(log.messages(), QStringList({"-[MyAppDelegate menuNeedsUpdate:] ignored unexpected menu Format"}));
}

// One item per log-form model, in the application's order; the blank-form items end with an ellipsis.
TEST_F(MenusTest, FormMenusListTheModels)
{
    QStringList models;
    QStringList blankForms;
    for (const MyFormLayout* formLayout : MyFormLayoutArray()) {
        models << formLayout->title();
        blankForms << formLayout->title() + QStringLiteral("\u2026");
    }
    EXPECT_EQ(models.size(), 8);
    EXPECT_EQ(titles(menus().formLayoutMenu), models);
    EXPECT_EQ(titles(menus().printEmptyFormSubmenu), blankForms);
    for (QAction* item : menus().formLayoutMenu->actions())
        EXPECT_TRUE(item->shortcut().isEmpty());
}

// The fourth blank-form item prints an empty form of the fourth model, MyFormLayoutVKSv3.
TEST_F(MenusTest, PrintingABlankForm)
{
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("menu.pdf"));
    {
        PdfPrintPanel panel(printed);
        menus().printEmptyFormSubmenu->actions()[3]->trigger();
        EXPECT_EQ(panel.shown, 1);
    }
    // The same model printed directly, and the model before it.
    const auto printDirectly = [&folder](const MyFormLayout& formLayout, const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(MyDocumentBase::sharedPrintInfo());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(name));
        MyEmptyFormPrintView view(formLayout);
        MyPrintOperation(view, MyDocumentBase::sharedPrintInfo()).printOn(printer);
        return folder.filePath(name);
    };
    const QImage fromMenu = firstPage(printed);
    ASSERT_FALSE(fromMenu.isNull());
    EXPECT_EQ(fromMenu, firstPage(printDirectly(MyFormLayoutVKSv3::sharedInstance(), QStringLiteral("v3.pdf"))));
    EXPECT_NE(fromMenu, firstPage(printDirectly(*MyFormLayoutArray()[2], QStringLiteral("v2.pdf"))));
}

// Before the airport table has given the atlas its charts, the atlas window does not open.
TEST_F(MenusTest, AtlasWindowWaitsForTheAirportTable)
{
    MyLogCapture log;
    QAction item;
    MyCommandRouter::bindAction(&item, "actionShowHideAtlasWindow");
    item.trigger();
    EXPECT_EQ(log.count("-[MyAppDelegate actionShowHideAtlasWindow:] aborted because airport database was not loaded"), 1);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
}
