// While a text is being typed (the toolbar's fields, a table's cell editor, a log form field), the Edit menu's
// commands act on that text and nothing on the route, and a menu opened in the middle of the typing and closed
// with Escape gives the keyboard back to it with its text. Driven with real clicks and keys on the application's
// own menu bar.
#include "MenuBarChoice.h"
#include "RouteOnMapTest.h"
#include "MyDataViewController.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyFieldEditor.h"
#include "MyFlightData.h"
#include "MyFormTags.h"
#include "MyFormView.h"
#include "MyInputWidget.h"
#include "MyLocalizedString.h"
#include "MyMapDatabase.h"
#include "MyMapEntry.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyOutlineView.h"
#include "MyOutlineViewController.h"
#include "MyOutlineViewModel.h"
#include "MyPageView.h"
#include "MyPageViewController.h"
#include "MyRoute.h"
#include "MyRouteTableController.h"
#include "MyCheckPointTableController.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

class TextEditingCommandsTest : public RouteOnMapTest {
protected:
    void SetUp() override
    {
        RouteOnMapTest::SetUp();
        edit = menuBarMenu(window, "menu-edit");
        ASSERT_TRUE(edit);
    }

    QLineEdit* nameField() const { return document->toolbar()->nameTextField(); }

    // The second waypoint selected on the map, and a click in the toolbar's field that shows its name.
    void typeInNameField()
    {
        map()->gotoWayPoint(route->wayPointArray()[1], true);
        contents->validateToolbarItems();
        ASSERT_TRUE(nameField()->isEnabled());
        ASSERT_EQ(nameField()->text(), QStringLiteral("A2"));
        QTest::mouseClick(nameField(), Qt::LeftButton, {}, nameField()->rect().center());
        ASSERT_EQ(focus(), nameField());
    }

    // Opens the menu from the bar, as the user does, and answers whether the item with this command is enabled.
    bool openAndLook(QMenu* menu, const QByteArray& command)
    {
        openFromMenuBar(window, menu);
        QAction* item = commandItem(menu, command);
        return item && item->isEnabled();
    }
    void escape(QMenu* menu)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }
    // Opens each menu from the bar in the middle of an edit and closes it with Escape: nothing is entered and the
    // keyboard is back in the editor each time.
    void openAndEscapeEach(std::initializer_list<const char*> menuKeys, QWidget* editor)
    {
        for (const char* menuKey : menuKeys) {
            SCOPED_TRACE(menuKey);
            QMenu* menu = menuBarMenu(window, menuKey);
            openFromMenuBar(window, menu);
            EXPECT_EQ(wayPointNames()[1], QStringLiteral("A2")) << "nothing entered by a menu opening";
            escape(menu);
            QCoreApplication::processEvents();
            ASSERT_EQ(focus(), editor) << "the edit is still open with the keyboard";
        }
    }
    // The menus walked from the keyboard while an edit is open: Alt and a menu's letter opens that menu, Escape
    // closes it; Alt alone gives the menu bar the keys, Escape takes them back. Each time the keyboard is back in
    // the editor, which is still open.
    void walkTheMenusFromTheKeyboard(QWidget* editor)
    {
        QMenuBar* bar = window->menuBar();
        for (const auto& [key, menuKey] : {std::pair {Qt::Key_E, "menu-edit"}, std::pair {Qt::Key_V, "menu-view"}}) {
            SCOPED_TRACE(menuKey);
            QMenu* menu = menuBarMenu(window, menuKey);
            QTest::keyClick(editor, key, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
            QCoreApplication::processEvents();
            escape(menu);
            QCoreApplication::processEvents();
            ASSERT_EQ(focus(), editor);
        }
        QTest::keyPress(editor, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(editor, Qt::Key_Alt, Qt::NoModifier);
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->hasFocus(); }));
        QTest::keyClick(bar, Qt::Key_Escape);
        ASSERT_EQ(focus(), editor);
        EXPECT_EQ(wayPointNames()[1], QStringLiteral("A2")) << "nothing entered by the menus";
    }
    bool chooseEditItem(const QByteArray& command)
    {
        return chooseFromMenuBar(window, edit, commandItem(edit, command));
    }

    QMenu* edit = nullptr;
};

} // namespace

// Edit > Delete in the toolbar's Name field deletes its selected text, not the selected waypoint, and is grey with
// nothing selected; Undo acts on the typing under its own plain title.
TEST_F(TextEditingCommandsTest, TheEditMenuActsOnTheToolbarFieldBeingTypedIn)
{
    ASSERT_NO_FATAL_FAILURE(typeInNameField());
    const int steps = undoSteps();
    QTest::keyClick(nameField(), Qt::Key_End);
    EXPECT_FALSE(openAndLook(edit, "deleteSelection")) << "nothing selected";
    escape(edit);
    EXPECT_EQ(wayPointNames().size(), 4);

    QTest::keyClick(nameField(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(chooseEditItem("deleteSelection"));
    EXPECT_EQ(nameField()->text(), QStringLiteral("A"));
    EXPECT_EQ(wayPointNames(), QStringList({"A1", "A2", "A3", "A4"}));

    QTest::keyClicks(nameField(), QStringLiteral("LPHA"));
    EXPECT_TRUE(openAndLook(edit, "undo"));
    EXPECT_EQ(commandItem(edit, "undo")->text(), MyLocalizedString(QStringLiteral("menu-item-title-undo")))
        << "no route action's name over typing";
    escape(edit);
    EXPECT_TRUE(chooseEditItem("undo"));
    EXPECT_NE(nameField()->text(), QStringLiteral("ALPHA")) << "the typing is undone";
    EXPECT_EQ(wayPointNames(), QStringList({"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(undoSteps(), steps) << "no route edit while typing";
}

// A menu opened in the middle of the typing and closed with Escape, with the mouse or from the keyboard, leaves the
// keyboard in the field with its text: what is typed next goes on from there. Once entered, the edit is no longer
// the field's to undo.
TEST_F(TextEditingCommandsTest, TypingGoesOnAfterAMenuClosedWithEscape)
{
    ASSERT_NO_FATAL_FAILURE(typeInNameField());
    QTest::keyClick(nameField(), Qt::Key_End);
    QTest::keyClicks(nameField(), QStringLiteral("B"));
    for (const char* menuKey : {"menu-edit", "menu-view", "menu-route"}) {
        SCOPED_TRACE(menuKey);
        QMenu* menu = menuBarMenu(window, menuKey);
        openFromMenuBar(window, menu);
        escape(menu);
        QCoreApplication::processEvents();
        EXPECT_EQ(focus(), nameField());
    }
    QTest::keyClicks(focus() ? focus() : window, QStringLiteral("JK"));
    ASSERT_NO_FATAL_FAILURE(walkTheMenusFromTheKeyboard(nameField()));
    QTest::keyClicks(nameField(), QStringLiteral("L"));
    EXPECT_EQ(nameField()->text(), QStringLiteral("A2BJKL"));

    // Entered with Return, the name is the waypoint's; a new edit of the field has no typing to undo, so Undo is
    // the document's: it undoes the rename, under the rename's title, never bringing back an old typing.
    QTest::keyClick(nameField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(wayPointNames()[1], QStringLiteral("A2BJKL"));
    QTest::mouseClick(nameField(), Qt::LeftButton, {}, nameField()->rect().center());
    ASSERT_EQ(focus(), nameField());
    EXPECT_TRUE(openAndLook(edit, "undo"));
    EXPECT_NE(commandItem(edit, "undo")->text(), MyLocalizedString(QStringLiteral("menu-item-title-undo")))
        << "the document's step, under its title";
    escape(edit);
    QTest::keyClick(nameField(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(wayPointNames()[1], QStringLiteral("A2"));
    EXPECT_EQ(nameField()->text(), QStringLiteral("A2"));
}

// A waypoint's name being typed in the route data's table: the View menu opened and closed with Escape leaves
// the cell editor open with its text and the keyboard, and the typing goes on there until Return enters it.
TEST_F(TextEditingCommandsTest, ACellEditorStaysOpenUnderTheMenus)
{
    QLineEdit* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWayPointCell(0, editor));
    QTest::keyClicks(editor, QStringLiteral("Clu"));
    const int steps = undoSteps();
    ASSERT_NO_FATAL_FAILURE(openAndEscapeEach({"menu-view", "menu-edit", "menu-route"}, editor));
    ASSERT_NO_FATAL_FAILURE(walkTheMenusFromTheKeyboard(editor));
    QTest::keyClicks(editor, QStringLiteral("ses"));
    EXPECT_EQ(editor->text(), QStringLiteral("Cluses"));
    EXPECT_EQ(undoSteps(), steps);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(wayPointNames(), QStringList({"A1", "Cluses", "A3", "A4"}));
}

// A log form field being typed in: the Edit menu opened and closed with Escape enters nothing and leaves the edit
// open with the keyboard; Edit > Delete deletes its selected letters, and Return enters what is left.
TEST_F(TextEditingCommandsTest, ALogFormFieldKeepsItsEditUnderTheMenus)
{
    MyFormView* formView = nullptr;
    MyFieldEditor* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(openLogFormName(formView, editor));
    MyInputWidget* field = formView->editedWidget();
    QTest::keyClicks(editor, QStringLiteral("ALPHA"));
    const int steps = undoSteps();
    ASSERT_NO_FATAL_FAILURE(openAndEscapeEach({"menu-edit", "menu-view", "menu-log"}, editor));
    ASSERT_NO_FATAL_FAILURE(walkTheMenusFromTheKeyboard(editor));
    ASSERT_EQ(formView->editedWidget(), field) << "the edit is still open";
    EXPECT_FALSE(openAndLook(edit, "deleteSelection")) << "nothing selected";
    escape(edit);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(chooseEditItem("deleteSelection"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("ALP"));
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(wayPointNames()[1], QStringLiteral("A2"));
    ASSERT_EQ(focus(), editor);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(wayPointNames()[1], QStringLiteral("ALP"));
}
