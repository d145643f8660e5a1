#pragma once
// The text cells of the route data's tables. A cell edit ends when the keyboard goes to another control, not when
// the menu bar takes it for the user to walk the menus with the keys (Alt, or Alt and a menu's letter): the
// keyboard comes back to the editor when the menus close, with its text. Should it go on from the menus to
// another control, the edit ends then. A text that the column refuses is said next to its cell, as the toolbar's
// fields say it (the platform's beep is silent on most desktops). Main thread only.
#include <QPointer>
#include <QStyledItemDelegate>

class MyCellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void keyboardMovedFromTheMenus(QWidget* now);

    // The editor whose keyboard the menus hold.
    QPointer<QWidget> _editorUnderMenus;
    QMetaObject::Connection _focusWatch;
};
