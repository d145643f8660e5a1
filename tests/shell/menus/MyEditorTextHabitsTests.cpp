// Two habits of the text being typed, walked over every kind of editor (a toolbar field, a cell of either table, a
// field of the log form): Undo that takes the typing back to the value ends the text's own history, so Undo and
// Redo are the document's from there; and the menu bar taking the keys (Alt with a menu's letter, or Alt alone)
// leaves the selection as it was, so Cut, Copy and Delete chosen with the keys act on it.
#include "EditInProgressTest.h"

#include <QClipboard>
#include <QKeySequence>
#include <QUndoStack>

using namespace shelltest;

namespace {

// How the pilot chooses Undo and Redo.
enum class By { Menu, Keys };

// After the text's Undo: Redo at once, or the document's Undo first.
enum class Sequence { RedoAtOnce, DocumentUndoThenRedo };

struct HistoryCase {
    Kind kind;
    Sequence sequence;
    By by;
};

void PrintTo(const HistoryCase& c, std::ostream* out)
{
    *out << nameOfKind(c.kind) << (c.sequence == Sequence::RedoAtOnce ? " redo at once" : " document undo then redo")
         << (c.by == By::Menu ? " by the menu" : " by the keys");
}

std::vector<HistoryCase> everyHistoryCase()
{
    std::vector<HistoryCase> cases;
    for (const Kind kind : {Kind::ToolbarField, Kind::WayPointCell, Kind::RouteCell, Kind::LogFormField})
        for (const Sequence sequence : {Sequence::RedoAtOnce, Sequence::DocumentUndoThenRedo})
            for (const By by : {By::Menu, By::Keys})
                cases.push_back({kind, sequence, by});
    return cases;
}

std::string nameOfHistoryCase(const testing::TestParamInfo<HistoryCase>& info)
{
    return nameOfKind(info.param.kind)
        + (info.param.sequence == Sequence::RedoAtOnce ? "RedoAtOnce" : "DocumentUndoThenRedo")
        + (info.param.by == By::Menu ? "ByTheMenu" : "ByTheKeys");
}

class TextHistoryTest : public EditInProgressFixture, public testing::WithParamInterface<HistoryCase> {
protected:
    Kind kind() const override { return GetParam().kind; }

    QUndoStack* steps() const { return document->undoManager()->stack(); }

    // Undo or Redo, chosen from the Edit menu or with its key wherever the keyboard is.
    void choose(const QByteArray& command)
    {
        if (GetParam().by == By::Menu) {
            QMenu* edit = menuBarMenu(window, "menu-edit");
            ASSERT_TRUE(chooseFromMenuBar(window, edit, commandItem(edit, command)));
        } else {
            QWidget* to = focus() ? focus() : window;
            if (command == "undo")
                QTest::keyClick(to, Qt::Key_Z, Qt::ControlModifier);
            else
                QTest::keyClick(to, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCoreApplication::processEvents();
    }
};

} // namespace

// The document's last step renames the third waypoint "Cluses"; the pilot types "ALPHA" and undoes it. From there
// Undo and Redo are the document's: the typing never comes back, the document's step is redone, and leaving the
// editor enters nothing.
TEST_P(TextHistoryTest, AfterTheTextsUndoTakesItBackUndoAndRedoAreTheDocuments)
{
    const std::shared_ptr<MyWayPoint> third = route->wayPointArray()[2];
    renameByTheDocument(third, QStringLiteral("Cluses"));
    if (GetParam().sequence == Sequence::RedoAtOnce) {
        document->undoManager()->undo();
        ASSERT_EQ(third->name(), QStringLiteral("A3"));
    }
    ASSERT_NO_FATAL_FAILURE(openEdit());
    const QString shown = typed();
    type(QStringLiteral("ALPHA"));

    ASSERT_NO_FATAL_FAILURE(choose("undo"));
    ASSERT_EQ(third->name(), GetParam().sequence == Sequence::RedoAtOnce ? QStringLiteral("A3") : QStringLiteral("Cluses"))
        << "the first Undo is the text's";
    if (isOpen()) {
        ASSERT_EQ(typed(), shown);
    }
    if (GetParam().sequence == Sequence::DocumentUndoThenRedo) {
        ASSERT_NO_FATAL_FAILURE(choose("undo"));
        ASSERT_EQ(third->name(), QStringLiteral("A3")) << "the second Undo is the document's";
    }
    const int index = steps()->index();

    ASSERT_NO_FATAL_FAILURE(choose("redo"));
    EXPECT_EQ(third->name(), QStringLiteral("Cluses")) << "Redo is the document's";
    EXPECT_EQ(steps()->index(), index + 1);
    if (isOpen()) {
        EXPECT_NE(typed(), QStringLiteral("ALPHA")) << "the undone typing does not come back";
    }

    ASSERT_NO_FATAL_FAILURE(clickElsewhere());
    EXPECT_EQ(edited()->name(), originalName()) << "leaving enters nothing";
    EXPECT_EQ(steps()->index(), index + 1);
    EXPECT_EQ(steps()->count(), index + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, TextHistoryTest, testing::ValuesIn(everyHistoryCase()), nameOfHistoryCase);

namespace {

// How the Edit menu is opened from the keyboard.
enum class Opening { AltAndLetter, AltThenLetter };

struct MenuKeysCase {
    Kind kind;
    Opening opening;
    const char* command;
};

void PrintTo(const MenuKeysCase& c, std::ostream* out)
{
    *out << nameOfKind(c.kind) << (c.opening == Opening::AltAndLetter ? " Alt and letter " : " Alt then letter ")
         << c.command;
}

std::vector<MenuKeysCase> everyMenuKeysCase()
{
    std::vector<MenuKeysCase> cases;
    for (const Kind kind : {Kind::ToolbarField, Kind::WayPointCell, Kind::RouteCell, Kind::LogFormField})
        for (const Opening opening : {Opening::AltAndLetter, Opening::AltThenLetter})
            for (const char* command : {"cut", "copy", "deleteSelection"})
                cases.push_back({kind, opening, command});
    return cases;
}

std::string nameOfMenuKeysCase(const testing::TestParamInfo<MenuKeysCase>& info)
{
    std::string command = info.param.command;
    command[0] = char(std::toupper(command[0]));
    return nameOfKind(info.param.kind) + (info.param.opening == Opening::AltAndLetter ? "AltAndLetter" : "AltThenLetter")
        + command;
}

// The key of the letter underlined in a title ("Cu&t": T).
Qt::Key mnemonicKey(const QString& title)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(title);
    return mnemonic.isEmpty() ? Qt::Key_unknown : mnemonic[0].key();
}

class MenuBarKeysTest : public EditInProgressFixture, public testing::WithParamInterface<MenuKeysCase> {
protected:
    Kind kind() const override { return GetParam().kind; }
};

} // namespace

// "ALPHA" typed, its first two letters selected with the keys; the Edit menu opened from the keyboard shows the
// command enabled, its letter chooses it, and it acts on the selection; the keys then come back to the editor.
TEST_P(MenuBarKeysTest, TheEditMenuOpenedFromTheKeyboardActsOnTheSelection)
{
    const QByteArray command = GetParam().command;
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard"));
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("ALPHA"));
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(selectedText(), QStringLiteral("AL"));

    QMenu* edit = menuBarMenu(window, "menu-edit");
    QAction* item = commandItem(edit, command);
    ASSERT_TRUE(edit && item);
    QMenuBar* bar = window->menuBar();
    const Qt::Key menuLetter = mnemonicKey(edit->menuAction()->text());
    if (GetParam().opening == Opening::AltAndLetter) {
        QTest::keyClick(editor, menuLetter, Qt::AltModifier);
    } else {
        ASSERT_NO_FATAL_FAILURE(giveTheMenuBarTheKeys());
        QTest::keyClick(bar, menuLetter);
    }
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
    EXPECT_EQ(selectedText(), QStringLiteral("AL")) << "the menu bar leaves the selection as it was";
    EXPECT_TRUE(item->isEnabled());
    QTest::keyClick(edit, mnemonicKey(item->text()));
    ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }));
    giveBackTheActivation(window);
    QCoreApplication::processEvents();

    const bool removes = command != "copy";
    EXPECT_EQ(typed(), removes ? QStringLiteral("PHA") : QStringLiteral("ALPHA"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), command == "deleteSelection" ? QStringLiteral("clipboard")
                                                                                   : QStringLiteral("AL"));
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(focus(), editor.data()) << "the keys come back to the editor";
    EXPECT_EQ(edited()->name(), originalName()) << "nothing is entered yet";
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, MenuBarKeysTest, testing::ValuesIn(everyMenuKeysCase()), nameOfMenuKeysCase);
