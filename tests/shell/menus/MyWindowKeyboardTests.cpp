// A document window driven from the keyboard alone, as a pilot without a mouse goes round it: Tab from control to
// control, coordinates typed on the numeric keypad, and the dialog of a menu command.
#include "MenuBarChoice.h"
#include "MyDocument.h"
#include "MyLocalizedString.h"
#include "MyToolbar.h"
#include "MyWayPoint.h"
#include "RouteOnMapTest.h"

#include <QFileDialog>
#include <QSettings>
#include <QTimer>

#include <algorithm>

using namespace shelltest;

namespace {

class WindowKeyboardTest : public RouteOnMapTest {
protected:
    void TearDown() override
    {
        RouteOnMapTest::TearDown();
        QSettings().clear();
    }

    // Tab, or Shift+Tab, pressed where the keyboard is.
    void pressTab(bool backwards = false)
    {
        QWidget* holder = focus();
        ASSERT_TRUE(holder);
        if (backwards)
            QTest::keyClick(holder, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(holder, Qt::Key_Tab);
    }

    // The widgets that take the keyboard at each Tab (or Shift+Tab) from where it is, until it comes back there or
    // has gone round more than the window's controls.
    QList<QWidget*> tabRound(bool backwards = false)
    {
        QWidget* start = focus();
        QList<QWidget*> reached;
        for (int press = 0; press < 40; ++press) {
            pressTab(backwards);
            reached << focus();
            if (focus() == start)
                break;
        }
        return reached;
    }

    static bool hasOpenCell(QTableView* table)
    {
        const QList<QLineEdit*> editors = table->viewport()->findChildren<QLineEdit*>();
        return std::any_of(editors.begin(), editors.end(), [](const QLineEdit* editor) { return editor->isVisible(); });
    }
};

// With no cell being edited, Tab and Shift+Tab go from a table of the route data pane to the window's next
// control, so that the keyboard reaches the other table and comes back round; in a cell being edited, Tab ends
// the edit and opens the next cell of the same row.
TEST_F(WindowKeyboardTest, TabLeavesATableWithNoCellEditedAndGoesToTheNextCellOfAnEditedOne)
{
    ASSERT_NO_FATAL_FAILURE(showRouteData());
    clickRow(routeTable(), 0);
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
        for (QTableView* table : {routeTable(), wayPointTable()}) {
            SCOPED_TRACE(table == routeTable() ? "from the routes" : "from the waypoints");
            clickRow(table, 0);
            ASSERT_EQ(focus(), table);
            ASSERT_NO_FATAL_FAILURE(pressTab(backwards));
            EXPECT_NE(focus(), table) << "the keyboard leaves the table";
            EXPECT_FALSE(hasOpenCell(table)) << "no cell is opened";
            clickRow(table, 0);
            const QList<QWidget*> round = tabRound(backwards);
            EXPECT_TRUE(round.contains(table == routeTable() ? wayPointTable() : routeTable()))
                << "the other table is reached";
            EXPECT_EQ(round.isEmpty() ? nullptr : round.last(), table) << "the keyboard comes back round";
        }
    }

    QLineEdit* cell = nullptr;
    ASSERT_NO_FATAL_FAILURE(editCell(wayPointTable(), 1, MyCheckPointTableController::NameColumn, cell));
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cell, QStringLiteral("Col"));
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(wayPointNames().at(1), "Col");
    auto* next = qobject_cast<QLineEdit*>(focus());
    ASSERT_TRUE(next) << "the next cell is opened";
    EXPECT_EQ(wayPointTable()->currentIndex().row(), 1);
    EXPECT_EQ(wayPointTable()->currentIndex().column(), int(MyCheckPointTableController::LatitudeColumn));
    QTest::keyClick(next, Qt::Key_Escape);
}

// Going round the window with Tab and Shift+Tab, in and out of the map, leaves the map where the pilot put it.
TEST_F(WindowKeyboardTest, TabIntoAndOutOfTheMapKeepsItsPlace)
{
    MyMapViewV2* view = map()->mapView();
    map()->scrollToLatitude(radians(45.0), radians(6.5));
    const QRectF place = view->visibleRect();
    ASSERT_LT(place.width(), view->bounds().width()) << "the map is larger than the window";
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
        ASSERT_EQ(focus(), view);
        for (int press = 0; press < 40; ++press) {
            ASSERT_NO_FATAL_FAILURE(pressTab(backwards));
            const QPointF centre = view->visibleRect().center();
            EXPECT_EQ(view->visibleRect(), place)
                << "after " << press + 1 << " presses the centre moved from (" << place.center().x() << ", "
                << place.center().y() << ") to (" << centre.x() << ", " << centre.y() << ")";
            if (focus() == view)
                break;
        }
        EXPECT_EQ(focus(), view) << "the keyboard comes back to the map";
    }
}

// Latitudes and longitudes have no digit grouping: "." and "," both separate the seconds' decimals, in any
// language, whether typed on the numeric keypad (which types "." in French too) or on the main keys. The toolbar's
// coordinate fields and the waypoint table's cells read them alike.
TEST_F(WindowKeyboardTest, CoordinatesTakeAPointOrACommaForTheirDecimals)
{
    const struct {
        bool inCell; // else in the toolbar
        bool isLongitude;
        Qt::Key separator;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        // The toolbar's fields over the map first: the cells show the route data pane.
        {false, false, Qt::Key_Period, Qt::KeypadModifier},
        {false, true, Qt::Key_Period, Qt::KeypadModifier},
        {false, false, Qt::Key_Comma, Qt::NoModifier},
        {false, true, Qt::Key_Comma, Qt::NoModifier},
        {true, false, Qt::Key_Period, Qt::KeypadModifier},
        {true, true, Qt::Key_Period, Qt::KeypadModifier},
        {true, false, Qt::Key_Comma, Qt::NoModifier},
        {true, true, Qt::Key_Comma, Qt::NoModifier},
    };
    const std::shared_ptr<MyWayPoint> wayPoint = route->wayPointArray().at(1);
    int minutes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.inCell ? "cell" : "toolbar")
                                        << (c.isLongitude ? " longitude" : " latitude") << " with "
                                        << (c.separator == Qt::Key_Period ? "\".\"" : "\",\"")
                                        << (c.modifiers ? " of the keypad" : ""));
        QLineEdit* editor = nullptr;
        if (c.inCell) {
            ASSERT_NO_FATAL_FAILURE(openWayPointCell(c.isLongitude ? MyCheckPointTableController::LongitudeColumn
                                                                   : MyCheckPointTableController::LatitudeColumn,
                                                     editor));
        } else {
            map()->gotoWayPoint(wayPoint, true);
            contents->validateToolbarItems();
            MyToolbar* toolbar = document->toolbar();
            editor = c.isLongitude ? toolbar->longitudeTextField() : toolbar->latitudeTextField();
            QTest::mouseClick(editor, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->hasFocus(); }));
        }
        // Each case moves the waypoint somewhere new, so that a refused text shows as the place it did not take.
        minutes += 7;
        const int degrees = c.isLongitude ? 6 : 45;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("%1 %2 %3 12")
                                     .arg(QLatin1String(c.isLongitude ? "E" : "N"))
                                     .arg(degrees, c.isLongitude ? 3 : 2, 10, QLatin1Char('0'))
                                     .arg(minutes, 2, 10, QLatin1Char('0')));
        QTest::keyClick(editor, c.separator, c.modifiers);
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Return);
        const double expected = radians(degrees + minutes / 60.0 + 12.5 / 3600.0);
        EXPECT_NEAR(c.isLongitude ? wayPoint->longitude() : wayPoint->latitude(), expected, 1e-9);
        if (c.inCell && hasOpenCell(wayPointTable())) {
            ADD_FAILURE() << "the cell did not take the text";
            QTest::keyClick(focus(), Qt::Key_Escape);
        }
    }
}

// File > Export to KML… asks for its file under a title of its own, not as a Save As.
TEST_F(WindowKeyboardTest, ExportToKmlAsksForItsFileUnderItsOwnTitle)
{
    QMenu* file = menuBarMenu(window, "menu-file");
    ASSERT_TRUE(file);
    QString title;
    bool shown = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            title = dialog->windowTitle();
            dialog->reject();
        }
    });
    answer.start(20);
    EXPECT_TRUE(chooseFromMenuBar(window, file, commandItem(file, "actionShowExportToKMLPanel")));
    answer.stop();
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, MyLocalizedString(QStringLiteral("save-panel-title-export-to-KML")));
    EXPECT_NE(title, QStringLiteral("save-panel-title-export-to-KML")) << "the title is in the string table";
}

} // namespace
