#pragma once
// The text cells of the route data's tables. An open cell editor is its window's edit in progress
// (MyEditInProgress), which decides when it ends: Return and Tab enter it (Tab going on to the next cell), Escape
// closes it with the cell's value and gives the keyboard to the table, the keyboard going to another control
// enters it, and the menus, the menu bar or the window going to the background leave it open. A text that the
// column refuses is told next to the cell; after Return the editor stays open for the text to be corrected, on
// any other way out it closes with the cell's value. Main thread only.
#include <QStyledItemDelegate>

enum class MyEditEnd;

class MyCellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void beginEditing(QWidget* editor, const QModelIndex& index);
};
