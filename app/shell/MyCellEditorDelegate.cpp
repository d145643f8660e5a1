/*
 * Hands a text editor that a table opens to the window's edit in progress and turns keys into the
 * way that edit ends. createEditor registers the editor through beginEditing, with callbacks to
 * check, enter or put back its text. eventFilter maps Return, Tab, Backtab and Escape to a
 * MyEditEnd and calls end; the callbacks emit the commit and close signals that the table acts on.
 * destroyEditor withdraws the registration before the widget goes.
 */
#include "MyCellEditorDelegate.h"

#include "MyEditInProgress.h"
#include "MyOneLineText.h"
#include "MyTableModel.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Where the table goes once the editor has closed.
QAbstractItemDelegate::EndEditHint hintOf(MyEditEnd how)
{
    switch (how) {
    case MyEditEnd::Return:
        return QAbstractItemDelegate::SubmitModelCache;
    case MyEditEnd::Tab:
        return QAbstractItemDelegate::EditNextItem;
    case MyEditEnd::Backtab:
        return QAbstractItemDelegate::EditPreviousItem;
    case MyEditEnd::Cancel:
        return QAbstractItemDelegate::RevertModelCache;
    // Leaving the cell or using a command closes the editor without moving the current cell or
    // opening another.
    case MyEditEnd::Leave:
    case MyEditEnd::Command:
        break;
    }
    return QAbstractItemDelegate::NoHint;
}

// What the column says of a text that it cannot take, or nothing.
QString refusalOf(const QWidget* editor, const QModelIndex& index)
{
    const auto* field = qobject_cast<const QLineEdit*>(editor);
    const auto* table = qobject_cast<const MyTableModel*>(index.model());
    // A cell whose row has gone gives an invalid index with no model, so nothing is refused.
    if (!field || !table || !index.isValid())
        return QString();
    const MyTableColumn& column = table->column(index.column());
    return !column.refusedText.isEmpty() && column.parse && !column.parse(field->text()) ? column.refusedText
                                                                                           : QString();
}

} // namespace

QWidget* MyCellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    MyOneLineText::keepOnOneLine(qobject_cast<QLineEdit*>(editor));
    if (editor)
        const_cast<MyCellEditorDelegate*>(this)->beginEditing(editor, index);
    return editor;
}

void MyCellEditorDelegate::beginEditing(QWidget* editor, const QModelIndex& index)
{
    MyEdit edit;
    edit.editor = editor;
    // The persistent index follows the cell while rows are inserted or removed around it; a plain
    // index could point to another row by the time the text is checked.
    edit.refusal = [editor, cell = QPersistentModelIndex(index)] { return refusalOf(editor, cell); };
    edit.enter = [this, editor](MyEditEnd how) {
        // The text is committed before closing, since closing makes the table release the editor
        // that holds it.
        emit commitData(editor);
        emit closeEditor(editor, hintOf(how));
    };
    edit.putBack = [this, editor](MyEditEnd how) { emit closeEditor(editor, hintOf(how)); };
    edit.closesWhenPutBack = true;
    MyEditInProgress::of(editor).begin(std::move(edit));
}

// However the table closes its editor (an edit ended, a reload, a row deleted under it), the edit is over.
void MyCellEditorDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (MyEditInProgress* edit = MyEditInProgress::find(editor))
        edit->forget(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

// The keys that end an edit go to the window's edit in progress; the keyboard leaving the editor is its to judge.
bool MyCellEditorDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    // The base filter would commit and close the editor when it loses the focus; answering false
    // keeps that from happening and still lets the editor see the event.
    if (event->type() == QEvent::FocusOut)
        return false;
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QStyledItemDelegate::eventFilter(object, event);
    MyEditEnd how;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        how = MyEditEnd::Return;
        break;
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Tab with Shift or as Backtab; both go to the previous cell.
        how = key->modifiers() & Qt::ShiftModifier ? MyEditEnd::Backtab : MyEditEnd::Tab;
        break;
    case Qt::Key_Backtab:
        how = MyEditEnd::Backtab;
        break;
    case Qt::Key_Escape:
        how = MyEditEnd::Cancel;
        break;
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
    MyEditInProgress& edit = MyEditInProgress::of(editor);
    if (edit.editor() != editor)
        return QStyledItemDelegate::eventFilter(object, event);
    edit.end(how, editor);
    return true;
}
