// The edit in progress of a document window, walked over the kinds of editor the pilot types in (a toolbar field,
// a cell of the waypoint table or of the route table, a field of the log form) by every way in and out: the menu
// bar holding the keys, the window going to the background, Escape, Undo with nothing typed, Save, Close and Quit
// with the edit open, a command with the window's keyboard nowhere, and a refused value left by Return, Tab, a
// click elsewhere or a save. Real keys and clicks, the application's menus.
#include "EditInProgressTest.h"
#include "MyCheckPointTableController.h"
#include "MyCoordinateFormatter.h"
#include "MyDataViewController.h"
#include "MyDocumentController.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyFieldEditor.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyFormTags.h"
#include "MyFormView.h"
#include "MyInputWidget.h"
#include "MyLocalizedString.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyOutlineView.h"
#include "MyOutlineViewController.h"
#include "MyPageView.h"
#include "MyPageViewController.h"
#include "MyRefusalNote.h"
#include "MyRoute.h"
#include "MyRouteTableController.h"
#include "MyScriptedPrompt.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"

#include <QApplication>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <optional>

using namespace shelltest;

namespace {

class EditInProgressTest : public EditInProgressFixture, public testing::WithParamInterface<Kind> {
protected:
    Kind kind() const override { return GetParam(); }

    // Another program's window comes to the front, its field taking the keyboard as a second document window's
    // does, then the pilot comes back.
    void switchAwayAndBack()
    {
        QWidget other;
        auto* field = new QLineEdit(&other);
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_NE(QApplication::activeWindow(), window);
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        QTest::keyClicks(field, QStringLiteral("elsewhere"));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QCoreApplication::processEvents();
    }
};

std::string nameOf(const testing::TestParamInfo<Kind>& info)
{
    return nameOfKind(info.param);
}

} // namespace

// Alt gives the menu bar the keys, a click on another control then takes them: the edit is entered, once.
TEST_P(EditInProgressTest, AClickElsewhereAfterTheMenuBarEntersTheEdit)
{
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));
    const int steps = undoSteps();
    ASSERT_NO_FATAL_FAILURE(giveTheMenuBarTheKeys());
    EXPECT_EQ(edited()->name(), originalName());
    ASSERT_NO_FATAL_FAILURE(clickElsewhere());
    EXPECT_EQ(edited()->name(), QStringLiteral("ALPHA"));
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_FALSE(isOpen());
}

// The program going to the background, with the keyboard in the editor or with the menu bar holding it, leaves
// the edit open with its text; back in front, the keys go to the editor again.
TEST_P(EditInProgressTest, TheEditOutlivesASwitchToAnotherProgram)
{
    for (const bool menuBarHoldsTheKeys : {false, true}) {
        SCOPED_TRACE(menuBarHoldsTheKeys ? "the menu bar held the keys" : "the editor held the keys");
        ASSERT_NO_FATAL_FAILURE(openEdit());
        const QString before = edited()->name();
        type(QStringLiteral("N 45 1"));
        if (menuBarHoldsTheKeys) {
            ASSERT_NO_FATAL_FAILURE(giveTheMenuBarTheKeys());
        }
        ASSERT_NO_FATAL_FAILURE(switchAwayAndBack());
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(typed(), QStringLiteral("N 45 1")) << "the typing is kept";
        EXPECT_EQ(focus(), editor.data()) << "the keys come back to the editor";
        type(QStringLiteral("2"));
        EXPECT_EQ(typed(), QStringLiteral("N 45 12"));
        EXPECT_EQ(edited()->name(), before);
        ASSERT_NO_FATAL_FAILURE(clickElsewhere());
        EXPECT_EQ(edited()->name(), QStringLiteral("N 45 12"));
    }
}

// Escape puts the value back: a field keeps the keyboard and what is typed next goes there; a cell editor closes
// and gives the keyboard to its table.
TEST_P(EditInProgressTest, EscapePutsTheValueBackAndTheKeyboardStaysWithTheControl)
{
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));
    const int steps = undoSteps();
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(edited()->name(), originalName());
    if (isCell()) {
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(focus(), tableOfCell());
    } else {
        ASSERT_EQ(focus(), editor.data());
        EXPECT_EQ(typed(), originalName());
        QTest::keyClick(editor, Qt::Key_End);
        type(QStringLiteral("B"));
        EXPECT_EQ(typed(), originalName() + QLatin1Char('B')) << "the next keys type in the field";
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(edited()->name(), originalName() + QLatin1Char('B'));
        EXPECT_EQ(undoSteps(), steps + 1);
    }
}

// With nothing typed, Undo is the document's: its menu item is enabled under the document's title, and the key
// undoes the document's last step.
TEST_P(EditInProgressTest, UndoWithNothingTypedUndoesTheDocumentsLastStep)
{
    renameByTheDocument(route->wayPointArray()[2], QStringLiteral("Cluses"));
    ASSERT_NO_FATAL_FAILURE(openEdit());

    QMenu* edit = menuBarMenu(window, "menu-edit");
    openFromMenuBar(window, edit);
    QAction* undo = commandItem(edit, "undo");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_NE(undo->text(), MyLocalizedString(QStringLiteral("menu-item-title-undo"))) << "the document's title";
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }));
    giveBackTheActivation(window);
    ASSERT_EQ(focus(), editor.data());

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(route->wayPointArray()[2]->name(), QStringLiteral("A3"));
    EXPECT_EQ(edited()->name(), originalName());
}

// Save with the edit open saves what is typed; Close asks to save it.
TEST_P(EditInProgressTest, SaveAndCloseTakeTheEditInProgress)
{
    QTemporaryDir folder;
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed(prompt);
    prompt.filesToSave = {folder.filePath(QStringLiteral("Edit"))};
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));
    ASSERT_NO_FATAL_FAILURE(chooseFileItem("menu-item-save"));
    EXPECT_EQ(edited()->name(), QStringLiteral("ALPHA"));
    EXPECT_FALSE(document->filePath().isEmpty());
    EXPECT_FALSE(document->isDocumentEdited()) << "saved with the typing";

    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("BRAVO"));
    ASSERT_NO_FATAL_FAILURE(chooseFileItem("menu-item-close"));
    EXPECT_EQ(prompt.saveChangesQuestions.size(), 1) << "the typing is a change to save";
    EXPECT_EQ(edited()->name(), QStringLiteral("BRAVO"));
    EXPECT_TRUE(window->isVisible()) << "the question was cancelled";
}

// Quit chosen in another window of the program, which has the keyboard, takes the edit in progress as Save does:
// the typing is a change, the pilot is asked to save it, and the file holds it.
TEST_P(EditInProgressTest, QuitFromAnotherWindowTakesTheEditInProgress)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quit.ventrel"));
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed(prompt);
    prompt.filesToSave = {path};
    prompt.saveChangesAnswers = {MySaveChangesAnswer::Save};
    bool quit = false;
    delegate->setTerminateHandler([&quit] { quit = true; });
    // The document closes itself once it is saved: it is no longer the test's to delete.
    MyDocumentController& documents = MyDocumentController::shared();
    documents.addDocument(document.get());
    const QMetaObject::Connection closed = QObject::connect(
        &documents, &MyDocumentController::documentRemoved, [this](MyDocumentBase* gone) {
            if (gone == document.get())
                (void)document.release();
        });
    const auto forget = qScopeGuard([&] {
        QObject::disconnect(closed);
        documents.removeDocument(document.get());
    });
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));

    MyDocument other;
    other.showWindows();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.window()));
    QMenu* file = menuBarMenu(other.window(), "menu-file");
    ASSERT_TRUE(chooseFromMenuBar(other.window(), file, menuItem(file, "menu-item-quit")));
    EXPECT_TRUE(quit);
    EXPECT_EQ(prompt.saveChangesQuestions.size(), 1) << "the typing is a change to save";
    QStringList names {"A1", "A2", "A3", "A4"};
    names.replace(int(names.indexOf(originalName())), QStringLiteral("ALPHA"));
    EXPECT_EQ(savedWayPointNames(path), names);
}

// With the window's keyboard nowhere (as a window manager may leave a window it gives back), a command's key still
// reaches the edit in progress: Select All selects what is typed, not the waypoints.
TEST_P(EditInProgressTest, AKeyEquivalentReachesTheEditWhenTheWindowsKeyboardIsNowhere)
{
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));
    const size_t selectedWayPoints = map()->flightDataLayer()->selectedWayPointArray().size();
    editor->clearFocus();
    ASSERT_EQ(window->focusWidget(), nullptr);
    ASSERT_TRUE(isOpen());
    ASSERT_EQ(selectedText(), QString());
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedText(), QStringLiteral("ALPHA"));
    EXPECT_EQ(map()->flightDataLayer()->selectedWayPointArray().size(), selectedWayPoints);
    if (isCell()) {
        EXPECT_EQ(tableOfCell()->selectionModel()->selectedRows().size(), 1);
    }
}

// A document closed with an edit open (its window asked nothing, or the program is quitting) enters nothing into
// it as its window goes away.
TEST_P(EditInProgressTest, ADocumentGoingAwayEntersNothing)
{
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));
    const std::shared_ptr<MyFlightData> flightData = document->flightData();
    document.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(edited()->name(), originalName());
}

// The document goes with an edit open: the window, the editor with it, goes while the document is whole, since its
// views read it to the last (a cell editor still open asks its table, and so the document, for the cell's place).
TEST_P(EditInProgressTest, TheWindowGoesWhileItsDocumentIsWhole)
{
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));
    const std::shared_ptr<MyFlightData> flightData = document->flightData();
    const QPointer<MyDocumentBase> going = document.get();
    std::optional<bool> wholeAsTheEditorWent;
    QObject::connect(editor, &QObject::destroyed, [&] {
        const auto* whole = qobject_cast<const MyDocument*>(going.data());
        wholeAsTheEditorWent = whole && whole->flightData() == flightData;
    });
    document.reset();
    ASSERT_TRUE(wholeAsTheEditorWent.has_value()) << "the editor went with its window";
    EXPECT_TRUE(*wholeAsTheEditorWent) << "the editor went with a document already half destroyed";
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, EditInProgressTest,
                         testing::Values(Kind::ToolbarField, Kind::WayPointCell, Kind::RouteCell, Kind::LogFormField),
                         nameOf);

namespace {

// The editors whose values may be refused: the coordinates.
using RefusedValueTest = EditInProgressTest;

enum class WayOut { Return, Tab, ClickElsewhere, Save };

} // namespace

// A latitude that is no angle is told with a beep and a note next to the editor, whichever way the pilot leaves
// it. After Return it stays to be corrected; on any other way out the waypoint's value comes back.
TEST_P(RefusedValueTest, ARefusedValueIsToldOnEveryWayOut)
{
    const QString refused = QStringLiteral("N 95 00 00");
    const QString message = MyLocalizedString(QStringLiteral("toolbar-field-refused-latitude"));
    QTemporaryDir folder;
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed(prompt);
    prompt.filesToSave = {folder.filePath(QStringLiteral("Refused"))};
    for (const WayOut way : {WayOut::Return, WayOut::Tab, WayOut::ClickElsewhere, WayOut::Save}) {
        SCOPED_TRACE(int(way));
        const double latitude = edited()->latitude();
        const QString shown = MyLatitudeFormatter().stringForObjectValue(latitude);
        ASSERT_NO_FATAL_FAILURE(openEdit(1));
        type(refused);
        const int steps = undoSteps();
        BeepCounter beeps;
        switch (way) {
        case WayOut::Return:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case WayOut::Tab:
            QTest::keyClick(editor, Qt::Key_Tab);
            break;
        case WayOut::ClickElsewhere:
            ASSERT_NO_FATAL_FAILURE(clickElsewhere());
            break;
        case WayOut::Save:
            ASSERT_NO_FATAL_FAILURE(chooseFileItem("menu-item-save"));
            break;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(beeps.beeps, 1);
        EXPECT_EQ(MyRefusalNote::shownText(window), message);
        EXPECT_EQ(edited()->latitude(), latitude);
        EXPECT_EQ(undoSteps(), steps);
        if (way == WayOut::Return) {
            EXPECT_TRUE(isOpen());
            EXPECT_EQ(focus(), editor.data());
            EXPECT_EQ(typed(), refused) << "kept to be corrected";
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("N 45 30 00"));
            EXPECT_EQ(MyRefusalNote::shownText(window), QString()) << "the next key takes the note away";
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_NEAR(edited()->latitude(), radians(45.5), 1e-9);
            continue;
        }
        if (kind() == Kind::ToolbarField)
            EXPECT_EQ(typed(), shown) << "the waypoint's value again";
        else
            EXPECT_FALSE(editor && editor->isVisible() && typed() == refused) << "the refused text is gone";
        QTest::keyClick(focus() ? focus() : window, Qt::Key_Escape);
    }
}

INSTANTIATE_TEST_SUITE_P(Coordinates, RefusedValueTest, testing::Values(Kind::ToolbarField, Kind::WayPointCell),
                         nameOf);
