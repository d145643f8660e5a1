#include "MyTextEditingCommands.h"

#include "MyOneLineText.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The widget that holds the text: the object itself, or the line edit behind a spin box or an editable combo box.
QObject* textOf(const QObject* object)
{
    auto* widget = const_cast<QObject*>(object);
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return widget;
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->isEditable() ? box->lineEdit() : nullptr;
    if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(widget))
        return spinBox->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

bool clipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

bool canPerformOnLine(const QLineEdit& field, const QByteArray& command)
{
    const bool editable = !field.isReadOnly();
    // A hidden text is never copied out of its field.
    const bool shown = field.echoMode() == QLineEdit::Normal;
    if (command == "undo")
        return editable && field.isUndoAvailable();
    if (command == "redo")
        return editable && field.isRedoAvailable();
    if (command == "cut")
        return editable && shown && field.hasSelectedText();
    if (command == "copy")
        return shown && field.hasSelectedText();
    if (command == "paste")
        return editable && clipboardHasText();
    if (command == "deleteSelection")
        return editable && field.hasSelectedText();
    if (command == "selectAll")
        return !field.text().isEmpty();
    return false;
}

// QTextEdit and QPlainTextEdit share no base for these; both answer the same calls.
template <class TextView>
bool canPerformOnText(const TextView& view, const QByteArray& command)
{
    const bool editable = !view.isReadOnly();
    const bool selected = view.textCursor().hasSelection();
    const QTextDocument* document = view.document();
    if (command == "undo")
        return editable && document->isUndoAvailable();
    if (command == "redo")
        return editable && document->isRedoAvailable();
    if (command == "cut")
        return editable && selected;
    if (command == "copy")
        return selected;
    if (command == "paste")
        return editable && clipboardHasText();
    if (command == "deleteSelection")
        return editable && selected;
    if (command == "selectAll")
        return !document->isEmpty();
    return false;
}

template <class TextView>
void removeSelectedText(TextView& view)
{
    QTextCursor cursor = view.textCursor();
    cursor.removeSelectedText();
    view.setTextCursor(cursor);
}

// A set text has no history; the caret and the selection stay where they were.
void forgetHistory(QLineEdit& field)
{
    const int caret = field.cursorPosition();
    const int start = field.selectionStart();
    const int length = int(field.selectedText().size());
    field.setText(field.text());
    if (start < 0)
        field.setCursorPosition(caret);
    else if (caret == start)
        field.setSelection(start + length, -length);
    else
        field.setSelection(start, length);
}

// Undo that has taken the typing back to where it began ends the text's own history: from there Undo and Redo are
// the document's, and the undone typing cannot come back over the document's steps.
void endHistoryAtItsStart(QObject* textWidget)
{
    if (auto* field = qobject_cast<QLineEdit*>(textWidget)) {
        if (!field->isUndoAvailable() && field->isRedoAvailable())
            forgetHistory(*field);
        return;
    }
    QTextDocument* document = nullptr;
    if (auto* view = qobject_cast<QTextEdit*>(textWidget))
        document = view->document();
    else if (auto* view = qobject_cast<QPlainTextEdit*>(textWidget))
        document = view->document();
    if (document && !document->isUndoAvailable())
        document->clearUndoRedoStacks(QTextDocument::RedoStack);
}

void deleteSelection(QObject* textWidget)
{
    if (auto* field = qobject_cast<QLineEdit*>(textWidget))
        field->del(); // with a selection, removes just the selection
    else if (auto* view = qobject_cast<QTextEdit*>(textWidget))
        removeSelectedText(*view);
    else if (auto* view = qobject_cast<QPlainTextEdit*>(textWidget))
        removeSelectedText(*view);
}

} // namespace

namespace MyTextEditingCommands {

bool isTextWidget(const QObject* object)
{
    return textOf(object) != nullptr;
}

bool answers(const QObject* textWidget, const QByteArray& command)
{
    if (!isTextWidget(textWidget) || !isStandardEditingCommand(command))
        return false;
    // Typing and the document share one history, and typing clears the document's redo: Redo is the text's (grey
    // when it has nothing to redo) as long as anything typed could be undone.
    if (command == "redo")
        return canPerform(textWidget, "redo") || canPerform(textWidget, "undo");
    return command != "undo" || canPerform(textWidget, command);
}

bool isStandardEditingCommand(const QByteArray& command)
{
    static const QByteArrayList commands {"undo", "redo", "cut", "copy", "paste", "deleteSelection", "selectAll"};
    return commands.contains(command);
}

bool canPerform(const QObject* object, const QByteArray& command)
{
    const QObject* textWidget = textOf(object);
    if (const auto* field = qobject_cast<const QLineEdit*>(textWidget))
        return canPerformOnLine(*field, command);
    if (const auto* view = qobject_cast<const QTextEdit*>(textWidget))
        return canPerformOnText(*view, command);
    if (const auto* view = qobject_cast<const QPlainTextEdit*>(textWidget))
        return canPerformOnText(*view, command);
    return false;
}

bool perform(QObject* object, const QByteArray& command)
{
    QObject* textWidget = textOf(object);
    if (!canPerform(textWidget, command))
        return false;
    if (command == "deleteSelection") {
        deleteSelection(textWidget);
        return true;
    }
    // A line edit takes the clipboard's lines as its one line.
    if (auto* field = qobject_cast<QLineEdit*>(textWidget); field && command == "paste") {
        MyOneLineText::paste(field);
        return true;
    }
    // The others are slots of every text widget: undo(), redo(), cut(), copy(), paste(), selectAll().
    if (!QMetaObject::invokeMethod(textWidget, command.constData(), Qt::DirectConnection))
        return false;
    if (command == "undo")
        endHistoryAtItsStart(textWidget);
    return true;
}

} // namespace MyTextEditingCommands
