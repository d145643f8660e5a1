#pragma once
// What the map view tells its delegate, the current tool. Every call names the view; the delegate reads the
// event data it needs back from it (lastEvent, startEvent, mouseDownEvent, lastModifierFlags).
//
// Order of a gesture: mapViewMouseDown, then mapViewDidStart once the mouse leaves the dead zone (at once when
// the press is outside it), mapViewDidUpdate at each movement, mapViewDidCancel when it comes back into the dead
// zone or on Escape, mapViewDidEnd at the release of a started drag; then always mapViewMouseUp (aborted after
// Escape) and the hover call of the release (moved inside, leaved outside). Hover calls (entered, moved, leaved)
// come only between gestures and at the release.
//
// A delegate may be destroyed while a view still names it: the view then behaves as if it had none.
#include <QRectF>
#include <memory>

class QPainter;
class MyMapViewV2;

class MyMapViewDelegate {
public:
    MyMapViewDelegate() = default;
    // A copy is another delegate, with its own life.
    MyMapViewDelegate(const MyMapViewDelegate&) {}
    MyMapViewDelegate& operator=(const MyMapViewDelegate&) { return *this; }
    virtual ~MyMapViewDelegate() = default;

    // The painter is in view coordinates (y up); rect is the part to redraw.
    virtual void mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect) = 0;
    virtual void mapViewMouseUp(MyMapViewV2& view, bool aborted) = 0;
    virtual void mapViewDidCancel(MyMapViewV2& view) = 0;
    virtual void mapViewDidEnd(MyMapViewV2& view) = 0;
    virtual void mapViewDidUpdate(MyMapViewV2& view) = 0;
    virtual void mapViewDidStart(MyMapViewV2& view) = 0;
    virtual void mapViewMouseDown(MyMapViewV2& view) = 0;
    virtual bool mapViewIsMouseInDeadZone(MyMapViewV2& view) = 0;
    virtual void mapViewMouseLeaved(MyMapViewV2& view) = 0;
    virtual void mapViewMouseMoved(MyMapViewV2& view) = 0;
    virtual void mapViewMouseEntered(MyMapViewV2& view) = 0;

    // Lives as long as the delegate: the view holds it weakly to notice the delegate's end.
    std::weak_ptr<void> lifeToken() const { return _lifeToken; }

private:
    std::shared_ptr<int> _lifeToken = std::make_shared<int>(0);
};
