/*
 * Supplies what gestures share: the last event as a view point, the choice between the two pick
 * radii, and one pick request over the controller's current route layer. The view, the layer and
 * the snap setting are read from the controller when needed instead of being kept here, so a
 * gesture object survives a change of chart. Subclasses build their hit tests on these helpers and
 * override the handlers they use.
 */
#include "MyInteraction.h"

#include "MapViewLog.h"
#include "MyFlightDataLayer.h"
#include "MyGeometry.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyPickRequest.h"
#include "MyPrecondition.h"

MyInteraction::MyInteraction(MyMapViewControllerV2* mapViewController) : _mapViewController(mapViewController)
{
    MY_PRECONDITION(mapViewController != nullptr);
}

MyInteraction::~MyInteraction() = default;

MyPickRequest& MyInteraction::pickRequest()
{
    const std::shared_ptr<MyFlightDataLayer>& layer = _mapViewController->flightDataLayer();
    // Layers are compared by pointer, so the first call after the controller has replaced its
    // layer makes a new request, without the old mask and axis. A reference returned earlier
    // dangles from then on, as it does after resetPickRequest().
    if (!_pickRequest || _pickRequest->flightDataLayer() != layer)
        _pickRequest = std::make_unique<MyPickRequest>(layer);
    return *_pickRequest;
}

void MyInteraction::resetPickRequest()
{
    _pickRequest.reset();
}

QPointF MyInteraction::convertFromWindowPoint(QPointF windowPoint) const
{
    MyMapViewV2* view = _mapViewController->mapView();
    // Without a map view the point comes back unchanged.
    return view ? view->convertFromWindowPoint(windowPoint) : windowPoint;
}

bool MyInteraction::isShortRangeEnabled(MyMapViewV2& view) const
{
    return !_mapViewController->isSnapEnabled() || (view.lastModifierFlags() & MyAlternateKeyMask);
}

QString MyInteraction::description() const
{
    return QString::fromLatin1(metaObject()->className());
}

QPointF MyInteraction::lastMousePoint(const MyMapViewV2& view)
{
    const MyMapEvent* event = view.lastEvent();
    return event ? view.convertFromWindowPoint(event->locationInWindow()) : QPointF(0, 0);
}

bool MyInteraction::isMouseNear(MyMapViewV2& view, QPointF location) const
{
    const float radius = isShortRangeEnabled(view) ? MyPickRequest::shortRangeRadius : MyPickRequest::pickRadius;
    // The comparison is strict: with snapping on, a mouse exactly 30 pixels away is no longer
    // near.
    return MyPointDistance(lastMousePoint(view), location) < radius;
}

void MyInteraction::mapViewMouseEntered(MyMapViewV2&) {}
void MyInteraction::mapViewMouseMoved(MyMapViewV2&) {}
void MyInteraction::mapViewMouseLeaved(MyMapViewV2&) {}
void MyInteraction::mapViewMouseDown(MyMapViewV2&) {}
void MyInteraction::mapViewMouseUp(MyMapViewV2&, bool) {}
void MyInteraction::mapViewDrawRect(MyMapViewV2&, QPainter&, const QRectF&) {}

bool MyInteraction::mapViewIsMouseInDeadZone(MyMapViewV2&)
{
    return false;
}

void MyInteraction::mapViewDidStart(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyInteraction mapViewDidStart:]");
}

void MyInteraction::mapViewDidUpdate(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyInteraction mapViewDidUpdate:]");
}

void MyInteraction::mapViewDidEnd(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyInteraction mapViewDidEnd:]");
}

void MyInteraction::mapViewDidCancel(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyInteraction mapViewDidCancel:]");
}
