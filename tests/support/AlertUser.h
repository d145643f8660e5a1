#pragma once
// Plays the user of the alerts a window shows over itself (Qt's message boxes): waits for the one shown, reads its
// buttons and presses one by its title, as a click does.
#include "TestSupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

namespace test {

// The alert shown over the window, once one is; none when none comes.
inline QMessageBox* shownAlert(QWidget* window)
{
    QMessageBox* shown = nullptr;
    waitUntil([&] {
        for (QMessageBox* box : window->findChildren<QMessageBox*>())
            if (box->isVisible())
                shown = box;
        return shown != nullptr;
    });
    return shown;
}

// The titles of the alert's buttons, sorted: their order on screen is the style's.
inline QStringList sortedButtonTitles(const QMessageBox* box)
{
    QStringList titles;
    for (const QAbstractButton* button : box->buttons())
        titles << button->text();
    titles.sort();
    return titles;
}

// Clicks the button of that title; false when the alert has none.
inline bool press(QMessageBox* box, const QString& title)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == title) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    return false;
}

} // namespace test
