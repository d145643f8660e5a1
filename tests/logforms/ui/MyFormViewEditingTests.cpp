// Editing a log page in place with the mouse and keyboard, as a pilot fills in the basic log form: a click opens
// an edit, Tab and Backtab follow the form's tab chain over what cannot be edited, Return and a click elsewhere
// end the edit, Escape drops it; every finished edit is one undoable job.
#include "MyUndoManager.h"
#include "MyWayPoint.h"
#include "UiFixture.h"

#include <QUndoStack>

using namespace uitest;

namespace {

QString at(const QString& tag, int index)
{
    return MyIndexedTagFromTagAndIndex(tag, index);
}

class EditingTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        useModel(QStringLiteral("llid.basic"));
        route = makeRoute({12, 30, 8, 20}); // WP0 ... WP4
        item = makePage(route);
        showWindow();
        window->resize(1500, 1100);
        formView = showPage(item);
        ASSERT_TRUE(formView);
        editor = formView->fieldEditor();
    }

    MyInputWidget* widgetNamed(const QString& name) { return formView->pickWidgetWithName(name); }

    // The widget being edited, when the editor shows over it with the keyboard.
    QString editedName() const
    {
        MyInputWidget* edited = formView->editedWidget();
        if (!edited || edited->fieldEditor() != editor || !editor->isVisible() || !editor->hasFocus())
            return {};
        return edited->layoutItemName();
    }

    QString wayPointName(int index) const { return route->wayPointArray()[size_t(index)]->name(); }
    std::optional<QString> value(const QString& tag) { return item->valueForTag(*formView, tag); }
    int undoSteps() const { return document.undoManager()->stack()->count(); }
    // Keys and clicks are separate events of the user: the event loop runs between them, which closes the undo
    // step of each.
    static void keyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(widget, key, modifiers);
        QApplication::processEvents();
    }
    void clickOn(const MyWidget& widget)
    {
        click(*formView, widget);
        QApplication::processEvents();
    }

    std::shared_ptr<MyRoute> route;
    MyLogPageOutlineItem* item = nullptr;
    MyFormView* formView = nullptr;
    MyFieldEditor* editor = nullptr;
};

TEST_F(EditingTest, TabAndBacktabFollowTheChainAndEachEditIsOneUndoStep)
{
    clickOn(*field(*formView, at(MyTagCheckpointName, 1)));
    ASSERT_EQ(editedName(), at(MyTagCheckpointName, 1));
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("WP1"));

    QTest::keyClicks(editor, QStringLiteral("ALPHA"));
    keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(wayPointName(1), QStringLiteral("ALPHA"));
    EXPECT_EQ(editedName(), at(MyTagLegAltitude, 1));
    EXPECT_EQ(editor->toPlainText(), QString());

    QTest::keyClicks(editor, QStringLiteral("2500"));
    keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(value(at(MyTagLegAltitude, 1)), QStringLiteral("2500"));
    EXPECT_EQ(editedName(), at(MyTagCheckpointName, 2));

    // Back without change: no job.
    keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editedName(), at(MyTagLegAltitude, 1));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("2500"));
    EXPECT_EQ(jobs.size(), 2u);

    keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(formView->editedWidget(), nullptr);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(formView->hasFocus());
    EXPECT_TRUE(formView->focusRect().isEmpty());

    ASSERT_EQ(undoSteps(), 2);
    document.undoManager()->undo();
    EXPECT_EQ(value(at(MyTagLegAltitude, 1)), std::nullopt);
    EXPECT_EQ(wayPointName(1), QStringLiteral("ALPHA"));
    document.undoManager()->undo();
    EXPECT_EQ(wayPointName(1), QStringLiteral("WP1"));
}

// Escape puts back the text the edit started with, all selected, and the keyboard stays in the field: what is
// typed next replaces it.
TEST_F(EditingTest, EscapeDropsWhatWasTyped)
{
    MyInputWidget* edited = field(*formView, at(MyTagCheckpointName, 2));
    clickOn(*edited);
    QTest::keyClicks(editor, QStringLiteral("XX"));
    keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(wayPointName(2), QStringLiteral("WP2"));
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(formView->editedWidget(), edited);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("WP2"));
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("YY"));
    keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(wayPointName(2), QStringLiteral("YY"));
}

TEST_F(EditingTest, AClickElsewhereEndsTheEditWithItsText)
{
    clickOn(*field(*formView, at(MyTagCheckpointName, 3)));
    QTest::keyClicks(editor, QStringLiteral("BRAVO"));
    // On another editable field: the edit moves there.
    clickOn(*field(*formView, at(MyTagLegAltitude, 0)));
    EXPECT_EQ(wayPointName(3), QStringLiteral("BRAVO"));
    EXPECT_EQ(editedName(), at(MyTagLegAltitude, 0));
    QTest::keyClicks(editor, QStringLiteral("1500"));
    // On a computed field: nothing opens.
    clickOn(*field(*formView, at(MyTagLegHeading, 0)));
    EXPECT_EQ(value(at(MyTagLegAltitude, 0)), QStringLiteral("1500"));
    EXPECT_EQ(formView->editedWidget(), nullptr);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(EditingTest, TabSkipsTheLinesWithoutWaypoint)
{
    // WP4 is the last waypoint: its altitude and the lines below cannot be edited, and the chain comes back
    // to the base factor at the top of the form. Back from there, the chain comes up through the lines below
    // WP4 to the right half's first line, which the right half's base factor leads into.
    clickOn(*field(*formView, at(MyTagCheckpointName, 4)));
    ASSERT_EQ(editedName(), at(MyTagCheckpointName, 4));
    keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(editedName(), MyNameBaseFactorLeft);
    QTest::keyClicks(editor, QStringLiteral("1"));
    keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(value(MyTagBaseFactor), QStringLiteral("1"));
    EXPECT_EQ(editedName(), MyNameBaseFactorRight);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("1"));
}

TEST_F(EditingTest, ACommentTakesSeveralLines)
{
    MyTextAreaWidget* comment = textArea(*formView, at(MyTagCheckpointComment, 0));
    const QRectF before = comment->bounds();
    QTest::mouseClick(formView, Qt::LeftButton, Qt::NoModifier, before.center().toPoint());
    QApplication::processEvents();
    ASSERT_EQ(editedName(), at(MyTagCheckpointComment, 0));
    QTest::keyClicks(editor, QStringLiteral("Church"));
    for (const char* line : {"Lake left", "Mast 1200", "Report"}) {
        keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QString::fromLatin1(line));
    }
    EXPECT_EQ(formView->editedWidget(), comment); // Return does not end it
    EXPECT_GT(comment->bounds().height(), before.height());
    EXPECT_EQ(comment->bounds().top(), before.top());
    // A click on the form's frame ends it.
    QTest::mouseClick(formView, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(value(at(MyTagCheckpointComment, 0)), QStringLiteral("Church\nLake left\nMast 1200\nReport"));
    EXPECT_EQ(formView->editedWidget(), nullptr);
    EXPECT_EQ(undoSteps(), 1);
}

} // namespace
