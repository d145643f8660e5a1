#include "MyQuestionInProgress.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

// The questions whose event loops run, the innermost last: only its answer can return at once.
struct RunningQuestion {
    QPointer<QDialog> dialog;
    QPointer<QWidget> window;
};

QList<RunningQuestion>& runningQuestions()
{
    static QList<RunningQuestion> questions;
    return questions;
}

QWidget* windowOf(const QDialog& dialog)
{
    return dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
}

bool isRunning(const QWidget* dialog)
{
    for (const RunningQuestion& question : runningQuestions())
        if (question.dialog == dialog)
            return true;
    return false;
}

// The question whose event loop runs innermost and that is up; none when every one up is answered.
QDialog* innermostQuestion()
{
    const QList<RunningQuestion>& running = runningQuestions();
    for (qsizetype index = running.size() - 1; index >= 0; --index)
        if (running[index].dialog && running[index].dialog->isVisible())
            return running[index].dialog;
    return nullptr;
}

void bringWindowToFront(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
}

} // namespace

namespace MyQuestionInProgress {

int exec(QDialog& dialog)
{
    QList<RunningQuestion>& running = runningQuestions();
    running.append({&dialog, windowOf(dialog)});
    const int result = dialog.exec();
    // Event loops end innermost first.
    running.removeLast();
    return result;
}

QWidget* shownQuestion(const QWidget* window)
{
    if (!window)
        return nullptr;
    // The last one to join the window is in front.
    QWidget* shown = nullptr;
    for (QDialog* dialog : window->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->windowModality() != Qt::NonModal)
            shown = dialog;
    return shown;
}

bool isAsking(const QWidget* window)
{
    if (!window)
        return false;
    for (const RunningQuestion& question : runningQuestions())
        if (question.window == window)
            return true;
    return shownQuestion(window) != nullptr;
}

// The question to answer first: an answer given to any other one returns only through the innermost event loop.
void bringToFront(QWidget* window)
{
    if (!window)
        return;
    bringWindowToFront(window);
    QWidget* question = shownQuestion(window);
    if (!question || isRunning(question)) {
        if (QDialog* innermost = innermostQuestion()) {
            question = innermost;
            if (QWidget* holder = windowOf(*innermost))
                bringWindowToFront(holder);
        }
    }
    QWidget* front = question ? question : window;
    front->raise();
    front->activateWindow();
}

} // namespace MyQuestionInProgress
