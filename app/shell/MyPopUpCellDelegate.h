#pragma once
// The pop-up cells of a table (the log flag and colour columns): a menu of the column's choices opens on the
// cell, and the chosen index becomes the cell's new value at once.
#include <QStyledItemDelegate>

class MyPopUpCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
