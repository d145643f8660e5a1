/*
 * Turns Qt's mouse, wheel and key events into gesture and hover calls on one delegate, and lets
 * that delegate paint in coordinates with y up. The Qt handlers build events in window coordinates
 * and hand them to mouseDown, mouseDragged, mouseMoved or mouseUp, which store each event before
 * calling the delegate, so that it can be read back. The stored press and drag start say which
 * phase a gesture is in. New bounds, modifiers or window activation replay the last event, and a
 * delegate set during a press takes over only after the release.
 */
#include "MyMapViewV2.h"

#include "MapViewLog.h"
#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyGeometry.h"
#include "MyMapViewDelegate.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace {

// At most ten scroll steps a second while a drag is held outside the visible part.
constexpr int autoscrollPeriodMs = 100;

// NoModifier means that the key is not a modifier, which is what the key handlers test for.
Qt::KeyboardModifier modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

} // namespace

MyMapViewV2::MyMapViewV2(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the background of an opaque widget, so paintEvent must cover the whole
    // rectangle it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends movements only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    // Escape, Delete and the modifier keys arrive only with the keyboard focus, which a click or
    // Tab gives.
    setFocusPolicy(Qt::StrongFocus);
    QWidget::setCursor(_cursor);
}

MyMapViewV2::~MyMapViewV2() = default;

// --- Coordinates ---

QRectF MyMapViewV2::bounds() const
{
    // Until setBounds is called, one view unit is one widget pixel.
    return _bounds ? *_bounds : QRectF(0, 0, width(), height());
}

void MyMapViewV2::setBounds(const QRectF& bounds)
{
    // Equal bounds return early, without a repaint or a replayed event.
    if (_bounds && *_bounds == bounds)
        return;
    _bounds = bounds;
    update();
    // The unmoved mouse now lies on another view point, which the delegate must learn.
    handleLastEventAgain();
}

// Widget pixels per view unit on each axis: 800 pixels over bounds 400 wide give 2. An empty size
// gives 1, so the conversions never divide by zero.
QPointF MyMapViewV2::viewScale() const
{
    const QRectF b = bounds();
    return QPointF(b.width() != 0 && width() != 0 ? width() / b.width() : 1.0,
                   b.height() != 0 && height() != 0 ? height() / b.height() : 1.0);
}

QPointF MyMapViewV2::convertFromWidgetPoint(QPointF widgetPoint) const
{
    const QRectF b = bounds();
    const QPointF scale = viewScale();
    // With a widget of 800 by 600 and bounds of 400 by 300 at the origin, widget point (200, 100)
    // becomes x 200 / 2 = 100 and y 300 - 100 / 2 = 250. convertToWidgetPoint leads back to (200,
    // 100).
    return QPointF(b.x() + widgetPoint.x() / scale.x(), b.y() + b.height() - widgetPoint.y() / scale.y());
}

QPointF MyMapViewV2::convertToWidgetPoint(QPointF viewPoint) const
{
    const QRectF b = bounds();
    const QPointF scale = viewScale();
    return QPointF((viewPoint.x() - b.x()) * scale.x(), (b.y() + b.height() - viewPoint.y()) * scale.y());
}

QRectF MyMapViewV2::convertFromWidgetRect(const QRectF& widgetRect) const
{
    // The flip swaps upper and lower edges, so the rectangle is rebuilt from two converted corners
    // instead of converting its origin and size.
    return MyRectEnclosingPoints(convertFromWidgetPoint(widgetRect.topLeft()),
                                 convertFromWidgetPoint(widgetRect.bottomRight()));
}

QRectF MyMapViewV2::convertToWidgetRect(const QRectF& viewRect) const
{
    return MyRectEnclosingPoints(convertToWidgetPoint(viewRect.topLeft()), convertToWidgetPoint(viewRect.bottomRight()));
}

// Events keep window positions because those stay true when the view scrolls under a still mouse;
// converting late gives the view point as it is now.
QPointF MyMapViewV2::convertFromWindowPoint(QPointF windowPoint) const
{
    return convertFromWidgetPoint(mapFrom(window(), windowPoint));
}

QPointF MyMapViewV2::windowLocation(QPointF widgetPoint) const
{
    return mapTo(window(), widgetPoint);
}

QRectF MyMapViewV2::visibleRect() const
{
    // The widget clipped by each of its ancestors, up to the window.
    QRect visible = rect();
    // The sum of the positions passed so far, which brings each ancestor's rectangle into this
    // widget's coordinates. A view at (-300, -50) in a viewport of 500 by 400 is visible from
    // (300, 50) with that size.
    QPoint offset(0, 0);
    for (const QWidget* widget = this; !widget->isWindow() && widget->parentWidget(); widget = widget->parentWidget()) {
        offset += widget->pos();
        visible = visible.intersected(widget->parentWidget()->rect().translated(-offset));
    }
    return convertFromWidgetRect(QRectF(visible));
}

bool MyMapViewV2::mouseInVisibleRect(QPointF viewPoint) const
{
    const QRectF r = visibleRect();
    // In widget pixels the left and top edges belong to the area and the right and bottom edges do
    // not. As y is flipped, the top edge is the greatest y here, so that end is included and the
    // smallest y is not.
    return viewPoint.x() >= r.left() && viewPoint.x() < r.left() + r.width() && viewPoint.y() > r.top()
        && viewPoint.y() <= r.top() + r.height();
}

QAbstractScrollArea* MyMapViewV2::enclosingScrollArea() const
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        // Being inside the viewport is required, as only what lies there is scrolled by the area.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget); area && area->viewport()->isAncestorOf(this))
            return area;
    }
    return nullptr;
}

void MyMapViewV2::scrollPointToCenter(QPointF viewPoint)
{
    QAbstractScrollArea* area = enclosingScrollArea();
    if (!area)
        return;
    // Where the point lies in the whole view, in widget pixels, less half the viewport. The scroll bars' page
    // steps are the viewport's size as the scroll area has just computed it for the view's present size; the
    // viewport widget itself is resized later, when the scroll area lays out its scroll bars.
    const QPointF widgetPoint = convertToWidgetPoint(viewPoint);
    QScrollBar* horizontal = area->horizontalScrollBar();
    QScrollBar* vertical = area->verticalScrollBar();
    // A point at pixel 1000 with a page step of 600 scrolls to 700. The scroll bar clamps the
    // value, so a point near the chart's edge ends up off centre.
    horizontal->setValue(int(std::lround(widgetPoint.x() - horizontal->pageStep() / 2.0)));
    vertical->setValue(int(std::lround(widgetPoint.y() - vertical->pageStep() / 2.0)));
}

void MyMapViewV2::setNeedsDisplay()
{
    update();
}

void MyMapViewV2::setNeedsDisplayInRect(const QRectF& viewRect)
{
    // One more pixel around, for the antialiased edges of what is drawn up to the rectangle's border.
    update(convertToWidgetRect(viewRect).toAlignedRect().adjusted(-1, -1, 1, 1));
}

// --- Delegate ---

MyMapViewDelegate* MyMapViewV2::currentDelegate() const
{
    // The raw pointer is used only while its token lives, so a destroyed delegate reads as none.
    // Event code asks again after each delegate call, since that call may end the delegate.
    return _delegateToken.expired() ? nullptr : _delegate;
}

MyMapViewDelegate* MyMapViewV2::delegate() const
{
    // Returns the chosen delegate, even one still waiting; currentDelegate is the one that gets
    // the events.
    if (_hasNextDelegate)
        return _nextDelegateToken.expired() ? nullptr : _nextDelegate;
    return currentDelegate();
}

void MyMapViewV2::setDelegate(MyMapViewDelegate* delegate)
{
    // Compared with the waiting delegate if there is one. With A current and B waiting, choosing A
    // again replaces B, and updateDelegate then finds nothing to change.
    if (_hasNextDelegate ? delegate == _nextDelegate : delegate == currentDelegate())
        return;
    _hasNextDelegate = true;
    _nextDelegate = delegate;
    _nextDelegateToken = delegate ? delegate->lifeToken() : std::weak_ptr<void>();
    // The delegate that saw the press must also see its end, so during a press the change waits
    // for mouseUp.
    if (!_mouseDownEvent)
        updateDelegate();
}

void MyMapViewV2::updateDelegate()
{
    // The waiting state is cleared before any delegate is called, so a setDelegate from within
    // those calls starts a fresh change that is not wiped afterwards.
    _hasNextDelegate = false;
    MyMapViewDelegate* next = _nextDelegateToken.expired() ? nullptr : _nextDelegate;
    const std::weak_ptr<void> nextToken = _nextDelegateToken;
    _nextDelegate = nullptr;
    _nextDelegateToken.reset();
    if (next == currentDelegate())
        return;
    // With the mouse inside, the old delegate is told that it left and the new one that it
    // entered, so each sees a complete hover.
    if (_lastEventInside) {
        if (auto* d = currentDelegate())
            d->mapViewMouseLeaved(*this);
    }
    _delegate = next;
    _delegateToken = nextToken;
    if (_lastEventInside) {
        if (auto* d = currentDelegate())
            d->mapViewMouseEntered(*this);
    }
    update();
}

// --- Events ---

Qt::KeyboardModifiers MyMapViewV2::lastModifierFlags() const
{
    return _lastEvent ? _lastEvent->modifierFlags() : Qt::KeyboardModifiers();
}

MyMapEvent MyMapViewV2::cloneEvent(const MyMapEvent& event, Qt::KeyboardModifiers modifierFlags) const
{
    MyMapEvent clone = event.withModifierFlags(modifierFlags);
    // A wheel event replayed for a modifier change must not count as another scroll, so it becomes
    // the movement that fits the press state.
    if (event.type() == MyMapEvent::ScrollWheel)
        clone = clone.withType(_mouseDownEvent ? MyMapEvent::LeftMouseDragged : MyMapEvent::MouseMoved);
    return clone;
}

bool MyMapViewV2::isMainWindow() const
{
    return window()->isActiveWindow();
}

// In an inactive window the mouse counts as outside, wherever it is.
bool MyMapViewV2::isEventInside(const MyMapEvent& event) const
{
    return !event.isOutside() && isMainWindow()
        && mouseInVisibleRect(convertFromWindowPoint(event.locationInWindow()));
}

// Call it once for each event. A second call with the same event would set the previous state
// equal to the new one, and mouseMoved would miss the crossing of the edge.
void MyMapViewV2::updateLastEvent(const MyMapEvent& event)
{
    _prevEventInside = _lastEventInside;
    _lastEvent = event;
    _lastEventInside = isEventInside(event);
}

void MyMapViewV2::mouseMoved(const MyMapEvent& event)
{
    updateLastEvent(event);
    auto* d = currentDelegate();
    if (!d)
        return;
    // A crossing is reported as entered or leaved alone, without a moved call for the same event.
    // Movement that stays outside reports nothing.
    if (_lastEventInside != _prevEventInside) {
        if (_lastEventInside)
            d->mapViewMouseEntered(*this);
        else
            d->mapViewMouseLeaved(*this);
    } else if (_lastEventInside) {
        d->mapViewMouseMoved(*this);
    }
}

void MyMapViewV2::mouseDown(const MyMapEvent& event)
{
    // A release that never came (the pointer was taken away mid-press) ends the previous press first.
    if (_mouseDownEvent)
        mouseUp(event.withType(MyMapEvent::LeftMouseUp));
    // The press may be the first event seen inside, for instance without any earlier movement.
    // Treating it as a movement first gives the delegate its entered call before the press.
    if (!_lastEventInside)
        mouseMoved(event);
    updateLastEvent(event);
    // Set before the delegate is called, so that it can read the press, and so that a change of
    // tool during the call waits.
    _mouseDownEvent = event;
    if (auto* d = currentDelegate())
        d->mapViewMouseDown(*this);
    auto* d = currentDelegate();
    // A press outside the dead zone starts the drag at once. Without a delegate there is no dead
    // zone either, and the drag counts as started.
    if (!d || !d->mapViewIsMouseInDeadZone(*this)) {
        _startEvent = event;
        if (d)
            d->mapViewDidStart(*this);
    }
}

void MyMapViewV2::mouseDragged(const MyMapEvent& event)
{
    updateLastEvent(event);
    // After Escape, movements are still recorded but not reported, until the release ends the
    // gesture.
    if (_aborted)
        return;
    auto* d = currentDelegate();
    // True only with a delegate, which is why the cancel branch below can use d without testing
    // it.
    const bool inDeadZone = d && d->mapViewIsMouseInDeadZone(*this);
    if (!inDeadZone) {
        if (_startEvent) {
            if (d)
                d->mapViewDidUpdate(*this);
        } else {
            _startEvent = event;
            if (d)
                d->mapViewDidStart(*this);
        }
    } else if (_startEvent) {
        // The start is cleared after the call, so the delegate can still read it. Leaving the dead
        // zone again then begins a new drag with its own start.
        d->mapViewDidCancel(*this);
        _startEvent.reset();
    }
}

void MyMapViewV2::mouseUp(const MyMapEvent& event)
{
    updateLastEvent(event);
    // False for a click that never left the dead zone, or after a cancel; the delegate then gets
    // only the mouse up.
    if (_startEvent) {
        if (auto* d = currentDelegate())
            d->mapViewDidEnd(*this);
        _startEvent.reset();
    }
    const bool aborted = _aborted;
    if (auto* d = currentDelegate())
        d->mapViewMouseUp(*this, aborted);
    _aborted = false;
    // The press is still readable in the end and mouse up calls, but gone for the hover call that
    // follows.
    _mouseDownEvent.reset();
    if (auto* d = currentDelegate()) {
        // Drags send no entered or leaved calls, so the release tells the delegate on which side
        // the mouse ended.
        if (_lastEventInside)
            d->mapViewMouseMoved(*this);
        else
            d->mapViewMouseLeaved(*this);
    }
    // Last, so that the old delegate has received the whole gesture before the new one takes over.
    if (_hasNextDelegate)
        updateDelegate();
}

// The press decides, not the event's type: Qt's enter and leave also count as dragging while the
// button is held.
void MyMapViewV2::handleAsMovement(const MyMapEvent& event)
{
    if (_mouseDownEvent)
        mouseDragged(event);
    else
        mouseMoved(event);
}

void MyMapViewV2::handleLastEventAgain()
{
    // Passes a copy, because the handlers overwrite _lastEvent while they still use the event they
    // were given.
    if (_lastEvent)
        handleAsMovement(MyMapEvent(*_lastEvent));
}

void MyMapViewV2::flagsChanged(Qt::KeyboardModifiers modifierFlags)
{
    if (_lastEvent)
        handleAsMovement(cloneEvent(*_lastEvent, modifierFlags));
}

// Only for use during a press, as keyPressEvent ensures: _aborted is cleared by mouseUp alone and
// would otherwise silence the next drag. The press itself goes on until the release, which is
// reported as aborted.
void MyMapViewV2::cancelOperation()
{
    if (_startEvent) {
        if (auto* d = currentDelegate())
            d->mapViewDidCancel(*this);
        _startEvent.reset();
    }
    _aborted = true;
}

void MyMapViewV2::deleteKeyDown()
{
    // Refused during a press, when the selection may be what is being dragged.
    if (_mouseDownEvent) {
        MyBeep();
        return;
    }
    if (!MyCommandRouter::sendAction("deleteSelection", this, this))
        MyLog(lcMapView, "%s failed to send delete:", "-[MyMapViewV2 keyDown:]");
}

// --- Qt events ---

void MyMapViewV2::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The delegate gets the part to redraw in view coordinates, matching the painter's transform
    // below.
    const QRectF rect = convertFromWidgetRect(QRectF(event->rect()));
    const QRectF b = bounds();
    const QPointF scale = viewScale();
    // The one flip: view points (y up) to widget pixels (y down).
    painter.setTransform(
        QTransform(scale.x(), 0, 0, -scale.y(), -b.x() * scale.x(), (b.y() + b.height()) * scale.y()));
    if (auto* d = currentDelegate())
        d->mapViewDrawRect(*this, painter, rect);
    else
        painter.fillRect(rect, Qt::white);
}

void MyMapViewV2::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF location = windowLocation(event->position());
    // A press whose release went elsewhere (the pointer was taken away mid-press) ends here.
    if (_mouseDownEvent && !(event->buttons() & Qt::LeftButton))
        mouseUp(MyMapEvent(MyMapEvent::LeftMouseUp, location, event->modifiers()));
    // Read after the possible mouseUp above, so a movement that ended a lost press continues as
    // plain hovering.
    const auto type = _mouseDownEvent ? MyMapEvent::LeftMouseDragged : MyMapEvent::MouseMoved;
    handleAsMovement(MyMapEvent(type, location, event->modifiers()));
}

void MyMapViewV2::mousePressEvent(QMouseEvent* event)
{
    // An ignored event goes on to the parent widget, which may use the other buttons.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    mouseDown(MyMapEvent(MyMapEvent::LeftMouseDown, windowLocation(event->position()), event->modifiers()));
}

void MyMapViewV2::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt may deliver the second press of a quick click as a double click instead of a press; when no press came
    // for it, it is one.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!_mouseDownEvent)
        mouseDown(MyMapEvent(MyMapEvent::LeftMouseDown, windowLocation(event->position()), event->modifiers()));
}

void MyMapViewV2::mouseReleaseEvent(QMouseEvent* event)
{
    // The press may have ended already, when a movement arrived without the button; its release
    // must not end it twice.
    if (event->button() != Qt::LeftButton || !_mouseDownEvent) {
        event->ignore();
        return;
    }
    mouseUp(MyMapEvent(MyMapEvent::LeftMouseUp, windowLocation(event->position()), event->modifiers()));
}

void MyMapViewV2::enterEvent(QEnterEvent* event)
{
    handleAsMovement(MyMapEvent(MyMapEvent::MouseEntered, windowLocation(event->position()), event->modifiers()));
}

void MyMapViewV2::leaveEvent(QEvent*)
{
    // The last known position is kept for the exit event; before any event there is none, and (-1,
    // -1) is used.
    const QPointF location = _lastEvent ? _lastEvent->locationInWindow() : QPointF(-1, -1);
    handleAsMovement(MyMapEvent::exitEvent(location, lastModifierFlags()));
}

void MyMapViewV2::wheelEvent(QWheelEvent* event)
{
    // Where the mouse is in the window, before the scroll moves the view under it.
    const MyMapEvent wheel(MyMapEvent::ScrollWheel, windowLocation(event->position()), event->modifiers());
    // The scroll area scrolls first; then what lies under the mouse is evaluated at the new position.
    if (QAbstractScrollArea* area = enclosingScrollArea()) {
        QWidget* viewport = area->viewport();
        // The event is built anew because its position must be in the viewport's coordinates,
        // while the wheel data is passed on unchanged.
        QWheelEvent forwarded(mapTo(viewport, event->position()), event->globalPosition(), event->pixelDelta(),
                              event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                              event->inverted(), event->source());
        // sendEvent returns after the event is handled, so the view has its new position when the
        // movement is evaluated below.
        QCoreApplication::sendEvent(viewport, &forwarded);
    }
    // Unaccepted, Qt would offer the event to the parents too, and the area could scroll a second
    // time.
    event->accept();
    handleAsMovement(wheel);
}

void MyMapViewV2::keyPressEvent(QKeyEvent* event)
{
    if (const Qt::KeyboardModifier modifier = modifierOfKey(event->key()); modifier != Qt::NoModifier) {
        // Qt's modifiers may not yet reflect the key of this very event, so its flag is added here
        // and removed on release. Shift pressed with Control held gives both, and its release
        // leaves Control. Repeats change nothing and are skipped.
        if (!event->isAutoRepeat())
            flagsChanged(event->modifiers() | modifier);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // Without a press there is nothing to cancel, so Escape is left to the parent widgets.
        if (!_mouseDownEvent) {
            event->ignore();
            return;
        }
        cancelOperation();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        deleteKeyDown();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void MyMapViewV2::keyReleaseEvent(QKeyEvent* event)
{
    if (const Qt::KeyboardModifier modifier = modifierOfKey(event->key()); modifier != Qt::NoModifier) {
        // Clears the released key's flag even if Qt still reports it, so the delegate sees the
        // modifiers as they are after the release.
        if (!event->isAutoRepeat())
            flagsChanged(event->modifiers() & ~modifier);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

bool MyMapViewV2::event(QEvent* event)
{
    // During a press the flight data holds the gesture's live state, which no job expects (an undo would find a
    // waypoint that is only being dragged): the keys go to the view, which answers Escape and Delete, instead of
    // the menus' shortcuts.
    if (event->type() == QEvent::ShortcutOverride && _mouseDownEvent) {
        event->accept();
        return true;
    }
    // Becoming the main window (or ceasing to be) changes whether the mouse counts as inside. Qt tells the
    // window's widgets after the change.
    const bool handled = QWidget::event(event);
    // isEventInside depends on the active window, so the replay gives the delegate an entered or
    // leaved call although the mouse did not move.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        handleLastEventAgain();
    return handled;
}

// --- Cursor ---

void MyMapViewV2::setCursor(const QCursor& cursor)
{
    // An equal cursor is not set again, so this can be called at every movement.
    if (cursor == _cursor)
        return;
    _cursor = cursor;
    QWidget::setCursor(cursor);
}

// --- Autoscroll ---

void MyMapViewV2::toggleAutoscrollTimer(QPointF viewPoint)
{
    // A point back inside stops the scrolling, so calling this for each drag movement both starts
    // and ends it.
    if (mouseInVisibleRect(viewPoint)) {
        invalidateAutoscrollTimer();
        return;
    }
    if (!_autoscrollTimer) {
        _autoscrollTimer = new QTimer(this);
        connect(_autoscrollTimer, &QTimer::timeout, this, &MyMapViewV2::autoscrollTimerCallback);
    }
    // A running timer is left alone: starting it again would restart its period, and steady
    // movement could then put off the tick forever.
    if (!_autoscrollTimer->isActive())
        _autoscrollTimer->start(autoscrollPeriodMs);
}

void MyMapViewV2::invalidateAutoscrollTimer()
{
    if (_autoscrollTimer)
        _autoscrollTimer->stop();
}

bool MyMapViewV2::isAutoscrolling() const
{
    return _autoscrollTimer && _autoscrollTimer->isActive();
}

void MyMapViewV2::autoscrollTimerCallback()
{
    // A timer left running after its drag has nothing to follow.
    if (!_mouseDownEvent || !_lastEvent) {
        invalidateAutoscrollTimer();
        return;
    }
    // Only when something scrolled is the last event dragged again, since the same window position
    // now means another view point. At the end of the range nothing is sent, but the timer keeps
    // running.
    if (autoscroll(_lastEvent->locationInWindow()))
        mouseDragged(MyMapEvent(*_lastEvent));
}

bool MyMapViewV2::autoscroll(QPointF windowPoint)
{
    // Scrolls by as much as the point lies outside the scroll area's viewport, as the original platform does.
    QAbstractScrollArea* area = enclosingScrollArea();
    if (!area)
        return false;
    const QWidget* viewport = area->viewport();
    const QPointF point = viewport->mapFrom(window(), windowPoint);
    // Distance outside along one axis, rounded away from zero so that it is at least one pixel.
    // For a size of 500, -12.3 gives -13, 499 gives 0, 500 gives 1 and 510.5 gives 12.
    auto outside = [](double coordinate, int size) {
        if (coordinate < 0)
            return int(std::floor(coordinate));
        if (coordinate >= size)
            return int(std::ceil(coordinate - size + 1));
        return 0;
    };
    QScrollBar* horizontal = area->horizontalScrollBar();
    QScrollBar* vertical = area->verticalScrollBar();
    const int oldX = horizontal->value();
    const int oldY = vertical->value();
    // The distance sets the speed: 30 pixels outside scroll 30 pixels at each tick, about 300 a
    // second.
    horizontal->setValue(oldX + outside(point.x(), viewport->width()));
    vertical->setValue(oldY + outside(point.y(), viewport->height()));
    // Compares the values read back, because the scroll bars clamp: at the end of both ranges
    // nothing moves and the result is false.
    return horizontal->value() != oldX || vertical->value() != oldY;
}
