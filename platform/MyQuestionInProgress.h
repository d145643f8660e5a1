#pragma once
// Whether a window is in the middle of a question: a window-modal dialog is shown over it (a message box, a
// sheet), or a question asked over it still waits in its own event loop. The rest of the program takes clicks and
// keys meanwhile; an answer given while another window's question, asked later, holds the event loop it returns
// through stays pending with its dialog hidden, and the window is still in the middle of it until it returns.
// Main thread only.
class QDialog;
class QWidget;

namespace MyQuestionInProgress {

// Runs the dialog's own event loop (QDialog::exec) and answers its result; its parent's window is asking until then.
int exec(QDialog& dialog);

bool isAsking(const QWidget* window);
// The dialog up over the window; none when there is none, or when an answer only waits.
QWidget* shownQuestion(const QWidget* window);
// Brings the window and its question to the front, the question with the keyboard; when the window's answer waits,
// the question that holds it.
void bringToFront(QWidget* window);

} // namespace MyQuestionInProgress
