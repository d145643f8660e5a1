#include "../ShellTestFixtures.h"
#include "MyCheckPointTableController.h"
#include "MyCommandRouter.h"
#include "MyDataViewController.h"
#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyLog.h"
#include "MyNewRouteWindowController.h"
#include "MyOutlineViewSetup.h"
#include "MyRoute.h"
#include "MyRemoveRouteJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRouteTableController.h"
#include "MySettings.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// A double-click interval of 0 for one test: what the tables would do once the interval is over, they do when the
// event loop next runs.
class NoDoubleClickInterval {
public:
    NoDoubleClickInterval() { QApplication::setDoubleClickInterval(0); }
    ~NoDoubleClickInterval() { QApplication::setDoubleClickInterval(_interval); }

private:
    const int _interval = QApplication::doubleClickInterval();
};

// A window with the route data pane of a document, shown and active so that clicks and keys reach the tables.
class RouteTableTest : public ::testing::Test {
protected:
    FakeAppDelegate services;
    InstalledAppDelegate installed {services};
    BeepCounter beeper;
    MyDocument document;
    QWidget window;
    MyNewRouteWindowController sheet;
    MyDataViewController controller;

    void SetUp() override
    {
        for (const QStringList& names : {QStringList {"A1", "A2", "A3"}, QStringList {"B1", "B2"},
                                         QStringList {"C1", "C2", "C3", "C4"}, QStringList {"D1", "D2"},
                                         QStringList {"E1", "E2"}})
            makeRoute(names)->addToFlightData(*document.flightData());
        controller.setDocument(&document);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(controller.makeView(&sheet, &window));
        controller.awakeFromNib();
        window.resize(700, 600);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        routeTable()->setFocus();
    }

    void TearDown() override
    {
        // A job's undo step closes at the end of its event: leave none open for the next test.
        QCoreApplication::processEvents();
    }

    MyRouteTableController* routes() { return controller.routeTableController(); }
    MyCheckPointTableController* checkPoints() { return controller.checkPointTableController(); }
    QTableView* routeTable() { return routes()->routeTableView(); }
    QTableView* wayPointTable() { return checkPoints()->checkPointTableView(); }
    const MyRouteArray& routeArray() { return document.flightData()->routeArray(); }
    std::shared_ptr<MyRoute> route(int index) { return routeArray()[size_t(index)]; }

    // The routes by their first waypoint's name, in table order.
    QStringList routeOrder()
    {
        QStringList names;
        for (const auto& r : routeArray())
            names << r->firstWayPoint()->name();
        return names;
    }
    QString cellText(QTableView* table, int row, int column)
    {
        return table->model()->index(row, column).data().toString();
    }
    // Ends the current event, as the user's next action would: its undo step closes.
    void endEvent() { QCoreApplication::processEvents(); }
    void undo()
    {
        endEvent();
        document.undoManager()->undo();
    }
    void redo()
    {
        endEvent();
        document.undoManager()->redo();
    }
    // Edits a text cell as the user does: a double click opens the field, then typing and Return.
    void typeIntoCell(QTableView* table, int row, int column, const QString& text)
    {
        const QPoint at = cellCenter(table, row, column);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The table commits the edit when the key's event is over.
        QCoreApplication::processEvents();
    }
    // Drops dragged rows on a row of the route table (or below the rows with -1).
    void dropRows(const QList<int>& rows, int onRow)
    {
        QModelIndexList indexes;
        for (int row : rows)
            indexes << routeTable()->model()->index(row, 0);
        std::unique_ptr<QMimeData> data(routeTable()->model()->mimeData(indexes));
        ASSERT_TRUE(data->hasFormat(QStringLiteral("MyPrivateTableViewDataType")));
        const QPoint at = onRow >= 0 ? cellCenter(routeTable(), onRow) : QPoint(20, routeTable()->viewport()->height() - 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(routeTable()->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(routeTable()->viewport(), &move);
        ASSERT_TRUE(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(routeTable()->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
};

} // namespace

TEST_F(RouteTableTest, ShowsTheRoutesAndTheWaypointsOfTheSelectedOne)
{
    ASSERT_EQ(routeTable()->model()->rowCount(), 5);
    EXPECT_EQ(cellText(routeTable(), 0, MyRouteTableController::DepartureColumn), "A1");
    EXPECT_EQ(cellText(routeTable(), 0, MyRouteTableController::DestinationColumn), "A3");
    // Two legs of one degree of longitude at 45° N: 2 × 60 × cos 45° ≈ 84.8 NM.
    EXPECT_EQ(cellText(routeTable(), 0, MyRouteTableController::DistanceColumn), "85");
    EXPECT_EQ(routeTable()->model()->index(0, MyRouteTableController::VisibilityColumn).data(Qt::CheckStateRole),
              Qt::Checked);
    EXPECT_EQ(wayPointTable()->model()->rowCount(), 0);

    clickRow(routeTable(), 2);
    EXPECT_EQ(checkPoints()->route(), route(2));
    ASSERT_EQ(wayPointTable()->model()->rowCount(), 4);
    EXPECT_EQ(cellText(wayPointTable(), 3, MyCheckPointTableController::NameColumn), "C4");
    EXPECT_EQ(cellText(wayPointTable(), 0, MyCheckPointTableController::LatitudeColumn),
              wayPointTable()->model()->index(0, 1).data(Qt::EditRole).toString());
    EXPECT_TRUE(cellText(wayPointTable(), 0, MyCheckPointTableController::LatitudeColumn).startsWith("N 45"));
    EXPECT_TRUE(cellText(wayPointTable(), 1, MyCheckPointTableController::LongitudeColumn).startsWith("E 006"));

    // Two rows selected: no route below.
    clickRow(routeTable(), 3, Qt::ControlModifier);
    EXPECT_EQ(checkPoints()->route(), nullptr);
    EXPECT_EQ(wayPointTable()->model()->rowCount(), 0);
    EXPECT_EQ(controller.currentSetup()->selectedRouteIndex(), -1);
    clickRow(routeTable(), 4);
    EXPECT_EQ(controller.currentSetup()->selectedRouteIndex(), 4);
}

TEST_F(RouteTableTest, LogFlagFollowsTheDocumentMask)
{
    MyLogCapture log;
    struct Case {
        uint32_t mask;
        int32_t flag;
    };
    for (const Case& c : {Case {15, 2}, Case {3, 2}, Case {1, 0}, Case {5, 0}, Case {2, 1}, Case {10, 1}})
        EXPECT_EQ(MyRouteTableController::logFlagFromDocumentMask(c.mask), c.flag) << c.mask;
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(MyRouteTableController::logFlagFromDocumentMask(12), 0);
    EXPECT_EQ(log.messages(), QStringList({"-[MyRouteTableController tableView:objectValueForTableColumn:row:] "
                                           "unexpected mask 12"}));
}

// The default mask 15 shows "both"; choosing the outbound log alone writes 1, and undo brings 15 back.
TEST_F(RouteTableTest, LogFlagPopUpChangesTheMaskWithUndo)
{
    const QModelIndex cell = routeTable()->model()->index(1, MyRouteTableController::LogFlagColumn);
    EXPECT_EQ(cell.data(Qt::EditRole).toInt(), 2);
    QTest::mouseClick(routeTable()->viewport(), Qt::LeftButton, {}, routeTable()->visualRect(cell).center());
    QTest::mouseDClick(routeTable()->viewport(), Qt::LeftButton, {}, routeTable()->visualRect(cell).center());
    auto* popUp = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->count(), 3);
    EXPECT_EQ(popUp->currentIndex(), 2);
    QTest::keyClick(popUp, Qt::Key_Home);
    EXPECT_EQ(route(1)->associatedDocuments(), 1u);
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Outbound Log Only"));
    undo();
    EXPECT_EQ(route(1)->associatedDocuments(), 15u);
    EXPECT_EQ(routeTable()->model()->index(1, MyRouteTableController::LogFlagColumn).data().toString(), "Both");

    // An unexpected flag value writes both logs, with a diagnostic.
    MyLogCapture log;
    routes()->setObjectValue(7, MyRouteTableController::LogFlagColumn, 1);
    EXPECT_EQ(route(1)->associatedDocuments(), 3u);
    EXPECT_TRUE(log.contains("unexpected logFlagValue 7"));
}

TEST_F(RouteTableTest, VisibilityCheckBoxHidesAndShows)
{
    clickRow(routeTable(), 0, {}, MyRouteTableController::DepartureColumn);
    routeTable()->setCurrentIndex(routeTable()->model()->index(0, MyRouteTableController::VisibilityColumn));
    QTest::keyClick(routeTable(), Qt::Key_Space);
    EXPECT_TRUE(route(0)->isHidden());
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Hide Route"));
    endEvent();
    QTest::keyClick(routeTable(), Qt::Key_Space);
    EXPECT_FALSE(route(0)->isHidden());
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Show Route"));
}

TEST_F(RouteTableTest, RenamingDepartureAndDestinationInPlace)
{
    typeIntoCell(routeTable(), 1, MyRouteTableController::DestinationColumn, QStringLiteral("Annecy"));
    EXPECT_EQ(route(1)->lastWayPoint()->name(), "Annecy");
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Rename Destination"));
    // An empty name makes no job and the old name shows again.
    endEvent();
    const int steps = document.undoManager()->stack()->count();
    typeIntoCell(routeTable(), 1, MyRouteTableController::DepartureColumn, QString());
    EXPECT_EQ(route(1)->firstWayPoint()->name(), "B1");
    EXPECT_EQ(cellText(routeTable(), 1, MyRouteTableController::DepartureColumn), "B1");
    endEvent();
    EXPECT_EQ(document.undoManager()->stack()->count(), steps);
}

// Three routes of different colours selected, one colour from the menu: one job recolours them all; the menu
// ticks a colour only when every selected route has it.
TEST_F(RouteTableTest, ColourCommandRecoloursTheSelectedRoutes)
{
    route(3)->setColorIndex(1);
    clickRow(routeTable(), 1);
    clickRow(routeTable(), 3, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({1, 2, 3}));

    QAction blue;
    MyCommandRouter::bindAction(&blue, "actionColor2");
    QAction red;
    MyCommandRouter::bindAction(&red, "actionColor0");
    EXPECT_TRUE(MyCommandRouter::validateItem(&red, routeTable()));
    EXPECT_FALSE(red.isChecked());
    EXPECT_FALSE(blue.isChecked());

    blue.trigger();
    for (int row : {1, 2, 3})
        EXPECT_EQ(route(row)->colorIndex(), 2u) << row;
    EXPECT_EQ(route(0)->colorIndex(), 0u);
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Blue Route"));
    EXPECT_TRUE(MyCommandRouter::validateItem(&blue, routeTable()));
    EXPECT_TRUE(blue.isChecked());

    undo();
    EXPECT_EQ(route(1)->colorIndex(), 0u);
    EXPECT_EQ(route(3)->colorIndex(), 1u);
    // Undo selects again the routes of the job.
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({1, 2, 3}));

    // Nothing selected: the colour items are disabled.
    routeTable()->clearSelection();
    EXPECT_FALSE(MyCommandRouter::validateItem(&blue, routeTable()));
}

TEST_F(RouteTableTest, HideShowCommandsAndTheirValidation)
{
    QAction hide, hideOthers, showAll;
    MyCommandRouter::bindAction(&hide, "actionHide");
    MyCommandRouter::bindAction(&hideOthers, "actionHideOthers");
    MyCommandRouter::bindAction(&showAll, "actionShowAll");
    const auto enabled = [this](QAction* item) { return MyCommandRouter::validateItem(item, routeTable()); };

    EXPECT_FALSE(enabled(&hide));
    EXPECT_TRUE(enabled(&hideOthers));
    EXPECT_FALSE(enabled(&showAll));
    clickRow(routeTable(), 2);
    hideOthers.trigger();
    EXPECT_EQ(document.flightData()->numberOfHiddenRoutes(), 4);
    EXPECT_FALSE(route(2)->isHidden());
    EXPECT_FALSE(enabled(&hideOthers));
    EXPECT_TRUE(enabled(&showAll));
    hide.trigger();
    EXPECT_TRUE(route(2)->isHidden());
    EXPECT_FALSE(enabled(&hide));
    showAll.trigger();
    EXPECT_EQ(document.flightData()->numberOfHiddenRoutes(), 0);

    // The Show/Hide Route menu's items stand for the routes that the application delegate names.
    QAction item;
    MyCommandRouter::bindAction(&item, "actionShowHideRoute");
    services.showHideRoutes.insert(&item, route(4));
    EXPECT_TRUE(enabled(&item));
    EXPECT_TRUE(item.isChecked());
    item.trigger();
    EXPECT_TRUE(route(4)->isHidden());
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Hide Route"));
    EXPECT_TRUE(enabled(&item));
    EXPECT_FALSE(item.isChecked());
}

// Rows 0 and 2 of five dropped on row 4 go to indexes 2 and 3; dropped on row 0, to 0 and 1; one undo restores
// the order and selects the moved routes at their former rows.
TEST_F(RouteTableTest, DragAndDropReordersInOneUndoStep)
{
    const auto a = route(0);
    const auto c = route(2);
    dropRows({0, 2}, 4);
    EXPECT_EQ(routeOrder(), QStringList({"B1", "D1", "A1", "C1", "E1"}));
    EXPECT_EQ(a->indexInFlightData(), 2u);
    EXPECT_EQ(c->indexInFlightData(), 3u);
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Reorder Routes"));

    undo();
    EXPECT_EQ(routeOrder(), QStringList({"A1", "B1", "C1", "D1", "E1"}));
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({0, 2}));
    EXPECT_FALSE(document.undoManager()->canUndo());
    redo();
    EXPECT_EQ(routeOrder(), QStringList({"B1", "D1", "A1", "C1", "E1"}));

    dropRows({2, 3}, 0);
    EXPECT_EQ(routeOrder(), QStringList({"A1", "C1", "B1", "D1", "E1"}));
    // Below the last row: appended.
    dropRows({0}, -1);
    EXPECT_EQ(routeOrder(), QStringList({"C1", "B1", "D1", "E1", "A1"}));
}

TEST_F(RouteTableTest, DeletingRoutesAndWaypoints)
{
    clickRow(routeTable(), 2);
    ASSERT_EQ(wayPointTable()->model()->rowCount(), 4);

    // All but one waypoint: refused with a beep, and the Delete item is disabled.
    clickRow(wayPointTable(), 0);
    clickRow(wayPointTable(), 2, Qt::ShiftModifier);
    QAction deleteItem;
    MyCommandRouter::bindAction(&deleteItem, "deleteSelection");
    EXPECT_FALSE(MyCommandRouter::validateItem(&deleteItem, wayPointTable()));
    QTest::keyClick(wayPointTable(), Qt::Key_Delete);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(route(2)->wayPointArray().size(), 4u);

    // Two of four: removed.
    clickRow(wayPointTable(), 1);
    clickRow(wayPointTable(), 2, Qt::ControlModifier);
    EXPECT_TRUE(MyCommandRouter::validateItem(&deleteItem, wayPointTable()));
    QTest::keyClick(wayPointTable(), Qt::Key_Delete);
    EXPECT_EQ(route(2)->wayPointArray().size(), 2u);
    EXPECT_EQ(wayPointTable()->model()->rowCount(), 2);
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Delete Waypoint"));

    // Every waypoint: the selected route goes.
    const auto shown = route(2);
    endEvent();
    wayPointTable()->selectAll();
    QTest::keyClick(wayPointTable(), Qt::Key_Backspace);
    EXPECT_EQ(routeArray().size(), 4u);
    EXPECT_EQ(std::find(routeArray().begin(), routeArray().end(), shown), routeArray().end());
    EXPECT_TRUE(selectedRows(routeTable()).isEmpty());
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Delete Route"));

    // Nothing selected: a beep.
    routeTable()->setFocus();
    QTest::keyClick(routeTable(), Qt::Key_Delete);
    EXPECT_EQ(beeper.beeps, 2);
}

// A click on the row that is already selected, then Delete or Backspace: the row goes in one undo step, and no
// editor opens, neither at once nor once the double-click interval is over; the table keeps the keyboard.
TEST_F(RouteTableTest, DeleteAfterAClickOnTheSelectedRowDeletesItAndStartsNoEdit)
{
    NoDoubleClickInterval noWait;
    const struct {
        bool wayPoints;
        Qt::Key key;
        const char* step;
    } cases[] = {
        {true, Qt::Key_Delete, "Delete Waypoint"},
        {true, Qt::Key_Backspace, "Delete Waypoint"},
        {false, Qt::Key_Delete, "Delete Route"},
        {false, Qt::Key_Backspace, "Delete Route"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        SCOPED_TRACE(int(c.key));
        clickRow(routeTable(), 2);
        QTableView* table = c.wayPoints ? wayPointTable() : routeTable();
        clickRow(table, 1);
        clickRow(table, 1);
        const int step = document.undoManager()->stack()->index();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        endEvent();
        EXPECT_EQ(QApplication::focusWidget(), table);
        EXPECT_EQ(document.undoManager()->stack()->index(), step + 1);
        EXPECT_EQ(document.undoManager()->undoActionName(), QString::fromLatin1(c.step));
        if (c.wayPoints)
            EXPECT_EQ(cellText(table, 1, MyCheckPointTableController::NameColumn), "C3");
        else
            EXPECT_EQ(routeOrder(), QStringList({"A1", "C1", "D1", "E1"}));
        undo();
        EXPECT_EQ(routeOrder(), QStringList({"A1", "B1", "C1", "D1", "E1"}));
        EXPECT_EQ(route(2)->wayPointArray().size(), 4u);
    }
}

// Undoing a deletion selects the restored routes; redoing it leaves no selection.
TEST_F(RouteTableTest, UndoAndRedoOfARouteDeletion)
{
    clickRow(routeTable(), 1);
    clickRow(routeTable(), 3, Qt::ControlModifier);
    const auto b = route(1);
    const auto d = route(3);
    QTest::keyClick(routeTable(), Qt::Key_Delete);
    EXPECT_EQ(routeOrder(), QStringList({"A1", "C1", "E1"}));
    undo();
    EXPECT_EQ(routeOrder(), QStringList({"A1", "B1", "C1", "D1", "E1"}));
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({1, 3}));
    // Several routes selected again: the waypoint table shows the last of them.
    EXPECT_EQ(checkPoints()->route(), d);
    redo();
    EXPECT_EQ(routeOrder(), QStringList({"A1", "C1", "E1"}));
    EXPECT_TRUE(selectedRows(routeTable()).isEmpty());
    EXPECT_EQ(checkPoints()->route(), nullptr);
    EXPECT_NE(b, nullptr);
}

// A waypoint renamed in the waypoint table, then another route shown: undo shows that waypoint's route again
// and selects the waypoint.
TEST_F(RouteTableTest, UndoOfAWaypointRenameSelectsItsRouteAndWaypoint)
{
    clickRow(routeTable(), 2);
    typeIntoCell(wayPointTable(), 1, MyCheckPointTableController::NameColumn, QStringLiteral("Cluses"));
    EXPECT_EQ(route(2)->wayPointArray()[1]->name(), "Cluses");
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Rename Waypoint"));

    clickRow(routeTable(), 0);
    EXPECT_EQ(checkPoints()->route(), route(0));
    undo();
    EXPECT_EQ(route(2)->wayPointArray()[1]->name(), "C2");
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({2}));
    EXPECT_EQ(checkPoints()->route(), route(2));
    EXPECT_EQ(selectedRows(wayPointTable()), QList<int>({1}));
    EXPECT_EQ(cellText(wayPointTable(), 1, MyCheckPointTableController::NameColumn), "C2");
}

TEST_F(RouteTableTest, CoordinatesAreEditedAsAngleText)
{
    clickRow(routeTable(), 1);
    const auto wayPoint = route(1)->wayPointArray()[0];
    const double longitude = wayPoint->longitude();
    typeIntoCell(wayPointTable(), 0, MyCheckPointTableController::LatitudeColumn, QStringLiteral("N 46 30 00"));
    EXPECT_NEAR(wayPoint->latitude(), 46.5 * std::numbers::pi / 180, 1e-12);
    EXPECT_EQ(wayPoint->longitude(), longitude);
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("Change Latitude"));

    // A text that is no angle, or no text, moves nothing.
    for (const QString& text : {QStringLiteral("north"), QString()}) {
        typeIntoCell(wayPointTable(), 0, MyCheckPointTableController::LongitudeColumn, text);
        EXPECT_EQ(wayPoint->longitude(), longitude) << text.toStdString();
    }
}

// The pane's saved state names the shown route; a saved index out of range selects nothing.
TEST_F(RouteTableTest, SelectingARouteFromASavedState)
{
    controller.selectRouteWithIndex(4);
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({4}));
    EXPECT_EQ(controller.currentSetup()->selectedRouteIndex(), 4);
    for (int32_t index : {5, -1, 1000})
        controller.selectRouteWithIndex(index);
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({4}));

    // A route that left the document is logged and skipped.
    MyLogCapture log;
    routes()->selectRoute(makeRoute({"X", "Y"}));
    EXPECT_TRUE(selectedRows(routeTable()).isEmpty());
    EXPECT_EQ(log.count("did not found route"), 1);
}

// Another document's jobs (here, one without a creator) reload the tables.
TEST_F(RouteTableTest, JobsFromElsewhereReloadTheTables)
{
    clickRow(routeTable(), 0);
    auto rename = std::make_shared<MyRenameWayPointJob>();
    rename->setWayPoint(route(0)->wayPointArray()[1]);
    rename->setNewName(QStringLiteral("Elsewhere"));
    document.runJob(rename);
    EXPECT_EQ(cellText(wayPointTable(), 1, MyCheckPointTableController::NameColumn), "Elsewhere");
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({0}));

    // A route removed elsewhere: the route table loses its selection.
    auto remove = std::make_shared<MyRemoveRouteJob>();
    remove->setRouteSet({route(4)});
    document.runJob(remove);
    EXPECT_EQ(routeTable()->model()->rowCount(), 4);
    EXPECT_TRUE(selectedRows(routeTable()).isEmpty());
    EXPECT_EQ(checkPoints()->route(), nullptr);
}

// With one row selected the new route goes before it and is selected; otherwise it is appended.
TEST_F(RouteTableTest, NewRouteFromTheSheet)
{
    QSettings().clear();
    installAirports();
    QAction newRoute;
    MyCommandRouter::bindAction(&newRoute, "actionShowNewRouteWindow");
    const auto createRouteTo = [this, &newRoute](int destinationRow) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        routeTable()->setFocus();
        newRoute.trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.window()));
        clickRow(sheet.destinationTableView(), destinationRow);
        QTest::mouseClick(sheet.okButton(), Qt::LeftButton);
    };

    clickRow(routeTable(), 2);
    createRouteTo(1); // Annecy
    ASSERT_EQ(routeArray().size(), 6u);
    EXPECT_EQ(routeOrder(), QStringList({"A1", "B1", "Le Versoud", "C1", "D1", "E1"}));
    EXPECT_EQ(route(2)->lastWayPoint()->name(), "Annecy");
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({2}));
    EXPECT_EQ(checkPoints()->route(), route(2));
    EXPECT_EQ(document.undoManager()->undoActionName(), QStringLiteral("New Route"));

    clickRow(routeTable(), 0);
    clickRow(routeTable(), 1, Qt::ControlModifier);
    createRouteTo(2); // Chambéry
    ASSERT_EQ(routeArray().size(), 7u);
    EXPECT_EQ(route(6)->lastWayPoint()->name(), "Chambéry");
    EXPECT_EQ(selectedRows(routeTable()), QList<int>({6}));
    QSettings().clear();
}
