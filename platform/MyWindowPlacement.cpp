#include "MyWindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>

namespace {

// How far each document window steps from the one in front, down and right.
constexpr int cascadeStep = 24;
const QString frameWatcherName = QStringLiteral("MyWindowPlacementFrameWatcher");

// The frame's margins as the window system knows them now: none before the window manager has framed the window.
QMargins marginsOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool isFramed(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !window->windowFlags().testFlag(Qt::FramelessWindowHint)
        && !marginsOf(window).isNull();
}

bool isFramedWindow(const QWidget* widget)
{
    return widget->isVisible() && isFramed(widget);
}

QRect outerFrame(const QRect& geometry, const QMargins& frame)
{
    return geometry.marginsAdded(frame);
}

QScreen* screenOf(const QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The window manager frames a window once it shows, and only then tells how wide the frame is: the window placed
// with other margins is then brought back inside, on the next turn of the event loop (not while it moves or
// paints), and the watch ends.
class FrameWatcher final : public QObject {
public:
    explicit FrameWatcher(QWidget* window)
        : QObject(window)
        , _window(window)
    {
        setObjectName(frameWatcherName);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        if (watched != _window || !isFramed(_window))
            return false;
        _window->removeEventFilter(this);
        deleteLater();
        QWidget* window = _window;
        QMetaObject::invokeMethod(window, [window] { keepInside(window); }, Qt::QueuedConnection);
        return false;
    }

private:
    static void keepInside(QWidget* window)
    {
        const QRect area = MyWindowPlacement::availableArea(window);
        const QMargins frame = marginsOf(window);
        if (!area.isEmpty() && !area.contains(window->geometry().marginsAdded(frame)))
            window->setGeometry(MyWindowPlacement::fitInside(window->geometry(), frame, area));
    }

    QWidget* const _window;
};

void watchFrame(QWidget* window)
{
    if (!isFramed(window) && !window->findChild<QObject*>(frameWatcherName, Qt::FindDirectChildrenOnly))
        new FrameWatcher(window);
}

} // namespace

namespace MyWindowPlacement {

QMargins frameMargins(const QWidget* window)
{
    if (window && isFramedWindow(window))
        return marginsOf(window);
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (isFramedWindow(other))
            return marginsOf(other);
    return {};
}

QRect availableArea(const QWidget* window)
{
    const QScreen* screen = screenOf(window);
    return screen ? screen->availableGeometry() : QRect();
}

QRect fitInside(const QRect& geometry, const QMargins& frame, const QRect& area)
{
    if (area.isEmpty())
        return geometry;
    const QSize room = area.marginsRemoved(frame).size();
    QRect outer = outerFrame(QRect(geometry.topLeft(), geometry.size().boundedTo(room)), frame);
    // Past the right or bottom edge first, so that a frame as large as the area keeps its top left inside.
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return outer.marginsRemoved(frame);
}

QRect cascade(const QRect& frontGeometry, const QSize& size, const QMargins& frame, const QRect& area)
{
    const QRect fitted = fitInside(QRect(area.topLeft(), size), frame, area);
    QRect outer = outerFrame(QRect(frontGeometry.topLeft(), fitted.size()), frame);
    outer.translate(cascadeStep, cascadeStep);
    // Each way on its own: a window as wide as the area still steps down.
    if (outer.right() > area.right() || outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.bottom() > area.bottom() || outer.top() < area.top())
        outer.moveTop(area.top());
    return fitInside(outer.marginsRemoved(frame), frame, area);
}

void setGeometryInside(QWidget* window, const QRect& geometry)
{
    const QScreen* screen = QGuiApplication::screenAt(geometry.center());
    const QRect area = screen ? screen->availableGeometry() : availableArea(window);
    window->setGeometry(fitInside(geometry, frameMargins(window), area));
    watchFrame(window);
}

void placeNewWindow(QWidget* window, const QWidget* frontWindow)
{
    const QRect area = availableArea(frontWindow ? frontWindow : window);
    const QMargins frame = frameMargins(window);
    if (frontWindow) {
        window->setGeometry(cascade(frontWindow->geometry(), window->size(), frame, area));
    } else {
        QRect outer = outerFrame(fitInside(QRect(area.topLeft(), window->size()), frame, area), frame);
        outer.moveCenter(area.center());
        window->setGeometry(fitInside(outer.marginsRemoved(frame), frame, area));
    }
    watchFrame(window);
}

} // namespace MyWindowPlacement
