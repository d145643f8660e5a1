// A line edit kept on one line takes text with line breaks by every way other than typing (a drop, an input
// method's commit, its own menu's Paste, the Paste command) as one line, and the paste is one step of its undo.
#include "MyOneLineText.h"
#include "MyTextEditingCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Field {
    Field()
    {
        field = new QLineEdit(&window);
        window.resize(300, 60);
        field->resize(280, 30);
        MyOneLineText::keepOnOneLine(field);
        window.show();
        field->setFocus();
    }
    ~Field() { QGuiApplication::clipboard()->clear(); }
    QWidget window;
    QLineEdit* field = nullptr;
};

void drop(QLineEdit* field, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at = field->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(field, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(field, &dropped);
}

void commit(QLineEdit* field, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(field, &event);
}

// The field's own menu, opened as a right click opens it, and its Paste clicked.
void pasteFromTheFieldsMenu(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QContextMenuEvent event(QContextMenuEvent::Mouse, field->rect().center(), field->mapToGlobal(field->rect().center()));
    QCoreApplication::sendEvent(field, &event);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    const QString title = QCoreApplication::translate("QLineEdit", "&Paste");
    const QList<QAction*> items = menu->actions();
    const auto paste = std::find_if(items.begin(), items.end(), [&title](QAction* item) { return item->text().startsWith(title); });
    ASSERT_NE(paste, items.end());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*paste).center());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
}

void pasteCommand(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    ASSERT_TRUE(MyTextEditingCommands::perform(field, "paste"));
}

} // namespace

TEST(MyOneLineText, TextComesIntoALineEditAsOneLineByEveryWay)
{
    const struct {
        const char* way;
        std::function<void(QLineEdit*, const QString&)> bring;
    } ways[] = {
        {"a drop", drop},
        {"an input method", commit},
        {"the field's menu", [](QLineEdit* field, const QString& text) { pasteFromTheFieldsMenu(field, text); }},
        {"the Paste command", [](QLineEdit* field, const QString& text) { pasteCommand(field, text); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Field f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
        way.bring(f.field, QStringLiteral("AB\r\nCD\n"));
        EXPECT_EQ(f.field->text(), QStringLiteral("AB CD"));
    }
}

// Pasted after typing, the lines are taken back alone by the first Undo, and the typing by the next.
TEST(MyOneLineText, APasteIsOneStepOfTheFieldsUndo)
{
    Field f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    QTest::keyClicks(f.field, QStringLiteral("XY"));
    QGuiApplication::clipboard()->setText(QStringLiteral("AB\nCD"));
    QTest::keyClick(f.field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(f.field, QStringLiteral("Z"));
    EXPECT_EQ(f.field->text(), QStringLiteral("XYAB CDZ"));
    f.field->undo();
    EXPECT_EQ(f.field->text(), QStringLiteral("XYAB CD"));
    f.field->undo();
    EXPECT_EQ(f.field->text(), QStringLiteral("XY"));
    f.field->redo();
    EXPECT_EQ(f.field->text(), QStringLiteral("XYAB CD"));
}
