// The edit in progress of a document window, walked over the three kinds of editor the pilot types in (a toolbar
// field, a cell of the waypoint table, a field of the log form) by every way in and out: the menu bar holding the
// keys, the window going to the background, Escape, Undo with nothing typed, Save and Close with the edit open, and
// a refused value left by Return, Tab, a click elsewhere or a save. Real keys and clicks, the application's menus.
#include "MenuBarChoice.h"
#include "RouteOnMapTest.h"
#include "MyCheckPointTableController.h"
#include "MyCoordinateFormatter.h"
#include "MyDataViewController.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyFieldEditor.h"
#include "MyFlightData.h"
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
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MyRouteTableController.h"
#include "MyScriptedPrompt.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

enum class Kind { ToolbarField, TableCell, LogFormField };

std::string nameOf(const testing::TestParamInfo<Kind>& info)
{
    switch (info.param) {
    case Kind::ToolbarField:
        return "ToolbarField";
    case Kind::TableCell:
        return "TableCell";
    case Kind::LogFormField:
        return "LogFormField";
    }
    return "";
}

// Qt's complaints about an editor closed twice, or committed once gone.
class QtEditorWarnings {
public:
    QtEditorWarnings() { _previous = qInstallMessageHandler(&QtEditorWarnings::handle); }
    ~QtEditorWarnings() { qInstallMessageHandler(_previous); }
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QStringLiteral("does not belong to this view")))
            messages() << message;
        if (_previous)
            _previous(type, context, message);
    }
    static inline QtMessageHandler _previous = nullptr;
};

class EditInProgressTest : public RouteOnMapTest, public testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        QtEditorWarnings::messages().clear();
        RouteOnMapTest::SetUp();
    }
    void TearDown() override
    {
        EXPECT_EQ(QtEditorWarnings::messages(), QStringList());
        RouteOnMapTest::TearDown();
    }

    Kind kind() const { return GetParam(); }
    std::shared_ptr<MyWayPoint> edited() const { return route->wayPointArray()[1]; }
    QString typed() const
    {
        if (auto* field = qobject_cast<QLineEdit*>(editor.data()))
            return field->text();
        if (auto* view = qobject_cast<QTextEdit*>(editor.data()))
            return view->toPlainText();
        return QString();
    }
    // Whether the editor is still open on the second waypoint's value.
    bool isOpen() const
    {
        switch (kind()) {
        case Kind::ToolbarField:
            return true;
        case Kind::TableCell:
            return editor && editor->isVisible();
        case Kind::LogFormField:
            return formView && formView->editedWidget() != nullptr;
        }
        return false;
    }

    // An edit of the second waypoint's name (column 0) or latitude (column 1), everything in it selected and the
    // keyboard in it, nothing typed yet.
    void openEdit(int column = 0)
    {
        switch (kind()) {
        case Kind::ToolbarField: {
            map()->gotoWayPoint(edited(), true);
            contents->validateToolbarItems();
            QLineEdit* field = column == 0 ? document->toolbar()->nameTextField()
                                           : document->toolbar()->latitudeTextField();
            QTest::mouseClick(field, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            editor = field;
            break;
        }
        case Kind::TableCell: {
            QLineEdit* cell = nullptr;
            ASSERT_NO_FATAL_FAILURE(openWayPointCell(column, cell));
            editor = cell;
            break;
        }
        case Kind::LogFormField: {
            MyFieldEditor* fieldEditor = nullptr;
            ASSERT_NO_FATAL_FAILURE(openLogFormName(formView, fieldEditor));
            editor = fieldEditor;
            break;
        }
        }
    }
    void type(const QString& text) { QTest::keyClicks(editor, text); }

    // A click on another control of the window: the source list's row already selected, so the pane stays.
    void clickElsewhere()
    {
        MyOutlineView* outline = contents->outlineView();
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualRect(outline->currentIndex()).center());
        ASSERT_TRUE(QTest::qWaitFor([outline] { return outline->hasFocus(); }));
    }
    // Alt pressed and released alone: the menu bar holds the keys, for the user to walk the menus.
    void giveTheMenuBarTheKeys()
    {
        QMenuBar* bar = window->menuBar();
        QTest::keyPress(focus(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(focus(), Qt::Key_Alt, Qt::NoModifier);
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->hasFocus(); }));
    }
    // Another program's window comes to the front, then the pilot comes back.
    void switchAwayAndBack()
    {
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_NE(QApplication::activeWindow(), window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QCoreApplication::processEvents();
    }
    void chooseFileItem(const char* titleKey)
    {
        QMenu* file = menuBarMenu(window, "menu-file");
        ASSERT_TRUE(chooseFromMenuBar(window, file, menuItem(file, titleKey)));
    }

    QPointer<QWidget> editor;
    MyFormView* formView = nullptr;
    QtEditorWarnings warnings;
};

} // namespace

// Alt gives the menu bar the keys, a click on another control then takes them: the edit is entered, once.
TEST_P(EditInProgressTest, AClickElsewhereAfterTheMenuBarEntersTheEdit)
{
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));
    const int steps = undoSteps();
    ASSERT_NO_FATAL_FAILURE(giveTheMenuBarTheKeys());
    EXPECT_EQ(edited()->name(), QStringLiteral("A2"));
    ASSERT_NO_FATAL_FAILURE(clickElsewhere());
    EXPECT_EQ(edited()->name(), QStringLiteral("ALPHA"));
    EXPECT_EQ(undoSteps(), steps + 1);
    if (kind() != Kind::ToolbarField)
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
        if (menuBarHoldsTheKeys)
            ASSERT_NO_FATAL_FAILURE(giveTheMenuBarTheKeys());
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
    EXPECT_EQ(edited()->name(), QStringLiteral("A2"));
    if (kind() == Kind::TableCell) {
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(focus(), wayPointTable());
    } else {
        ASSERT_EQ(focus(), editor.data());
        EXPECT_EQ(typed(), QStringLiteral("A2"));
        QTest::keyClick(editor, Qt::Key_End);
        type(QStringLiteral("B"));
        EXPECT_EQ(typed(), QStringLiteral("A2B")) << "the next keys type in the field";
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(edited()->name(), QStringLiteral("A2B"));
        EXPECT_EQ(undoSteps(), steps + 1);
    }
}

// With nothing typed, Undo is the document's: its menu item is enabled under the document's title, and the key
// undoes the document's last step.
TEST_P(EditInProgressTest, UndoWithNothingTypedUndoesTheDocumentsLastStep)
{
    auto rename = std::make_shared<MyRenameWayPointJob>();
    rename->setActionKey(QStringLiteral("action-name-rename-waypoint"));
    rename->setWayPoint(route->wayPointArray()[2]);
    rename->setNewName(QStringLiteral("Cluses"));
    document->runJob(rename);
    QCoreApplication::processEvents(); // the step closes, as after any event of the user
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
    EXPECT_EQ(edited()->name(), QStringLiteral("A2"));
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

// A document closed with an edit open (its window asked nothing, or the program is quitting) enters nothing into
// it as its window goes away.
TEST_P(EditInProgressTest, ADocumentGoingAwayEntersNothing)
{
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));
    const std::shared_ptr<MyFlightData> flightData = document->flightData();
    document.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(edited()->name(), QStringLiteral("A2"));
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, EditInProgressTest,
                         testing::Values(Kind::ToolbarField, Kind::TableCell, Kind::LogFormField), nameOf);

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

INSTANTIATE_TEST_SUITE_P(Coordinates, RefusedValueTest, testing::Values(Kind::ToolbarField, Kind::TableCell),
                         nameOf);
