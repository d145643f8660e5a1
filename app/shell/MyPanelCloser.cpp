#include "MyPanelCloser.h"

#include "MyCommandRouter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

MyPanelCloser::MyPanelCloser(QWidget* window)
    : QObject(window)
    , _window(window)
{
}

void MyPanelCloser::adopt(QWidget* window)
{
    auto* closer = new MyPanelCloser(window);
    MyCommandRouter::insertResponder(closer, window);
    window->installEventFilter(closer);
}

void MyPanelCloser::performClose(QObject*)
{
    _window->close();
}

// A key that the focused control leaves goes up to its window: an open pop-up list or a control that uses Escape
// itself keeps it.
bool MyPanelCloser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _window && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            _window->close();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
