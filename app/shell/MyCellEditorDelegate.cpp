#include "MyCellEditorDelegate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

bool isMenu(const QWidget* widget)
{
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

} // namespace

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
    if (isMenu(now))
        return;
    disconnect(_focusWatch);
    QWidget* editor = _editorUnderMenus.data();
    _editorUnderMenus = nullptr;
    if (!editor || !now || now == editor || editor->isAncestorOf(now))
        return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
