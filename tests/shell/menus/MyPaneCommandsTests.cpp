// The commands of a document window's pane in use, chosen from the menu bar or by their keys, whatever holds the
// keyboard in the window: the menu bar after Escape, the source list, a scroll area's background, after the
// new-route sheet. Driven with real clicks and keys on the application's own menus.
#include "../ShellTestFixtures.h"
#include "ApplicationDocumentTest.h"
#include "MenuBarChoice.h"
#include "MyAppDelegate.h"
#include "MyAtlasStructure.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyFormView.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyMapDatabase.h"
#include "MyMapEntry.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyCreateModeController.h"
#include "MyNewRouteWindowController.h"
#include "MyOutlineView.h"
#include "MyOutlineViewController.h"
#include "MyOutlineViewModel.h"
#include "MyPageView.h"
#include "MyPageViewController.h"
#include "MyRoute.h"
#include "MyScriptedPrompt.h"
#include "MyWorkspace.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

class PaneCommandsTest : public ApplicationDocumentTest {
protected:
    static void SetUpTestSuite()
    {
        // The built-in aerodrome map, mounted once: new windows show it.
        installAirports();
        mountBuiltinMap();
    }

    void openWindow()
    {
        ASSERT_NO_FATAL_FAILURE(ApplicationDocumentTest::openWindow());
        ASSERT_TRUE(QTest::qWaitFor([this] { return mapView()->hasFocus(); })) << "the map shows first";
    }
    std::shared_ptr<MyRoute> addRoute(const QStringList& names)
    {
        auto route = makeRoute(names);
        route->addToFlightData(*document->flightData());
        return route;
    }

    MyMapViewControllerV2* map() const { return contents->mapViewController(); }
    MyMapViewV2* mapView() const { return map()->mapView(); }
    QScrollArea* mapScrollArea() const { return qobject_cast<QScrollArea*>(mapView()->enclosingScrollArea()); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // Opens a menu of the bar with a click, as the user does.
    QMenu* openFromBar(const char* titleKey)
    {
        QMenu* menu = menuBarMenu(window, titleKey);
        EXPECT_TRUE(menu) << titleKey;
        if (menu)
            openFromMenuBar(window, menu);
        return menu;
    }
    // Closes an open menu with Escape: the keyboard goes back where it was.
    void escape(QMenu* menu)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }
    // Which of the menu's items show enabled while it is open from the menu bar; it is closed again with Escape.
    QStringList enabledItems(const char* menuKey)
    {
        QMenu* menu = openFromBar(menuKey);
        QStringList enabled;
        for (QAction* item : menu ? menu->actions() : QList<QAction*>())
            if (!item->isSeparator() && item->isEnabled())
                enabled << item->text();
        if (menu)
            escape(menu);
        return enabled;
    }
    // The window's keys, pressed where the keyboard is.
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = focus() ? focus() : window;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    static QString text(const char* key) { return MyLocalizedString(QString::fromLatin1(key)); }

    // Shows the atlas window with the document window's menu key and makes it the active window.
    QMainWindow* showAtlasWindow()
    {
        press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QMainWindow* atlas = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&atlas] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QStringLiteral("MyAtlasWindow") && widget->isVisible())
                    atlas = qobject_cast<QMainWindow*>(widget);
            return atlas != nullptr;
        }));
        if (!atlas)
            return nullptr;
        QApplication::setActiveWindow(atlas);
        EXPECT_TRUE(QTest::qWaitForWindowActive(atlas));
        return atlas;
    }
};

// A desktop where no web browser starts.
class NoBrowser : public MyWorkspace {
public:
    NoBrowser() { MyWorkspace::setShared(this); }
    ~NoBrowser() override { MyWorkspace::setShared(nullptr); }
    bool openURL(const QUrl& url) override
    {
        openedURLs.append(url);
        return false;
    }
    QList<QUrl> openedURLs;
};

} // namespace

// A menu of the bar opened and closed with Escape gives the keyboard back to the map; the new-route sheet opened by
// its key then makes its route, and Route > New Route… stays available.
TEST_F(PaneCommandsTest, CreateRouteAfterAMenuWasClosedWithEscape)
{
    openWindow();
    for (const char* menuKey : {"menu-route", "menu-log"}) {
        SCOPED_TRACE(menuKey);
        MyLogCapture log;
        const qsizetype routes = document->flightData()->routeArray().size();
        escape(openFromBar(menuKey));
        ASSERT_TRUE(QTest::qWaitFor([this] { return mapView()->hasFocus(); }));

        press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        MyNewRouteWindowController* sheet = contents->newRouteWindowController();
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->window()->isVisible(); }));
        // The window manager gives the sheet the keyboard (the offscreen platform leaves it with the menu bar), and
        // gives it back to the document window when the sheet goes.
        QApplication::setActiveWindow(sheet->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet->window()));
        ASSERT_EQ(sheet->departureRecord()->icaoCode(), QStringLiteral("LFLG")) << "the home aerodrome";
        QTableView* destinations = sheet->destinationTableView();
        const int grenoble = rowShowing(destinations, QStringLiteral("LFLS"));
        ASSERT_GE(grenoble, 0);
        clickRow(destinations, grenoble);
        ASSERT_TRUE(sheet->okButton()->isEnabled());
        ASSERT_EQ(focus(), destinations);
        QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->window()->isVisible(); }));
        QApplication::setActiveWindow(window); // back to the document window, as the window manager does
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        EXPECT_EQ(document->flightData()->routeArray().size(), routes + 1);
        EXPECT_EQ(log.count("-[MyNewRouteWindowController sheetDidEnd:returnCode:contextInfo:] failed to send action"), 0);
        EXPECT_TRUE(enabledItems("menu-route").contains(text("menu-item-new-route")));
    }
}

// The new-route sheet, chosen from the Route menu or by its key, opens with the keyboard in the departure table: a
// code or a name typed at once finds the departure, each time the sheet opens, and the country stays France.
TEST_F(PaneCommandsTest, TheNewRouteSheetFindsATypedDepartureAtOnce)
{
    openWindow();
    MyNewRouteWindowController* sheet = contents->newRouteWindowController();
    const struct {
        bool fromMenu;
        const char* typed;
        const char* departure;
    } cases[] = {{true, "LFLS", "LFLS"}, {false, "LFLP", "LFLP"}, {true, "cham", "LFLB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.fromMenu) {
            QMenu* route = menuBarMenu(window, "menu-route");
            ASSERT_TRUE(chooseFromMenuBar(window, route, menuItem(route, "menu-item-new-route")));
        } else {
            press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        }
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->window()->isVisible(); }));
        QApplication::setActiveWindow(sheet->window()); // as the window manager does
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet->window()));
        // The first key starts a search of its own (the previous one ended long ago); the others add to it.
        QTest::keyClicks(focus(), QString::fromLatin1(c.typed).left(1));
        {
            TypedWordsAreOneSearch oneSearch;
            QTest::keyClicks(focus(), QString::fromLatin1(c.typed).mid(1));
        }
        const MyAirportRecordPtr departure = sheet->departureRecord();
        EXPECT_EQ(departure ? departure->icaoCode() : QString(), QString::fromLatin1(c.departure));
        EXPECT_EQ(sheet->departureTableController()->filterButton()->currentIndex(), 1);
        EXPECT_EQ(sheet->destinationTableController()->filterButton()->currentIndex(), 1);

        // A pause longer than the one between the keys of a word, as the user's.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);

        // The keyboard left elsewhere in the sheet when it goes.
        QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_NE(focus(), sheet->departureTableView());
        QTest::keyClick(focus(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->window()->isVisible(); }));
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
}

// With the keyboard in the source list (a click on the row already selected selects nothing new), the map's
// commands are still the window's: its View items are enabled and their keys zoom.
TEST_F(PaneCommandsTest, MapCommandsWithTheKeyboardInTheSourceList)
{
    openWindow();
    clickSourceListRow(contents->outlineViewController()->builtinMapItem());
    ASSERT_EQ(focus(), contents->outlineView());
    ASSERT_EQ(contents->tabView()->currentWidget(), map()->tabViewItem());

    const QStringList enabled = enabledItems("menu-view");
    for (const char* key : {"menu-item-zoom-out", "menu-item-zoom-to-fit", "menu-item-selection-tool",
                            "menu-item-draw-tool", "menu-item-zoom-tool", "menu-item-web-map"})
        EXPECT_TRUE(enabled.contains(text(key))) << key;
    const float before = map()->zoomLevel();
    press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(map()->zoomLevel(), before);
    press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(mapView()->delegate(), static_cast<MyMapViewDelegate*>(map()->createModeController()));
}

// Zoomed out until the chart is a small block in its pane, a click on the grey beside it takes the keyboard to
// the scroll area: the View commands and their keys still reach the map.
TEST_F(PaneCommandsTest, ViewCommandsAfterAClickBesideTheZoomedOutMap)
{
    openWindow();
    QWidget* viewport = mapScrollArea()->viewport();
    for (int press = 0; press < 12 && mapView()->width() >= viewport->width() / 2; ++press)
        QTest::keyClick(mapView(), Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_LT(mapView()->width(), viewport->width() / 2);
    const QPoint beside(viewport->width() - 5, viewport->height() - 5);
    ASSERT_FALSE(mapView()->geometry().contains(beside));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, beside);
    ASSERT_FALSE(mapView()->hasFocus());

    const QStringList enabled = enabledItems("menu-view");
    for (const char* key : {"menu-item-zoom-in", "menu-item-zoom-out", "menu-item-zoom-to-fit",
                            "menu-item-actual-size", "menu-item-selection-tool", "menu-item-draw-tool",
                            "menu-item-zoom-tool", "menu-item-title-disable-snapping"})
        EXPECT_TRUE(enabled.contains(text(key))) << key;
    const float before = map()->zoomLevel();
    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_GT(map()->zoomLevel(), before);
    EXPECT_EQ(map()->zoomLevel(), 1.0f);
}

// Right after a log page is chosen in the source list, and with the keyboard still in the source list, the log
// form models of the Log menu are the page's to choose.
TEST_F(PaneCommandsTest, LogFormItemsWithTheKeyboardInTheSourceList)
{
    addRoute({"LFLG", "Voreppe", "LFLS"});
    openWindow();
    MyOutlineItem* page = contents->outlineViewController()->pageItems().first();
    clickSourceListRow(page);
    ASSERT_TRUE(QTest::qWaitFor([this] { return contents->pageViewController()->pageView()->formView(); }));
    clickSourceListRow(page); // the row already selected: the keyboard stays in the source list
    ASSERT_TRUE(QTest::qWaitFor([this] { return focus() == contents->outlineView(); }));

    QMenu* log = openFromBar("menu-log");
    QMenu* forms = delegate->applicationMenus().formLayoutMenu;
    ASSERT_TRUE(log && forms);
    ASSERT_EQ(log->actions().first(), forms->menuAction());
    QTest::keyClick(log, Qt::Key_Down);
    QTest::keyClick(log, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([forms] { return forms->isVisible(); }));
    int enabled = 0;
    for (QAction* model : forms->actions())
        enabled += model->isEnabled() ? 1 : 0;
    EXPECT_EQ(enabled, forms->actions().size());
    ASSERT_GT(enabled, 1);
    // Choosing the second model changes the document's model.
    const QString chosen = forms->actions()[1]->text();
    QTest::mouseClick(forms, Qt::LeftButton, {}, forms->actionGeometry(forms->actions()[1]).center());
    EXPECT_TRUE(QTest::qWaitFor([this, chosen] { return document->formLayout()->title() == chosen; }));
}

// The atlas window, in front, has the application's menus, as on the desktop the program comes from: its own
// commands (the toolbar, zoom, close) are chosen there and by their keys.
TEST_F(PaneCommandsTest, TheAtlasWindowHasTheApplicationsMenus)
{
    openWindow();
    delegate->atlasStructure()->setAirportDatabase(MyAirportDatabase::sharedAirportDB());
    QMainWindow* atlas = showAtlasWindow();
    ASSERT_TRUE(atlas);
    QWidget* toolbar = atlas->findChild<QWidget*>(QStringLiteral("MyAtlasToolbar"));
    ASSERT_TRUE(toolbar && toolbar->isVisible());

    QMenu* view = menuBarMenu(atlas, "menu-view");
    ASSERT_TRUE(view) << "no menu bar in the atlas window";
    EXPECT_TRUE(chooseFromMenuBar(atlas, view, menuItem(view, "menu-item-title-hide-toolbar")));
    EXPECT_FALSE(toolbar->isVisible());
    QMenu* file = menuBarMenu(atlas, "menu-file");
    openFromMenuBar(atlas, file);
    QAction* close = menuItem(file, "menu-item-close");
    ASSERT_TRUE(close->isEnabled());
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(close).center());
    EXPECT_TRUE(QTest::qWaitFor([atlas] { return !atlas->isVisible(); }));

    // Shown again from the document window's menu key, closed with the atlas window's own.
    QApplication::setActiveWindow(window);
    press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([atlas] { return atlas->isVisible(); }));
    QApplication::setActiveWindow(atlas);
    ASSERT_TRUE(QTest::qWaitForWindowActive(atlas));
    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([atlas] { return !atlas->isVisible(); }));
    EXPECT_TRUE(window->isVisible()) << "the document window stays";
}

// Without a web browser, View > Show on the Web Map in the atlas window says so in an alert over it, with the
// address to open by other means.
TEST_F(PaneCommandsTest, TheAtlasWindowsWebMapWithoutABrowserSaysSo)
{
    NoBrowser workspace;
    BeepCounter beeps;
    openWindow();
    delegate->atlasStructure()->setAirportDatabase(MyAirportDatabase::sharedAirportDB());
    QMainWindow* atlas = showAtlasWindow();
    ASSERT_TRUE(atlas);
    // The home aerodrome's chart comes selected once the window has opened.
    auto* table = atlas->findChild<QTableView*>();
    ASSERT_TRUE(table);
    ASSERT_TRUE(QTest::qWaitFor([table] { return table->selectionModel()->hasSelection(); }));

    QMenu* view = menuBarMenu(atlas, "menu-view");
    ASSERT_TRUE(chooseFromMenuBar(atlas, view, menuItem(view, "menu-item-web-map")));
    QMessageBox* alert = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([atlas, &alert] {
        alert = atlas->findChild<QMessageBox*>();
        return alert && alert->isVisible();
    }));
    ASSERT_EQ(workspace.openedURLs.size(), 1);
    EXPECT_EQ(alert->text(), MyFormatWithObjects(text("alert-no-browser-web-map-message"), {"LFLG"}));
    EXPECT_EQ(alert->informativeText(), MyFormatWithObjects(text("alert-no-browser-information"),
                                                            {workspace.openedURLs[0].toDisplayString()}));
    ASSERT_EQ(alert->buttons().size(), 1);
    QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([atlas] { return atlas->findChild<QMessageBox*>() == nullptr; }));
    EXPECT_EQ(beeps.beeps, 0);
}

// The document window's View > Show on the Web Map without a web browser says so, with the address, for the
// selected waypoint as for the map's centre.
TEST_F(PaneCommandsTest, TheMapsWebMapWithoutABrowserSaysSo)
{
    NoBrowser workspace;
    BeepCounter beeps;
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed(prompt);
    auto route = addRoute({"LFLG", "Voreppe", "LFLS"});
    openWindow();
    QMenu* view = menuBarMenu(window, "menu-view");
    ASSERT_TRUE(chooseFromMenuBar(window, view, menuItem(view, "menu-item-web-map")));
    map()->gotoWayPoint(route->wayPointArray()[1], true);
    ASSERT_TRUE(chooseFromMenuBar(window, view, menuItem(view, "menu-item-web-map")));

    ASSERT_EQ(workspace.openedURLs.size(), 2);
    ASSERT_EQ(prompt.presentedErrors.size(), 2);
    const QString labels[] = {text("center-tag"), QStringLiteral("Voreppe")};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(prompt.presentedErrors[i].localizedDescription,
                  MyFormatWithObjects(text("alert-no-browser-web-map-message"), {labels[i]}));
        EXPECT_EQ(prompt.presentedErrors[i].localizedRecoverySuggestion,
                  MyFormatWithObjects(text("alert-no-browser-information"),
                                      {workspace.openedURLs[i].toDisplayString()}));
    }
    EXPECT_EQ(beeps.beeps, 0);
}
