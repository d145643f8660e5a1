// Typing into a log form's one-line fields, as a pilot fills in the altitudes of the KLV form: a keystroke or a
// paste that the field's line cannot show whole is refused and the text stays as it was, so that what the
// editor shows is what the field keeps and draws once left.
#include "UiFixture.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLocale>
#include <QTextBlock>
#include <QTextLayout>

using namespace uitest;

namespace {

class FieldTypingTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        useModel(QStringLiteral("llid.klv"));
        item = makePage(makeRoute({12, 30, 8, 20}));
        showWindow();
        window->resize(1500, 1100);
        formView = showPage(item);
        ASSERT_TRUE(formView);
        editor = formView->fieldEditor();
    }

    // Opens the field with a click and types the text over its value, all selected.
    void typeInto(MyFieldWidget& widget, const QString& text)
    {
        scrollArea->ensureVisible(int(widget.bounds().center().x()), int(widget.bounds().center().y()));
        click(*formView, widget);
        QApplication::processEvents();
        ASSERT_EQ(formView->editedWidget(), &widget);
        QTest::keyClicks(editor, text);
    }

    // The lines in which the editor lays out its text: only the first one is in view.
    int editorLineCount() const
    {
        const QTextBlock block = editor->document()->firstBlock();
        return editor->document()->blockCount() * (block.layout() ? block.layout()->lineCount() : 0);
    }

    double widthOf(const MyFieldWidget& widget, const QString& text) const
    {
        return QFontMetricsF(widget.fieldEditorFont()).horizontalAdvance(text);
    }

    MyLogPageOutlineItem* item = nullptr;
    MyFormView* formView = nullptr;
    MyFieldEditor* editor = nullptr;
};

TEST_F(FieldTypingTest, AKeystrokeOrAPasteTheLineCannotShowIsRefused)
{
    const QString point = QLocale().decimalPoint(); // "," in the French run
    struct Case {
        QString tag;
        int line;
        QString typed;
        QString added; // typed after, or pasted when paste is set
        bool paste;
        QString kept;
    };
    const Case cases[] = {
        {MyTagLegAltitude, 0, QStringLiteral("25000"), QStringLiteral("0"), false, QStringLiteral("25000")},
        {MyTagLegSafetyAltitude, 0, QStringLiteral("99999"), QStringLiteral("9"), false, QStringLiteral("99999")},
        {MyTagLegAltitude, 1, QStringLiteral("3000") + point + u'5', QStringLiteral("5"), false,
         QStringLiteral("3000") + point + u'5'},
        {MyTagLegSafetyAltitude, 1, QStringLiteral("3500"), QStringLiteral("00"), true, QStringLiteral("3500")},
        // What the line holds is taken, typed or pasted.
        {MyTagLegAltitude, 2, QStringLiteral("2500"), QStringLiteral("0"), false, QStringLiteral("25000")},
        {MyTagLegSafetyAltitude, 2, QStringLiteral("35"), QStringLiteral("00"), true, QStringLiteral("3500")},
    };
    for (const Case& c : cases) {
        const QString tag = MyIndexedTagFromTagAndIndex(c.tag, c.line);
        SCOPED_TRACE(qPrintable(tag + u' ' + c.typed + u'+' + c.added));
        MyFieldWidget* widget = field(*formView, tag);
        ASSERT_TRUE(widget);
        // The cases hold for the font in use: the kept text fits the line, a refused one would not.
        ASSERT_LE(widthOf(*widget, c.kept), widget->textRect().width());
        if (c.kept == c.typed) {
            ASSERT_GT(widthOf(*widget, c.typed + c.added), widget->textRect().width());
        }

        typeInto(*widget, c.typed);
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.added);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(editor, c.added);
        }
        EXPECT_EQ(editor->toPlainText(), c.kept);
        EXPECT_EQ(editorLineCount(), 1);
        EXPECT_EQ(editor->textCursor().position(), c.kept.size());

        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(item->valueForTag(*formView, tag), c.kept);
    }
}

TEST_F(FieldTypingTest, ANameTooLongForItsLineCanStillBeShortened)
{
    // A name given on the map is not bound by the form's field.
    const QString tag = MyIndexedTagFromTagAndIndex(MyTagCheckpointName, 1);
    MyFieldWidget* widget = field(*formView, tag);
    ASSERT_TRUE(widget);
    const QString tooLong(60, u'W');
    ASSERT_GT(widthOf(*widget, tooLong), widget->textRect().width());
    item->setValue(*formView, tooLong, tag);

    typeInto(*widget, QString());
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("W"));
    EXPECT_EQ(editor->toPlainText(), tooLong);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->toPlainText(), tooLong.chopped(1));
}

// What a change leaves is measured, not counted: one wide letter typed over two narrow ones can push the text out
// of its line, and an input method that puts a narrow letter in place of a wide one makes room.
TEST_F(FieldTypingTest, AChangeIsMeasuredNotCounted)
{
    const QString tag = MyIndexedTagFromTagAndIndex(MyTagCheckpointName, 1);
    MyFieldWidget* widget = field(*formView, tag);
    ASSERT_TRUE(widget);
    // The most narrow letters the line holds, and the most with one wide letter at the end.
    const auto longest = [widget](const QString& end) {
        QString text = end;
        while (widget->fieldEditorAcceptsText(u'i' + text))
            text.prepend(u'i');
        return text;
    };
    const QString narrow = longest(QString());
    ASSERT_FALSE(widget->fieldEditorAcceptsText(narrow.chopped(2) + u'W')) << "the font makes the case";

    item->setValue(*formView, narrow, tag);
    typeInto(*widget, QString());
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("W"));
    EXPECT_EQ(editor->toPlainText(), narrow) << "two letters replaced by one wider than both";
    QTest::keyClick(editor, Qt::Key_Return);

    const QString wide = longest(QStringLiteral("W"));
    ASSERT_FALSE(widget->fieldEditorAcceptsText(wide + u'i')) << "the font makes the case";
    item->setValue(*formView, wide, tag);
    typeInto(*widget, QString());
    QTest::keyClick(editor, Qt::Key_End);
    QInputMethodEvent replaceTheWide(QString(), {});
    replaceTheWide.setCommitString(QStringLiteral("i"), -1, 1);
    QApplication::sendEvent(editor, &replaceTheWide);
    EXPECT_EQ(editor->toPlainText(), wide.chopped(1) + u'i') << "the input method's replacement makes room";
}

} // namespace
