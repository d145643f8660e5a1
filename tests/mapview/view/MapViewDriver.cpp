/*
 * Turns points of the view into window pixels and sends them as Qt test events to the window, so
 * that Qt itself decides which widget gets them; only the wheel event goes straight to the view.
 * The delegate logs the calls that come back, each with the view point of the last event. A test
 * calls show() before any input, because the window has no handle to send events to until then.
 */
#include "MapViewDriver.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

QStringList RecordingDelegate::takeCalls()
{
    QStringList taken = calls;
    calls.clear();
    // Cleared together with the calls, so that both lists keep matching index by index. The count
    // of dead-zone questions runs on.
    points.clear();
    return taken;
}

void RecordingDelegate::record(MyMapViewV2& view, const QString& call)
{
    calls << _prefix + call;
    // Without an event yet, (0, 0) stands in, which keeps one point per call.
    points.push_back(view.lastEvent() ? view.convertFromWindowPoint(view.lastEvent()->locationInWindow()) : QPointF());
    // Runs last, so the hook already finds its own call in the list.
    if (onCall)
        onCall(view, call);
}

void RecordingDelegate::mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect)
{
    painter.fillRect(rect, Qt::white);
    if (draw)
        draw(view, painter, rect);
}

void RecordingDelegate::mapViewMouseUp(MyMapViewV2& view, bool aborted)
{
    record(view, aborted ? "up aborted" : "up");
}

bool RecordingDelegate::mapViewIsMouseInDeadZone(MyMapViewV2& view)
{
    ++deadZoneQuestions;
    if (deadZone)
        return deadZone(view);
    // Both points are converted with the view's present geometry, so an offset such as scrolling
    // cancels out. A movement of (3, 4) has length 5 and is already outside the zone.
    const QPointF press = view.convertFromWindowPoint(view.mouseDownEvent()->locationInWindow());
    const QPointF now = view.convertFromWindowPoint(view.lastEvent()->locationInWindow());
    return QLineF(press, now).length() < 5;
}

MapViewDriver::MapViewDriver() : window(std::make_unique<QWidget>())
{
    window->resize(520, 330);
    side = new QWidget(window.get());
    side->setGeometry(0, 0, 100, 330);
    scrollArea = new QScrollArea(window.get());
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setGeometry(110, 10, 400, 300);
    view = new MyMapViewV2;
    // The widget gets the size of the bounds, so one view unit is one pixel.
    view->resize(int(viewBounds.width()), int(viewBounds.height()));
    view->setBounds(viewBounds);
    // The scroll area takes ownership of the view, hence the plain pointer.
    scrollArea->setWidget(view);
}

MapViewDriver::~MapViewDriver()
{
    // A button left held would turn the next test's first movements into drags.
    if (QApplication::mouseButtons() & Qt::LeftButton)
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, outsidePoint());
}

void MapViewDriver::show()
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the map view's window did not become active");
    view->setFocus();
    // Every test starts with the mouse off the map (Qt keeps the last position from one window to the next, and
    // a movement to where the mouse already is reports nothing).
    hoverAtWindowPoint(outsidePoint());
}

QPoint MapViewDriver::windowPoint(QPointF viewPoint) const
{
    // From view to widget coordinates, then to the window's, which takes in the scroll position of
    // the moment. The result is rounded to whole pixels, so a fractional point may arrive slightly
    // displaced.
    return view->mapTo(window.get(), view->convertToWidgetPoint(viewPoint)).toPoint();
}

void MapViewDriver::hover(QPointF viewPoint)
{
    hoverAtWindowPoint(windowPoint(viewPoint));
}

void MapViewDriver::hoverAtWindowPoint(QPoint point)
{
    QTest::mouseMove(window->windowHandle(), point);
}

void MapViewDriver::press(QPointF viewPoint, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, modifiers, windowPoint(viewPoint));
}

void MapViewDriver::drag(QPointF viewPoint)
{
    dragToWindowPoint(windowPoint(viewPoint));
}

void MapViewDriver::dragToWindowPoint(QPoint point)
{
    // The same call as for hovering: what makes it a drag is the button that QTest remembers from
    // an earlier press().
    QTest::mouseMove(window->windowHandle(), point);
}

void MapViewDriver::release(QPointF viewPoint)
{
    releaseAtWindowPoint(windowPoint(viewPoint));
}

void MapViewDriver::releaseAtWindowPoint(QPoint point)
{
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, point);
}

void MapViewDriver::doubleClick(QPointF viewPoint)
{
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, windowPoint(viewPoint));
}

void MapViewDriver::keyPress(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyPress(window->windowHandle(), key, modifiers);
}

void MapViewDriver::keyRelease(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyRelease(window->windowHandle(), key, modifiers);
}

void MapViewDriver::wheelDown(QPointF viewPoint)
{
    const QPointF local = view->convertToWidgetPoint(viewPoint);
    // −120 in the angle delta is one notch, in eighths of a degree; the pixel delta stays empty,
    // as with an ordinary mouse wheel.
    QWheelEvent event(local, view->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Delivered before the call returns, so the event can live on the stack.
    QApplication::sendEvent(view, &event);
}
