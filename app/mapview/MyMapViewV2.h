#pragma once
// The view of the map tab. It draws nothing itself: it turns mouse, wheel, modifier-key and key events into the
// calls of MyMapViewDelegate (the current tool), and owns the map's coordinates.
//
// Coordinates. View points are chart-layer pixels with y up; the bounds rectangle (view points) generally starts
// far from (0, 0). One pair of conversions maps widget points (y down, origin at the widget's top left) to view
// points and back; paintEvent sets the painter's transform once from it, so delegates draw in view points.
// Stored events keep their window location and are converted each time they are handled: after a scroll the
// same event falls on another view point.
//
// Event machine. Only the left button drives it; a quick second press is a press like any other (double clicks
// are not a separate path). Idle → press → (dead zone left) drag → release, with Escape aborting the press;
// see MyMapViewDelegate.h for the calls. The delegate changes only between presses. The last event is handled
// again when the modifier keys, the bounds, the scroll position (wheel), or the window's activation change, so
// that what lies under the mouse is evaluated anew. While a drag is held outside the visible area, an autoscroll
// timer started by the interactions scrolls towards the mouse every 0.1 s. During a press the menus' shortcuts
// do nothing: no command may change the flight data while a gesture holds it in a live state.
// Control and Alt stand for the original's Command and Option keys (MyMapEvent.h).
#include "MyMapEvent.h"

#include <QCursor>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <optional>

class QAbstractScrollArea;
class QTimer;
class MyMapViewDelegate;

class MyMapViewV2 : public QWidget {
    Q_OBJECT
public:
    explicit MyMapViewV2(QWidget* parent = nullptr);
    ~MyMapViewV2() override;

    // --- Coordinates ---
    // The view's rectangle in view points; (0, 0, width, height) until set. Setting another one handles the last
    // event again.
    QRectF bounds() const;
    void setBounds(const QRectF& bounds);
    QPointF convertFromWidgetPoint(QPointF widgetPoint) const;
    QPointF convertToWidgetPoint(QPointF viewPoint) const;
    QRectF convertFromWidgetRect(const QRectF& widgetRect) const;
    QRectF convertToWidgetRect(const QRectF& viewRect) const;
    // A point of the view's window (an event's location) in view points.
    QPointF convertFromWindowPoint(QPointF windowPoint) const;
    // The part of the view that its enclosing scroll area shows, in view points.
    QRectF visibleRect() const;
    // Within the visible rectangle, by the original platform's rule for a view with y up: the left and top edges
    // belong to it, the right and bottom ones do not (in widget pixels: the usual half-open rectangle).
    bool mouseInVisibleRect(QPointF viewPoint) const;
    // The scroll area that shows the view (its viewport holds the view), or none.
    QAbstractScrollArea* enclosingScrollArea() const;
    // Scrolls the enclosing scroll area so that the view point lies in the middle of the visible area, as far as
    // the view's edges allow.
    void scrollPointToCenter(QPointF viewPoint);

    void setNeedsDisplay();
    void setNeedsDisplayInRect(const QRectF& viewRect);

    // --- Delegate ---
    // The delegate asked for last: the waiting one during a press, else the current one.
    MyMapViewDelegate* delegate() const;
    // Takes effect at once between presses, at the release during a press. The delegate is not owned.
    void setDelegate(MyMapViewDelegate* delegate);

    // --- Events, for the delegate ---
    const MyMapEvent* mouseDownEvent() const { return _mouseDownEvent ? &*_mouseDownEvent : nullptr; }
    const MyMapEvent* startEvent() const { return _startEvent ? &*_startEvent : nullptr; }
    const MyMapEvent* lastEvent() const { return _lastEvent ? &*_lastEvent : nullptr; }
    // The modifier flags of the last event; none without one.
    Qt::KeyboardModifiers lastModifierFlags() const;
    // The last event with other modifier flags; a wheel event becomes a drag during a press, else a hover.
    MyMapEvent cloneEvent(const MyMapEvent& event, Qt::KeyboardModifiers modifierFlags) const;
    // Handles the last event again, as a drag during a press, else as a hover: what lies under the mouse is
    // evaluated anew after the map changed beneath it.
    void handleLastEventAgain();

    // Shown over the view; the arrow at creation.
    void setCursor(const QCursor& cursor);

    // Called by the interactions at each drag update with the mouse's view point: starts the autoscroll timer when
    // the point lies outside the visible rectangle, stops it when inside.
    void toggleAutoscrollTimer(QPointF viewPoint);
    void invalidateAutoscrollTimer();
    bool isAutoscrolling() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    MyMapViewDelegate* currentDelegate() const;
    QPointF windowLocation(QPointF widgetPoint) const;
    QPointF viewScale() const; // widget pixels per view point, per axis
    bool isMainWindow() const;
    bool isEventInside(const MyMapEvent& event) const;

    void updateLastEvent(const MyMapEvent& event);
    void mouseMoved(const MyMapEvent& event);
    void mouseDown(const MyMapEvent& event);
    void mouseDragged(const MyMapEvent& event);
    void mouseUp(const MyMapEvent& event);
    // As a drag during a press, else as a hover.
    void handleAsMovement(const MyMapEvent& event);
    void flagsChanged(Qt::KeyboardModifiers modifierFlags);
    void cancelOperation();
    void deleteKeyDown();
    void updateDelegate();
    void autoscrollTimerCallback();
    bool autoscroll(QPointF windowPoint);

    std::optional<QRectF> _bounds;

    MyMapViewDelegate* _delegate = nullptr;
    std::weak_ptr<void> _delegateToken;
    bool _hasNextDelegate = false;
    MyMapViewDelegate* _nextDelegate = nullptr;
    std::weak_ptr<void> _nextDelegateToken;

    QCursor _cursor {Qt::ArrowCursor};
    std::optional<MyMapEvent> _mouseDownEvent;
    std::optional<MyMapEvent> _startEvent;
    std::optional<MyMapEvent> _lastEvent;
    bool _lastEventInside = false;
    bool _prevEventInside = false;
    bool _aborted = false;
    QTimer* _autoscrollTimer = nullptr;
};
