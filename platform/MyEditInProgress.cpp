#include "MyEditInProgress.h"

#include "MyRefusalNote.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QWidget>

MyEditInProgress& MyEditInProgress::of(QWidget* widget)
{
    if (MyEditInProgress* owner = find(widget))
        return *owner;
    return *new MyEditInProgress(widget->window());
}

MyEditInProgress* MyEditInProgress::find(const QWidget* widget)
{
    return widget ? widget->window()->findChild<MyEditInProgress*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

MyEditInProgress::MyEditInProgress(QWidget* window)
    : QObject(window)
    , _window(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keyboardDidMove(now); });
    window->installEventFilter(this);
}

void MyEditInProgress::begin(MyEdit edit)
{
    if (_edit.editor && _edit.editor != edit.editor)
        end(MyEditEnd::Leave);
    _edit = std::move(edit);
}

bool MyEditInProgress::end(MyEditEnd how, const QWidget* editor)
{
    if (!_edit.editor || (editor && editor != _edit.editor))
        return true;
    if (how == MyEditEnd::Cancel) {
        const MyEdit edit = _edit.closesWhenPutBack ? close() : _edit;
        if (edit.putBack)
            edit.putBack(how);
        return true;
    }
    const QString refused = _edit.refusal ? _edit.refusal() : QString();
    if (!refused.isEmpty()) {
        if (how == MyEditEnd::Return) {
            MyRefusalNote::tell(_edit.editor, refused);
            return false;
        }
        // Told as this edit ends, next to the value put back: the note of the edit kept open goes with it.
        const MyEdit edit = close();
        MyRefusalNote::tell(edit.editor, refused);
        if (edit.putBack)
            edit.putBack(how);
        return true;
    }
    const MyEdit edit = close();
    if (edit.enter)
        edit.enter(how);
    return true;
}

// Forgotten before the editor's own end runs: whatever that end does with the keyboard (a cell editor gives it to
// its table, the next field of a form opens) is no way out of this edit any more.
// A note told while the edit stayed open goes with it.
MyEdit MyEditInProgress::close()
{
    MyRefusalNote::withdraw(_edit.editor);
    return std::exchange(_edit, MyEdit());
}

void MyEditInProgress::forget(const QWidget* editor)
{
    if (_edit.editor == editor)
        close();
}

void MyEditInProgress::drop()
{
    close();
}

// Only another control of this window ends the edit: the menus and pop-ups are windows of their own, the menu bar
// holds the keys only while the user walks the menus, and no focus, or a focus in another window, is this window
// going to the background.
void MyEditInProgress::keyboardDidMove(QWidget* now)
{
    QWidget* editor = _edit.editor;
    if (!editor || !now || now->window() != _window || qobject_cast<QMenuBar*>(now))
        return;
    if (now == editor || editor->isAncestorOf(now))
        return;
    end(MyEditEnd::Leave);
}

bool MyEditInProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _window && event->type() == QEvent::WindowActivate)
        takeBackTheKeyboard();
    return QObject::eventFilter(watched, event);
}

// The window is active again: the keyboard goes back to the edit, also when the menu bar held it as the window
// went to the background (Qt would give it back to the bar).
void MyEditInProgress::takeBackTheKeyboard()
{
    QWidget* editor = _edit.editor;
    if (!editor || !editor->isVisible() || !editor->isEnabled())
        return;
    QWidget* focus = _window->focusWidget();
    if (!focus || qobject_cast<QMenuBar*>(focus))
        editor->setFocus(Qt::ActiveWindowFocusReason);
}
