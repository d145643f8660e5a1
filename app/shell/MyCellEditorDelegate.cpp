#include "MyCellEditorDelegate.h"

#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyTableModel.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QToolTip>

bool MyCellEditorDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && editor->isWidgetType()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason) {
            _editorUnderMenus = static_cast<QWidget*>(editor);
            if (!_focusWatch)
                _focusWatch = connect(qApp, &QApplication::focusChanged, this,
                                      [this](QWidget*, QWidget* now) { keyboardMovedFromTheMenus(now); });
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

void MyCellEditorDelegate::keyboardMovedFromTheMenus(QWidget* now)
{
    if (now && MyCommandRouter::keyboardIsWithTheMenus(now))
        return;
    disconnect(_focusWatch);
    QWidget* editor = _editorUnderMenus.data();
    _editorUnderMenus = nullptr;
    if (!editor || !now || now == editor || editor->isAncestorOf(now))
        return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void MyCellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* field = qobject_cast<QLineEdit*>(editor);
    const auto* table = qobject_cast<const MyTableModel*>(model);
    const QString refused = field && table && index.isValid() ? table->column(index.column()).refusedText : QString();
    if (refused.isEmpty()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (model->setData(index, field->text(), Qt::EditRole))
        return;
    MyBeep();
    // Shown once the editor has closed: the keyboard going back to the table would hide it at once.
    QWidget* cells = editor->parentWidget();
    const QPoint where = cells->mapToGlobal(editor->geometry().bottomLeft());
    QMetaObject::invokeMethod(
        cells, [cells, where, refused] { QToolTip::showText(where, refused, cells); }, Qt::QueuedConnection);
}
