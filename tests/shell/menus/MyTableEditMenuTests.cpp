#include "RouteDataPaneTest.h"
#include "MyAppDelegate.h"
#include "MyCheckPointTableController.h"
#include "MyDataViewController.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyNewRouteWindowController.h"
#include "MyFlightData.h"
#include "MyLocalizedString.h"
#include "MyRefusalNote.h"
#include "MyOutlineView.h"
#include "MyOutlineViewController.h"
#include "MyOutlineViewModel.h"
#include "MyRouteTableController.h"
#include "MyUndoManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <functional>

using namespace shelltest;

namespace {

// A document window showing its route data pane, driven through the menu bar: Edit > Delete and Edit > Undo while
// the waypoint table has the keyboard.
class TableEditMenuTest : public RouteDataPaneTest {
protected:
    void TearDown() override
    {
        RouteDataPaneTest::TearDown();
        QSettings().clear();
    }

    QStringList wayPointNames(size_t routeIndex)
    {
        QStringList names;
        for (const auto& wayPoint : document->flightData()->routeArray()[routeIndex]->wayPointArray())
            names << wayPoint->name();
        return names;
    }
    int undoStep() { return document->undoManager()->stack()->index(); }
};

} // namespace

// The selected waypoint goes in one undo step, which Edit > Undo takes back; the table keeps the keyboard. A
// deletion that would leave a single waypoint is not offered.
TEST_F(TableEditMenuTest, EditDeleteFromTheMenuBarDeletesTheSelectedWaypointInOneStep)
{
    clickRow(routeTable(), 0);
    clickRow(wayPointTable(), 1);
    const int step = undoStep();
    EXPECT_TRUE(chooseEditItem("deleteSelection"));
    EXPECT_EQ(wayPointNames(0), QStringList({"A1", "A3", "A4"}));
    EXPECT_EQ(undoStep(), step + 1);
    EXPECT_EQ(QApplication::focusWidget(), wayPointTable());
    QCoreApplication::processEvents();
    EXPECT_TRUE(chooseEditItem("undo"));
    EXPECT_EQ(wayPointNames(0), QStringList({"A1", "A2", "A3", "A4"}));

    clickRow(routeTable(), 1);
    clickRow(wayPointTable(), 0);
    EXPECT_FALSE(chooseEditItem("deleteSelection"));
    EXPECT_EQ(wayPointNames(1), QStringList({"B1", "B2"}));
}

// Edit > Delete while a waypoint's name is being edited acts on the text being typed, as the field editor does:
// grey with nothing selected, then it deletes just the selected letters; the row, the route and the undo steps
// stay as they were, the editor keeps the keyboard, and Return enters what is left.
TEST_F(TableEditMenuTest, EditDeleteWhileANameIsBeingEditedDeletesTheSelectedText)
{
    clickRow(routeTable(), 0);
    clickRow(wayPointTable(), 1);
    QTest::keyClick(wayPointTable(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("Cluses"));
    const int step = undoStep();
    EXPECT_FALSE(chooseEditItem("deleteSelection")) << "nothing selected";
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(chooseEditItem("deleteSelection"));
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->text(), QStringLiteral("Clus"));
    EXPECT_EQ(wayPointNames(0), QStringList({"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(undoStep(), step);
    ASSERT_EQ(QApplication::focusWidget(), editor);

    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(wayPointNames(0), QStringList({"A1", "Clus", "A3", "A4"}));
    EXPECT_EQ(undoStep(), step + 1);
}

// The menu bar holding the keyboard (Alt pressed alone, to walk the menus with the keys); another window that takes
// the keyboard for a while (a second document's window, the new-route sheet) leaves this window's memory of it
// alone: Edit > Delete then still deletes the waypoint selected in the waypoint table, not the route of the route
// table.
TEST_F(TableEditMenuTest, EditDeleteAfterAnotherWindowTookTheKeyboardDeletesTheWaypoint)
{
    MyDocument otherDocument;
    const struct {
        const char* name;
        std::function<QWidget*()> open; // shows the other window; answers it
        std::function<void(QWidget*)> close;
    } interruptions[] = {
        {"another document window",
         [&otherDocument] {
             otherDocument.showWindows();
             return static_cast<QWidget*>(otherDocument.window());
         },
         [](QWidget*) {}},
        {"the new-route sheet",
         [this] {
             QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
             return static_cast<QWidget*>(contents->newRouteWindowController()->window());
         },
         [](QWidget* sheet) {
             QTest::keyClick(sheet, Qt::Key_Escape);
             EXPECT_TRUE(QTest::qWaitFor([sheet] { return !sheet->isVisible(); }));
         }},
    };
    for (const auto& interruption : interruptions) {
        SCOPED_TRACE(interruption.name);
        clickRow(routeTable(), 0);
        clickRow(wayPointTable(), 1);
        ASSERT_EQ(QApplication::focusWidget(), wayPointTable());
        // Alt pressed and released alone: the menu bar takes the keyboard, for walking the menus with the keys.
        QTest::keyPress(wayPointTable(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(wayPointTable(), Qt::Key_Alt, Qt::NoModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->menuBar()->hasFocus(); }));

        // The window manager gives the other window the keyboard, then gives it back.
        QWidget* other = interruption.open();
        ASSERT_TRUE(QTest::qWaitFor([other] { return other->isVisible(); }));
        QApplication::setActiveWindow(other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(other));
        ASSERT_TRUE(QTest::qWaitFor([other] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == other;
        }));
        interruption.close(other);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(window->menuBar()->hasFocus());

        const int step = undoStep();
        EXPECT_TRUE(chooseEditItem("deleteSelection"));
        EXPECT_EQ(document->flightData()->routeArray().size(), 2u);
        EXPECT_EQ(wayPointNames(0), QStringList({"A1", "A3", "A4"}));
        EXPECT_EQ(undoStep(), step + 1);
        document->undoManager()->stack()->undo();
        ASSERT_EQ(wayPointNames(0), QStringList({"A1", "A2", "A3", "A4"}));
    }
}

// A coordinate that is no angle is refused, and the user is told so next to the cell: the waypoint stays where
// it was, no undo step is added, and the editor stays open with the text to be corrected.
TEST_F(TableEditMenuTest, ARefusedCoordinateIsSaidNextToItsCell)
{
    clickRow(routeTable(), 0);
    clickRow(wayPointTable(), 1, {}, 1);
    const double latitude = document->flightData()->routeArray()[0]->wayPointArray()[1]->latitude();
    QTest::keyClick(wayPointTable(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("N 95 00 00"));
    const int step = undoStep();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(MyRefusalNote::shownText(wayPointTable()), MyLocalizedString(QStringLiteral("toolbar-field-refused-latitude")));
    EXPECT_EQ(document->flightData()->routeArray()[0]->wayPointArray()[1]->latitude(), latitude);
    EXPECT_EQ(undoStep(), step);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("N 95 00 00"));
    QTest::keyClick(editor, Qt::Key_Escape);
}
