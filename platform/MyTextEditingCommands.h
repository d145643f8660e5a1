#pragma once
// While a text is being typed, the standard editing commands are the text's, as they were the field editor's on
// the original platform: Undo and Redo act on the typing, Delete removes the selected text, and each item is
// enabled only when it has something to act on. Route commands never see them then.
//
// Text widgets are line edits and text views (QLineEdit, QTextEdit, QPlainTextEdit). Main thread only.
#include <QByteArray>

class QObject;

namespace MyTextEditingCommands {

// Whether the object is a text widget, which answers the standard editing commands itself.
bool isTextWidget(const QObject* object);
// "undo", "redo", "cut", "copy", "paste", "deleteSelection", "selectAll".
bool isStandardEditingCommand(const QByteArray& command);
// Whether the text widget has something for the command to act on now.
bool canPerform(const QObject* textWidget, const QByteArray& command);
// Runs the command on the text widget; false when it had nothing to act on.
bool perform(QObject* textWidget, const QByteArray& command);

} // namespace MyTextEditingCommands
