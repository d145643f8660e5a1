#pragma once
// The questions on screen as the user sees them, and the user's hands on them: the message boxes and the new-route
// sheet up over a window, their buttons, the keys pressed where the keyboard is, and the window manager's close
// button (which Qt does not pass to a window while a dialog of its own blocks it).
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace questiontest {

// Confirm is the question's own action: Revert, Overwrite, Create Route.
enum class Answer { Save, DontSave, Cancel, Confirm };

inline QWidget* visibleWindowNamed(const char* objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(objectName) && widget->isVisible())
            return widget;
    return nullptr;
}

inline bool isQuestion(const QWidget* widget)
{
    return widget->isVisible()
        && (qobject_cast<const QMessageBox*>(widget) || widget->objectName() == QStringLiteral("MyNewRouteWindow"));
}

inline QWidget* windowUnder(const QWidget* question)
{
    return question->parentWidget() ? question->parentWidget()->window() : nullptr;
}

// The question up over the window: a message box or the new-route sheet.
inline QWidget* questionOver(const QWidget* window)
{
    if (!window)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (isQuestion(widget) && windowUnder(widget) == window)
            return widget;
    return nullptr;
}

inline int questionsUp()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += isQuestion(widget) ? 1 : 0;
    return count;
}

// Shown, and on screen: a window whose close Qt took for done is gone from the screen although still shown.
inline bool isOnScreen(const QWidget* window)
{
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isVisible()
        && window->windowHandle()->handle();
}

inline bool isActive(const QWidget* window)
{
    return window && QApplication::activeWindow() == window;
}

inline bool isBlockedByItsDialog(const QWidget* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != window && widget->isVisible()
            && (widget->windowModality() == Qt::ApplicationModal
                || (widget->windowModality() == Qt::WindowModal && windowUnder(widget) == window)))
            return true;
    return false;
}

// The window manager's close button: the close event reaches the window unless a dialog of its own blocks it.
inline void clickCloseButton(QWidget* window)
{
    if (!window || isBlockedByItsDialog(window))
        return;
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// A key pressed where the keyboard is in the window.
inline void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, key, modifiers);
}

inline QAbstractButton* buttonFor(QWidget* question, Answer answer)
{
    if (auto* box = qobject_cast<QMessageBox*>(question)) {
        switch (answer) {
        case Answer::Save:
            return box->button(QMessageBox::Save);
        case Answer::DontSave:
            return box->button(QMessageBox::Discard);
        case Answer::Cancel:
            return box->button(QMessageBox::Cancel);
        case Answer::Confirm:
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::AcceptRole)
                    return button;
            return nullptr;
        }
    }
    auto* buttons = question ? question->findChild<QDialogButtonBox*>() : nullptr;
    if (!buttons)
        return nullptr;
    if (answer == Answer::Cancel)
        return buttons->button(QDialogButtonBox::Cancel);
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return button;
    return nullptr;
}

// What a failure found: the windows and questions up and which one has the keyboard.
inline QString describeScreen()
{
    QStringList shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->inherits("QMenu"))
            continue;
        QString name = isQuestion(widget) ? QStringLiteral("question over ")
                + (windowUnder(widget) ? windowUnder(widget)->windowTitle() : QStringLiteral("nothing"))
                                          : widget->windowTitle();
        if (isActive(widget))
            name += QStringLiteral(" (active)");
        shown << name;
    }
    return shown.join(QStringLiteral(", "));
}

} // namespace questiontest
