#include "MyFieldEditor.h"

#include "MyInputWidget.h"

#include <QFocusEvent>
#include <QKeyEvent>

MyFieldEditor::MyFieldEditor(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, 0, 0);
    // Laid out as the widgets draw their texts: no inset at the line ends.
    document()->setDocumentMargin(0);
    setAutoFillBackground(true);
    viewport()->setAutoFillBackground(true);
    hide();
}

void MyFieldEditor::setEditedText(const QString& text)
{
    _editedText = text;
    setPlainText(text);
    selectAll();
}

void MyFieldEditor::endEditing(MyTextMovement movement)
{
    MyInputWidget* widget = _delegate;
    if (!widget)
        return;
    _delegate = nullptr;
    widget->textDidEndEditing(movement);
}

void MyFieldEditor::endEditingFor(QObject*)
{
    endEditing(MyOtherTextMovement);
}

void MyFieldEditor::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (_delegate && plain) {
        switch (event->key()) {
        case Qt::Key_Escape:
            setPlainText(_editedText);
            endEditing(MyCancelTextMovement);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (_isFieldEditor) {
                endEditing(MyReturnTextMovement);
                return;
            }
            break;
        case Qt::Key_Tab:
            if (_isFieldEditor) {
                endEditing((event->modifiers() & Qt::ShiftModifier) ? MyBacktabTextMovement : MyTabTextMovement);
                return;
            }
            break;
        case Qt::Key_Backtab:
            if (_isFieldEditor) {
                endEditing(MyBacktabTextMovement);
                return;
            }
            break;
        default:
            break;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void MyFieldEditor::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // The window going to the background, a menu opening, or the menu bar taking the keys to walk the menus
    // leaves the edit open: the keyboard comes back to it.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
        endEditing(MyOtherTextMovement);
}

bool MyFieldEditor::focusNextPrevChild(bool)
{
    // Tab and Backtab come to keyPressEvent: the form's own tab chain decides where the edit goes.
    return false;
}
