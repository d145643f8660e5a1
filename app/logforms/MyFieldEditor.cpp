#include "MyFieldEditor.h"

#include "MyInputWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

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
    // A key that types its text: a printable one without Control or Meta, as the text control inserts it.
    const QString typed = event->text();
    const bool types = !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !typed.isEmpty()
                       && typed.front().isPrint();
    if (types && !takesInsertion(typed)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void MyFieldEditor::insertFromMimeData(const QMimeData* source)
{
    // Plain text only: the text is what gets inserted.
    if (source && source->hasText() && !takesInsertion(source->text())) {
        QApplication::beep();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

void MyFieldEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().isEmpty() || takesInsertion(event->commitString())) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    QApplication::beep();
    // The composition still ends; only its result is dropped.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QTextEdit::inputMethodEvent(&withoutCommit);
}

bool MyFieldEditor::takesInsertion(const QString& inserted) const
{
    if (!_delegate)
        return true;
    const QTextCursor cursor = textCursor();
    const QString text = toPlainText();
    const qsizetype start = cursor.selectionStart();
    const QString result = QString(text).replace(start, cursor.selectionEnd() - start, inserted);
    return result.size() < text.size() || _delegate->fieldEditorAcceptsText(result);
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
