#include "MyFieldEditor.h"

#include "MyEditInProgress.h"
#include "MyInputWidget.h"

#include <QApplication>
#include <QFontMetricsF>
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

namespace {

MyTextMovement movementOf(MyEditEnd how)
{
    switch (how) {
    case MyEditEnd::Return:
        return MyReturnTextMovement;
    case MyEditEnd::Tab:
        return MyTabTextMovement;
    case MyEditEnd::Backtab:
        return MyBacktabTextMovement;
    case MyEditEnd::Cancel:
        return MyCancelTextMovement;
    case MyEditEnd::Leave:
    case MyEditEnd::Command:
        break;
    }
    return MyOtherTextMovement;
}

} // namespace

void MyFieldEditor::beginEditing()
{
    MyEdit edit;
    edit.editor = this;
    edit.enter = [this](MyEditEnd how) { endEditing(movementOf(how)); };
    // The text the edit started with, all selected, and the keyboard stays: what is typed next replaces it.
    edit.putBack = [this](MyEditEnd) { setEditedText(_editedText); };
    MyEditInProgress::of(this).begin(std::move(edit));
}

void MyFieldEditor::finishEditing(MyEditEnd how)
{
    MyEditInProgress::of(this).end(how, this);
}

void MyFieldEditor::endEditing(MyTextMovement movement)
{
    MyInputWidget* widget = _delegate;
    if (!widget)
        return;
    _delegate = nullptr;
    if (MyEditInProgress* edit = MyEditInProgress::find(this))
        edit->forget(this);
    widget->textDidEndEditing(movement);
}

void MyFieldEditor::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (_delegate && plain) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        switch (event->key()) {
        case Qt::Key_Escape:
            finishEditing(MyEditEnd::Cancel);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (_isFieldEditor) {
                finishEditing(MyEditEnd::Return);
                return;
            }
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (_isFieldEditor) {
                finishEditing(shift || event->key() == Qt::Key_Backtab ? MyEditEnd::Backtab : MyEditEnd::Tab);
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
    // The input method may replace characters around the caret rather than the selection.
    const QTextCursor cursor = textCursor();
    const bool replaces = event->replacementLength() > 0;
    const qsizetype start = replaces ? cursor.position() + event->replacementStart() : cursor.selectionStart();
    const qsizetype length = replaces ? event->replacementLength() : cursor.selectionEnd() - cursor.selectionStart();
    if ((event->commitString().isEmpty() && !replaces) || takesReplacement(start, length, event->commitString())) {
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
    const QTextCursor cursor = textCursor();
    return takesReplacement(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), inserted);
}

// Measured, never counted: one wide letter in place of two narrow ones can push the text out of its line.
bool MyFieldEditor::takesReplacement(qsizetype start, qsizetype length, const QString& inserted) const
{
    if (!_delegate)
        return true;
    const QString text = toPlainText();
    start = std::clamp<qsizetype>(start, 0, text.size());
    length = std::clamp<qsizetype>(length, 0, text.size() - start);
    const QString result = QString(text).replace(start, length, inserted);
    if (_delegate->fieldEditorAcceptsText(result))
        return true;
    const QFontMetricsF metrics(font());
    return !_delegate->fieldEditorAcceptsText(text) && metrics.horizontalAdvance(result) < metrics.horizontalAdvance(text);
}

bool MyFieldEditor::focusNextPrevChild(bool)
{
    // Tab and Backtab come to keyPressEvent: the form's own tab chain decides where the edit goes.
    return false;
}
