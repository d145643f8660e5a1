// Commands that change the document while an editor is open over one of its values, each chosen through the
// application's menu bar, with something typed and with nothing typed, over every kind of editor: what is typed is
// entered first, as an undo step of its own before the command's; an untouched editor records nothing; Undo and
// Redo are the text's while something is typed; the tables keep showing the route they select; and the document,
// saved and read back, holds what the pilot typed.
#include "EditInProgressTest.h"
#include "MyAppDelegate.h"
#include "MyCheckPointTableController.h"
#include "MyDataViewController.h"
#include "MyFlightData.h"
#include "MyLocalizedString.h"
#include "MyNewRouteWindowController.h"
#include "MyRoute.h"
#include "MyRouteTableController.h"
#include "MyScriptedPrompt.h"
#include "MyUndoManager.h"

#include <QFile>
#include <algorithm>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace shelltest;

namespace {

enum class Change { Hide, Show, Colour, HideOthers, ShowAll, GoTo, NewRoute, Undo, Redo, ExportToKML };

// Each change's name in the tests' names, and the undo title of the step it makes when it changes the routes.
struct ChangeText {
    const char* name;
    const char* actionKey;
};

ChangeText textOf(Change change)
{
    static const ChangeText texts[] = {
        {"Hide", "action-name-hide"},
        {"Show", "action-name-show"},
        {"Colour", "action-name-color-2"},
        {"HideOthers", "action-name-hide-others"},
        {"ShowAll", "action-name-show-all"},
        {"GoTo", nullptr},
        {"NewRoute", "action-name-create-route"},
        {"Undo", nullptr},
        {"Redo", nullptr},
        {"ExportToKML", nullptr},
    };
    return texts[int(change)];
}

struct ChangeCase {
    Kind kind;
    Change change;
    bool typing;
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << nameOfKind(c.kind) << ' ' << textOf(c.change).name << (c.typing ? " with typing" : " with nothing typed");
}

// The route commands answer where the routes are shown (the map, the route data pane), Go To on the map only; the
// log form has Undo, Redo and the export.
std::vector<ChangeCase> everyCase()
{
    std::vector<ChangeCase> cases;
    for (const Kind kind : {Kind::ToolbarField, Kind::WayPointCell, Kind::RouteCell, Kind::LogFormField})
        for (int change = 0; change <= int(Change::ExportToKML); ++change) {
            const auto c = Change(change);
            const bool everywhere = c == Change::Undo || c == Change::Redo || c == Change::ExportToKML;
            if (!everywhere && (kind == Kind::LogFormField || (c == Change::GoTo && kind != Kind::ToolbarField)))
                continue;
            for (const bool typing : {true, false})
                cases.push_back({kind, c, typing});
        }
    return cases;
}

std::string nameOf(const testing::TestParamInfo<ChangeCase>& info)
{
    return nameOfKind(info.param.kind) + textOf(info.param.change).name
        + (info.param.typing ? "WithTyping" : "WithNothingTyped");
}

QString text(const char* key)
{
    return MyLocalizedString(QString::fromLatin1(key));
}

class DocumentChangeTest : public EditInProgressFixture, public testing::WithParamInterface<ChangeCase> {
protected:
    Kind kind() const override { return GetParam().kind; }
    Change change() const { return GetParam().change; }

    // A second route B1 to B3, hidden for the commands that show it.
    void addRoutes() override
    {
        EditInProgressFixture::addRoutes();
        other = makeRoute({"B1", "B2", "B3"}, 45.5);
        other->setHidden(change() == Change::Show || change() == Change::ShowAll);
        other->addToFlightData(*document->flightData());
    }

    QUndoStack* steps() const { return document->undoManager()->stack(); }
    QString topStep() const { return steps()->index() > 0 ? steps()->text(steps()->index() - 1) : QString(); }
    QString renameTitle() const
    {
        return text(kind() == Kind::RouteCell ? "action-name-rename-departure" : "action-name-rename-waypoint");
    }
    // The waypoint that Undo and Redo change: in the other route for the tables (the tables then select it), the
    // one being edited for the toolbar and the log form (the editor then shows its new value).
    std::shared_ptr<MyWayPoint> undoTarget() const { return isCell() ? other->wayPointArray()[1] : edited(); }

    // The last step of the document: the undo target renamed "Cluses" through the same kind of editor, by Return.
    void renameTheUndoTarget()
    {
        if (isCell()) {
            QLineEdit* cell = nullptr;
            ASSERT_NO_FATAL_FAILURE(openWayPointCell(0, cell, 1));
            editor = cell;
        } else {
            ASSERT_NO_FATAL_FAILURE(openEdit());
        }
        type(QStringLiteral("Cluses"));
        ASSERT_NO_FATAL_FAILURE(enterWithReturn());
        ASSERT_EQ(undoTarget()->name(), QStringLiteral("Cluses"));
    }

    bool chooseEditItem(const QByteArray& command)
    {
        QMenu* edit = menuBarMenu(window, "menu-edit");
        return chooseFromMenuBar(window, edit, commandItem(edit, command));
    }

    // Chooses the command as the pilot does; false when its item was disabled.
    bool choose(const QString& kmlPath)
    {
        QMenu* routeMenu = menuBarMenu(window, "menu-route");
        const MyApplicationMenus& menus = delegate->applicationMenus();
        switch (change()) {
        case Change::Hide:
            return chooseFromMenuBar(window, routeMenu, menuItem(routeMenu, "menu-item-hide-route"));
        case Change::HideOthers:
            return chooseFromMenuBar(window, routeMenu, menuItem(routeMenu, "menu-item-hide-other-routes"));
        case Change::ShowAll:
            return chooseFromMenuBar(window, routeMenu, menuItem(routeMenu, "menu-item-show-all-routes"));
        case Change::Colour:
            return chooseFromMenuBar(window, routeMenu, commandItem(routeMenu, "actionColor2"));
        case Change::Show: {
            QMenu* showHide = menus.showHideRouteMenu;
            return chooseFromMenuPath(window, routeMenu, {[showHide](QMenu*) { return showHide->menuAction(); },
                                                          [](QMenu* routes) { return routes->actions().value(1); }});
        }
        case Change::GoTo: {
            // Go To ▸ the first route ▸ its third waypoint.
            QMenu* routes = menus.gotoMenu;
            return chooseFromMenuPath(window, routeMenu, {[routes](QMenu*) { return routes->menuAction(); },
                                                          [](QMenu* menu) { return menu->actions().value(0); },
                                                          [](QMenu* menu) { return menu->actions().value(2); }});
        }
        case Change::NewRoute:
            return chooseFromMenuBar(window, routeMenu, menuItem(routeMenu, "menu-item-new-route"))
                && confirmNewRouteSheet();
        case Change::Undo:
            return chooseEditItem("undo");
        case Change::Redo:
            return chooseEditItem("redo");
        case Change::ExportToKML: {
            prompt.filesToSave.push_front(kmlPath);
            QMenu* file = menuBarMenu(window, "menu-file");
            return chooseFromMenuBar(window, file, menuItem(file, "menu-item-export-to-KML"));
        }
        }
        return false;
    }

    // The new-route sheet: from the home aerodrome to Grenoble, and OK.
    bool confirmNewRouteSheet()
    {
        MyNewRouteWindowController* sheet = contents->newRouteWindowController();
        if (!QTest::qWaitFor([sheet] { return sheet->window()->isVisible(); }))
            return false;
        QApplication::setActiveWindow(sheet->window()); // as the window manager does
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet->window()));
        QTableView* destinations = sheet->destinationTableView();
        const int grenoble = rowShowing(destinations, QStringLiteral("LFLS"));
        EXPECT_GE(grenoble, 0);
        clickRow(destinations, grenoble);
        QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([sheet] { return !sheet->window()->isVisible(); }));
        // Back to the document window, as the window manager does (the offscreen platform may give the activation
        // to the hidden sheet again a moment later).
        QApplication::setActiveWindow(window);
        giveBackTheActivation(window);
        return QApplication::activeWindow() == window;
    }

    // The route that the route table selects alone, and the route whose waypoints the waypoint table lists.
    std::shared_ptr<MyRoute> selectedRoute() const
    {
        const MyRouteArray selected = contents->dataViewController()->routeTableController()->selectedRoutes();
        return selected.size() == 1 ? selected.front() : nullptr;
    }
    std::shared_ptr<MyRoute> listedRoute() const
    {
        return contents->dataViewController()->checkPointTableController()->route();
    }

    std::shared_ptr<MyRoute> other;
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed {prompt};
};

} // namespace

TEST_P(DocumentChangeTest, TheTypingIsEnteredFirstAndAnUntouchedEditorRecordsNothing)
{
    const bool typing = GetParam().typing;
    const bool undoOrRedo = change() == Change::Undo || change() == Change::Redo;
    QTemporaryDir folder;
    const QString original = isCell() ? QStringLiteral("B2") : QStringLiteral("A2"); // the undo target's name
    const QString kmlPath = folder.filePath(QStringLiteral("Export.kml"));
    const QString savedPath = folder.filePath(QStringLiteral("Saved.ventrel"));
    prompt.filesToSave = {savedPath};
    if (undoOrRedo) {
        ASSERT_NO_FATAL_FAILURE(renameTheUndoTarget());
        if (change() == Change::Redo) {
            ASSERT_TRUE(chooseEditItem("undo"));
            ASSERT_EQ(undoTarget()->name(), original);
        }
    }
    const QString targetBefore = undoTarget()->name();
    const QString nameBefore = edited()->name();
    ASSERT_NO_FATAL_FAILURE(openEdit());
    const QString shownBefore = typed();
    if (typing)
        type(QStringLiteral("ALPHA"));
    const int index = steps()->index();

    const bool chosen = choose(kmlPath);
    QCoreApplication::processEvents();

    if (undoOrRedo && typing) {
        // Undo and Redo belong to the typing: Undo takes it back, Redo has nothing to redo and is grey.
        EXPECT_EQ(chosen, change() == Change::Undo);
        EXPECT_EQ(steps()->index(), index) << "the document's history is untouched";
        EXPECT_EQ(undoTarget()->name(), targetBefore);
        EXPECT_TRUE(isOpen());
        if (change() == Change::Redo)
            EXPECT_EQ(typed(), QStringLiteral("ALPHA"));
        else
            EXPECT_NE(typed(), QStringLiteral("ALPHA"));
        QTest::keyClick(editor, Qt::Key_Escape); // what is left of the typing goes
        QCoreApplication::processEvents();
    } else if (undoOrRedo) {
        // The document's Undo and Redo, with the editor showing the document's value; leaving it records nothing.
        ASSERT_TRUE(chosen);
        EXPECT_EQ(steps()->index(), index + (change() == Change::Undo ? -1 : 1));
        const QString undone = change() == Change::Undo ? original : QStringLiteral("Cluses");
        EXPECT_EQ(undoTarget()->name(), undone);
        if (kind() == Kind::ToolbarField || (kind() == Kind::LogFormField && isOpen())) {
            EXPECT_EQ(typed(), undoTarget()->name()) << "the editor shows the document's value";
        }
        ASSERT_NO_FATAL_FAILURE(clickElsewhere());
        EXPECT_EQ(steps()->index(), index + (change() == Change::Undo ? -1 : 1)) << "leaving enters nothing";
        EXPECT_EQ(steps()->canRedo(), change() == Change::Undo) << "the redo is kept";
        EXPECT_EQ(undoTarget()->name(), undone);
    } else {
        ASSERT_TRUE(chosen);
        const bool changesTheRoutes = textOf(change()).actionKey != nullptr;
        EXPECT_EQ(edited()->name(), typing ? QStringLiteral("ALPHA") : nameBefore);
        EXPECT_EQ(steps()->count(), index + int(typing) + int(changesTheRoutes));
        if (changesTheRoutes) {
            EXPECT_EQ(topStep(), text(textOf(change()).actionKey));
        }
        if (typing) {
            EXPECT_EQ(steps()->text(index), renameTitle()) << "the typing is a step of its own, first";
        }
        if (change() == Change::GoTo) {
            EXPECT_EQ(typed(), QStringLiteral("A3")) << "the fields show the waypoint gone to";
        }
        if (change() == Change::ExportToKML) {
            QFile kml(kmlPath);
            ASSERT_TRUE(kml.open(QIODevice::ReadOnly));
            EXPECT_EQ(kml.readAll().contains("ALPHA"), typing) << "the export holds what was typed";
        }
        if (isCell()) {
            EXPECT_FALSE(isOpen() && typed() != shownBefore) << "no editor is left with a value of another row";
        }
    }
    if (isCell()) {
        EXPECT_EQ(listedRoute(), selectedRoute()) << "the waypoint table lists the route the route table selects";
        if (undoOrRedo && !typing) {
            // A rename in the waypoint table goes into the route that the route table selects.
            const std::shared_ptr<MyRoute> shown = selectedRoute();
            ASSERT_TRUE(shown);
            QLineEdit* cell = nullptr;
            ASSERT_NO_FATAL_FAILURE(editCell(wayPointTable(), 1, 0, cell));
            QTest::keyClicks(cell, QStringLiteral("NEXT"));
            QTest::keyClick(cell, Qt::Key_Return);
            EXPECT_EQ(shown->wayPointArray()[1]->name(), QStringLiteral("NEXT"));
        }
    }

    // The document, saved and read back, holds what was entered; the editor, entered or untouched by now, adds no
    // step as the save takes it.
    const QStringList names = wayPointNames();
    const int stepsBeforeSaving = steps()->count();
    ASSERT_NO_FATAL_FAILURE(chooseFileItem("menu-item-save"));
    EXPECT_EQ(steps()->count(), stepsBeforeSaving);
    const MyRouteArray& routes = document->flightData()->routeArray();
    const int routeIndex = int(std::find(routes.begin(), routes.end(), route) - routes.begin());
    EXPECT_EQ(savedWayPointNames(savedPath, routeIndex), names);
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, DocumentChangeTest, testing::ValuesIn(everyCase()), nameOf);
