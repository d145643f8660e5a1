#pragma once
// While a text is being typed, the standard editing commands are the text's, as they were the field editor's on
// the original platform: Undo and Redo act on the typing while it has something to undo, Redo also when it has
// nothing to redo (then grey, as typing cleared the document's redo); otherwise they are the document's, as the
// field editor and the document shared one undo. Undo that takes the typing back to where it began ends the text's
// own history, so from there Undo and Redo are the document's. Delete removes the selected text, and the
// other items are enabled only when they have something to act on. Route commands never see them then.
//
// Paste into a line edit brings the clipboard's lines in as one line (MyOneLineText).
//
// Text widgets are line edits and text views (QLineEdit, QTextEdit, QPlainTextEdit), and the spin boxes and
// editable combo boxes that hold a line edit behind them. Main thread only.
#include <QByteArray>

class QObject;

namespace MyTextEditingCommands {

// Whether the object is a text widget, which answers the standard editing commands itself.
bool isTextWidget(const QObject* object);
// Whether the text widget answers the command: Undo only while the typing has something to undo, Redo while it
// has something to undo or redo.
bool answers(const QObject* textWidget, const QByteArray& command);
// "undo", "redo", "cut", "copy", "paste", "deleteSelection", "selectAll".
bool isStandardEditingCommand(const QByteArray& command);
// Whether the text widget has something for the command to act on now.
bool canPerform(const QObject* textWidget, const QByteArray& command);
// Runs the command on the text widget; false when it had nothing to act on.
bool perform(QObject* textWidget, const QByteArray& command);

} // namespace MyTextEditingCommands
