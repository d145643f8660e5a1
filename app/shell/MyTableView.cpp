#include "MyTableView.h"

#include "MyCellEditorDelegate.h"

MyTableView::MyTableView(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new MyCellEditorDelegate(this));
}

void MyTableView::abortEditing()
{
    QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return;
    const QWidget* keyboard = window()->focusWidget();
    const bool editorHadKeyboard = keyboard && (keyboard == editor || editor->isAncestorOf(keyboard));
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (editorHadKeyboard)
        setFocus(Qt::OtherFocusReason);
}
