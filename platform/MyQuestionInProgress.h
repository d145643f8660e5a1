#pragma once
// The questions asked over a window (a message box, a sheet), as the original platform's sheets: a question is
// shown modal to its window alone and the call returns at once; the rest of the program takes clicks and keys
// meanwhile, and the answer is carried out in a completion the moment it is given. A window is in the middle of a
// question while one is up over it. Main thread only.
#include <QList>

#include <functional>

class QDialog;
class QWidget;

namespace MyQuestionInProgress {

// Shows the dialog modal to its parent's window and returns; `answered` gets the dialog's result as it closes, and
// the dialog goes afterwards. A dialog without a parent blocks every window.
void ask(QDialog* dialog, std::function<void(int result)> answered);

bool isAsking(const QWidget* window);
// The dialog up over the window; none when there is none.
QWidget* shownQuestion(const QWidget* window);
// Brings the window and its question to the front, the question with the keyboard.
void bringToFront(QWidget* window);
// The first of the windows with a question up, brought to the front with it; false when none has one.
bool bringFirstToFront(const QList<QWidget*>& windows);

} // namespace MyQuestionInProgress
