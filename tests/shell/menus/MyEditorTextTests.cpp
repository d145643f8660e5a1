// The text that comes into the editors other than by a key typing it: a paste of several lines (through the
// clipboard, with Control+V and with Edit > Paste) becomes one line in every kind of editor, and is measured so in
// a log form's field; an input method's commit over a selection is measured as the text control applies it. And
// the toolbar's name field shows a long name from its beginning.
#include "EditInProgressTest.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>

using namespace shelltest;

namespace {

class EditorTextTest : public EditInProgressFixture, public testing::WithParamInterface<Kind> {
protected:
    Kind kind() const override { return GetParam(); }

    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        EditInProgressFixture::TearDown();
    }

    void paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    }
};

std::string nameOf(const testing::TestParamInfo<Kind>& info)
{
    return nameOfKind(info.param);
}

} // namespace

// Each way of breaking lines, pasted over the whole name: the editor shows the lines joined by a space, and that is
// the name entered. Breaks at either end go, and blank lines between make no more than one space.
TEST_P(EditorTextTest, APasteOfSeveralLinesIsOneLine)
{
    const struct {
        const char16_t* pasted;
        const char16_t* name;
    } cases[] = {
        {u"AB\nCD", u"AB CD"},
        {u"AB\r\nCD", u"AB CD"},
        {u"AB\rCD", u"AB CD"},
        {u"AB\u2028CD", u"AB CD"},
        {u"AB\u2029CD", u"AB CD"},
        {u"AB\nCD\n", u"AB CD"},
        {u"\r\nAB\r\n\r\nCD\r\n", u"AB CD"},
        {u"AB\n\nCD EF\nGH", u"AB CD EF GH"},
    };
    for (const auto& each : cases) {
        const QString pasted = QString::fromUtf16(each.pasted);
        SCOPED_TRACE(pasted.toUtf8().toPercentEncoding().toStdString());
        ASSERT_NO_FATAL_FAILURE(openEdit());
        paste(pasted);
        EXPECT_EQ(typed(), QString::fromUtf16(each.name));
        ASSERT_NO_FATAL_FAILURE(enterWithReturn());
        EXPECT_EQ(edited()->name(), QString::fromUtf16(each.name));
    }
}

// Pasted into typing, by the key and by Edit > Paste: the lines come in at the caret, and the first Undo takes back
// the paste alone, never to a text with a line break.
TEST_P(EditorTextTest, APasteOfSeveralLinesIsUndoneWhole)
{
    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "Edit > Paste" : "Control+V");
        ASSERT_NO_FATAL_FAILURE(openEdit());
        type(QStringLiteral("XY"));
        QTest::keyClick(editor, Qt::Key_Left);
        QGuiApplication::clipboard()->setText(QStringLiteral("AB\nCD"));
        if (byMenu) {
            QMenu* edit = menuBarMenu(window, "menu-edit");
            ASSERT_TRUE(chooseFromMenuBar(window, edit, commandItem(edit, "paste")));
        } else {
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(typed(), QStringLiteral("XAB CDY"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(typed(), QStringLiteral("XY")) << "the typing before the paste stays";
        type(QStringLiteral("Z"));
        ASSERT_NO_FATAL_FAILURE(enterWithReturn());
        EXPECT_EQ(edited()->name(), QStringLiteral("XZY"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, EditorTextTest,
                         testing::Values(Kind::ToolbarField, Kind::WayPointCell, Kind::RouteCell, Kind::LogFormField),
                         nameOf);

namespace {

using LogFormFieldTextTest = EditorTextTest;

// Types 'W' after what the field editor holds, up to the last one its line takes.
void fillTheLine(QTextEdit* fieldEditor)
{
    for (int typed = 0; typed < 500; ++typed) {
        const qsizetype before = fieldEditor->toPlainText().size();
        QTest::keyClicks(fieldEditor, QStringLiteral("W"));
        if (fieldEditor->toPlainText().size() == before)
            return;
    }
    FAIL() << "the line took every letter";
}

} // namespace

// A log form's field measures the pasted lines as the one line they become: the lines joined fit or are refused as
// such, also over a name already wider than its line, which a paste may only narrow.
TEST_P(LogFormFieldTextTest, APasteOfSeveralLinesIsMeasuredAsOneLine)
{
    // How many 'W' the name's line takes.
    ASSERT_NO_FATAL_FAILURE(openEdit());
    ASSERT_NO_FATAL_FAILURE(fillTheLine(static_cast<QTextEdit*>(editor.data())));
    const qsizetype fits = typed().size();
    ASSERT_GT(fits, 3);
    QTest::keyClick(editor, Qt::Key_Escape);
    const QString wide(fits * 3, u'W');
    const QString part(fits * 2 / 3, u'W');
    const struct {
        const char* what;
        QString name;
        QString pasted;
        QString kept;
    } cases[] = {
        {"a name of normal length", QStringLiteral("A2"), QStringLiteral("AB\nCD"), QStringLiteral("AB CD")},
        {"a name wider than its line", wide, QStringLiteral("AB\nCD"), QStringLiteral("AB CD")},
        {"lines that fit alone, not joined", QStringLiteral("A2"), part + u'\n' + part, QStringLiteral("A2")},
        {"a name wider than its line, narrowed by lines too wide joined", wide, part + u'\n' + part,
         part + u' ' + part},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        renameByTheDocument(edited(), each.name);
        ASSERT_NO_FATAL_FAILURE(openEdit());
        paste(each.pasted);
        EXPECT_EQ(typed(), each.kept);
        ASSERT_NO_FATAL_FAILURE(enterWithReturn());
        EXPECT_EQ(edited()->name(), each.kept);
    }
}

// An input method's commit that replaces characters next to a selection: the text control removes the selection
// first and counts from where it started, and the field takes what fits then, as the control leaves it.
TEST_P(LogFormFieldTextTest, AnInputMethodCommitOverASelectionIsMeasuredAsApplied)
{
    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(QStringLiteral("A"));
    ASSERT_NO_FATAL_FAILURE(fillTheLine(static_cast<QTextEdit*>(editor.data())));
    const QString full = typed();
    ASSERT_GT(full.size(), 3);
    const QString selected = full.mid(1);
    const struct {
        const char* what;
        QString commit;
        int start;
        int length;
        QString left;
    } cases[] = {
        {"the letter before the selection, by two", QStringLiteral("MM"), -1, 1, QStringLiteral("MM")},
        {"the letter before the selection, by too many", QString(full.size() + 4, u'M'), -1, 1, full},
        {"at the selection's start", QStringLiteral("MM"), 0, 0, QStringLiteral("AMM")},
        {"outside the text", QStringLiteral("MM"), 5, 1, QStringLiteral("AMM")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // The letters after the first one selected from the keyboard, the caret at their end.
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        ASSERT_EQ(static_cast<QTextEdit*>(editor.data())->textCursor().selectedText(), selected);
        QInputMethodEvent commit;
        commit.setCommitString(each.commit, each.start, each.length);
        QCoreApplication::sendEvent(editor, &commit);
        EXPECT_EQ(typed(), each.left);
        // Back to the full line for the next case.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        type(full);
        ASSERT_EQ(typed(), full);
    }
}

INSTANTIATE_TEST_SUITE_P(LogForm, LogFormFieldTextTest, testing::Values(Kind::LogFormField), nameOf);

namespace {

using ToolbarFieldTextTest = EditorTextTest;

// Whether the field shows its text from the first letter: the text at its left edge is the text's start.
bool showsTheBeginning(QLineEdit* field)
{
    field->repaint(); // the field scrolls its text as it paints
    return field->cursorPositionAt(QPoint(1, field->height() / 2)) == 0;
}

} // namespace

// A name longer than the field shows from its beginning, whether the field is filled for a waypoint selected or
// after an edit of the name entered with Return.
TEST_P(ToolbarFieldTextTest, ALongNameShowsItsBeginning)
{
    const QString longName = QStringLiteral("Saint-Martin-de-Belleville Courchevel Altiport, piste 22");
    renameByTheDocument(edited(), longName);
    map()->gotoWayPoint(route->wayPointArray()[0], true);
    map()->gotoWayPoint(edited(), true);
    contents->validateToolbarItems();
    QLineEdit* name = document->toolbar()->nameTextField();
    ASSERT_EQ(name->text(), longName);
    ASSERT_GT(QFontMetricsF(name->font()).horizontalAdvance(longName), name->width()) << "longer than the field";
    EXPECT_TRUE(showsTheBeginning(name)) << "filled for the waypoint selected";

    ASSERT_NO_FATAL_FAILURE(openEdit());
    type(longName + QStringLiteral(" Nord"));
    ASSERT_NO_FATAL_FAILURE(enterWithReturn());
    ASSERT_EQ(edited()->name(), longName + QStringLiteral(" Nord"));
    EXPECT_TRUE(showsTheBeginning(name)) << "after the edit entered";
}

INSTANTIATE_TEST_SUITE_P(Toolbar, ToolbarFieldTextTest, testing::Values(Kind::ToolbarField), nameOf);
