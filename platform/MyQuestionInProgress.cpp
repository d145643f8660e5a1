#include "MyQuestionInProgress.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace MyQuestionInProgress {

void ask(QDialog* dialog, std::function<void(int result)> answered)
{
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answered](int result) {
        // The connection goes with the dialog, which the answer may take with its window: nothing of it is used
        // once the answer runs.
        const std::function<void(int)> carryOut = answered;
        const QPointer<QDialog> asked = dialog;
        if (carryOut)
            carryOut(result);
        if (asked)
            asked->deleteLater();
    });
    dialog->open(); // modal to its window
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
    return shownQuestion(window) != nullptr;
}

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    QWidget* question = shownQuestion(window);
    QWidget* front = question ? question : window;
    front->raise();
    front->activateWindow();
}

bool bringFirstToFront(const QList<QWidget*>& windows)
{
    for (QWidget* window : windows) {
        if (window && window->isVisible() && shownQuestion(window)) {
            bringToFront(window);
            return true;
        }
    }
    return false;
}

} // namespace MyQuestionInProgress
