#include "MyFieldEditor.h"

#include "MyEditInProgress.h"
#include "MyInputWidget.h"
#include "MyOneLineText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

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
    // Plain text only: the text is what gets inserted, on one line in a field.
    if (!source || !source->hasText()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = _isFieldEditor ? MyOneLineText::fromText(source->text()) : source->text();
    if (!takesInsertion(text)) {
        QApplication::beep();
        return;
    }
    if (text == source->text()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData oneLine;
    oneLine.setText(text);
    QTextEdit::insertFromMimeData(&oneLine);
}

void MyFieldEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (_isFieldEditor && MyOneLineText::hasLineBreak(event->commitString())) {
        QInputMethodEvent oneLine(event->preeditString(), event->attributes());
        oneLine.setCommitString(MyOneLineText::fromText(event->commitString()), event->replacementStart(),
                                event->replacementLength());
        inputMethodEvent(&oneLine);
        event->setAccepted(oneLine.isAccepted());
        return;
    }
    if ((event->commitString().isEmpty() && event->replacementLength() <= 0) || takesText(textAfterCommit(*event))) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    QApplication::beep();
    // The composition still ends; only its result is dropped.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QTextEdit::inputMethodEvent(&withoutCommit);
}

// As the text control applies a commit: the selection goes first, then the commit replaces the characters the
// input method names around where the selection started (or the caret), when they lie within the text.
QString MyFieldEditor::textAfterCommit(const QInputMethodEvent& event) const
{
    const QTextCursor cursor = textCursor();
    QString text = toPlainText();
    const qsizetype caret = cursor.selectionStart();
    text.remove(caret, cursor.selectionEnd() - caret);
    const auto within = [&text](qsizetype position) { return position >= 0 && position <= text.size(); };
    qsizetype start = caret + event.replacementStart();
    if (!within(start))
        start = caret;
    qsizetype end = start + event.replacementLength();
    if (!within(end))
        end = start;
    return text.replace(std::min(start, end), std::abs(end - start), event.commitString());
}

bool MyFieldEditor::takesInsertion(const QString& inserted) const
{
    const QTextCursor cursor = textCursor();
    const qsizetype start = cursor.selectionStart();
    return takesText(toPlainText().replace(start, cursor.selectionEnd() - start, inserted));
}

// Measured, never counted: one wide letter in place of two narrow ones can push the text out of its line.
bool MyFieldEditor::takesText(const QString& result) const
{
    if (!_delegate || _delegate->fieldEditorAcceptsText(result))
        return true;
    const QString text = toPlainText();
    const QFontMetricsF metrics(font());
    return !_delegate->fieldEditorAcceptsText(text) && metrics.horizontalAdvance(result) < metrics.horizontalAdvance(text);
}

bool MyFieldEditor::focusNextPrevChild(bool)
{
    // Tab and Backtab come to keyPressEvent: the form's own tab chain decides where the edit goes.
    return false;
}
