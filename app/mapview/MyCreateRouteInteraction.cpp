/*
 * Draws a new two-point route while the mouse is dragged. The start pick result must be set before
 * the gesture starts; a provisional route is then put straight into the flight data layer, and its
 * last waypoint follows the mouse. At the end the provisional route is taken out and inserted
 * again by a document job, while a cancel only takes it out. Both paths finish in clearFeedback().
 */
#include "MyCreateRouteInteraction.h"

#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyInsertRouteJob.h"
#include "MyLocalizedString.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyPickRequest.h"
#include "MyPickResultLayer.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

MyCreateRouteInteraction::MyCreateRouteInteraction(MyMapViewControllerV2* mapViewController) : MyInteraction(mapViewController) {}

MyCreateRouteInteraction::~MyCreateRouteInteraction() = default;

void MyCreateRouteInteraction::mapViewMouseEntered(MyMapViewV2& view)
{
    view.setCursor(Qt::CrossCursor);
    resetPickRequest();
    mapViewMouseMoved(view);
}

void MyCreateRouteInteraction::mapViewMouseMoved(MyMapViewV2&)
{
    // Hovering shows the stored start pick result; nothing is picked anew here.
    if (const auto& highlight = mapViewController()->pickResultLayer())
        highlight->setPickResult(_startPickResult);
    mapViewController()->updateFooterLabel(_startPickResult);
}

void MyCreateRouteInteraction::mapViewMouseLeaved(MyMapViewV2& view)
{
    resetPickRequest();
    if (const auto& highlight = mapViewController()->pickResultLayer())
        highlight->setPickResult(nullptr);
    mapViewController()->updateFooterLabel(nullptr);
    view.setCursor(Qt::ArrowCursor);
}

void MyCreateRouteInteraction::mapViewMouseDown(MyMapViewV2&)
{
    if (const auto& layer = mapViewController()->flightDataLayer())
        layer->unselectAll();
}

bool MyCreateRouteInteraction::mapViewIsMouseInDeadZone(MyMapViewV2& view)
{
    return _startPickResult && isMouseNear(view, _startPickResult->location());
}

void MyCreateRouteInteraction::mapViewDidStart(MyMapViewV2& view)
{
    const std::shared_ptr<MyFlightDataLayer>& layer = mapViewController()->flightDataLayer();
    if (!layer || !_startPickResult)
        return;
    // A start without a name, such as empty map, gets a localized one.
    QString name = _startPickResult->name();
    if (name.isNull())
        name = MyLocalizedString(QStringLiteral("waypoint-name-untitled-departure"));
    _newRoute = std::make_shared<MyRoute>();
    // Both waypoints begin at the same place with the same name. The first stays as the departure;
    // the second is the destination that mapViewDidUpdate() moves and renames.
    for (int i = 0; i < 2; ++i)
        std::make_shared<MyWayPoint>(name, _startPickResult->latitude(), _startPickResult->longitude())
            ->addToRoute(*_newRoute);
    layer->insertRoute(_newRoute);
    // The destination lies under the mouse, so without the mask the route could be picked as its
    // own target.
    pickRequest().setMaskedRoute(_newRoute);
    mapViewDidUpdate(view);
}

void MyCreateRouteInteraction::mapViewDidUpdate(MyMapViewV2& view)
{
    const std::shared_ptr<MyFlightDataLayer>& layer = mapViewController()->flightDataLayer();
    // Without a provisional route, as when the start found no layer or no pick result, there is
    // nothing to move.
    if (!layer || !_newRoute)
        return;
    const QPointF point = lastMousePoint(view);
    MyPickRequest& request = pickRequest();
    request.pickAtPoint(point);
    const MyPickResultPtr result = request.closestPickResult(isShortRangeEnabled(view));
    const std::shared_ptr<MyWayPoint> destination = _newRoute->lastWayPoint();
    layer->moveWayPoint(destination, result->latitude(), result->longitude());
    const QString name = result->name();
    // The name is set at each update, so a destination dragged off a named place becomes untitled
    // again.
    destination->setName(name.isNull() ? MyLocalizedString(QStringLiteral("waypoint-name-untitled-destination")) : name);
    if (const auto& highlight = mapViewController()->pickResultLayer())
        highlight->setPickResult(result);
    mapViewController()->updateFooterLabel(result);
    view.toggleAutoscrollTimer(point);
}

void MyCreateRouteInteraction::mapViewDidEnd(MyMapViewV2& view)
{
    // A copy of the pointer, not a reference: the job may replace the controller's layer while
    // this one is in use.
    const std::shared_ptr<MyFlightDataLayer> layer = mapViewController()->flightDataLayer();
    MyDocument* document = mapViewController()->document();
    if (layer && _newRoute) {
        // The flight data as it was before the gesture, for the job to find.
        layer->removeRoute(_newRoute);
        if (document) {
            auto job = std::make_shared<MyInsertRouteJob>();
            job->setCreator(this);
            job->setActionKey(QStringLiteral("action-name-create-route"));
            job->setRoute(_newRoute);
            // Counted after the removal, so the route goes last: with three other routes the index
            // is 3.
            job->setRouteIndex(layer->flightData()->routeArray().size());
            document->runJob(job);
            // The job may have set up a new route layer (a reload): select in the present one.
            if (const auto& present = mapViewController()->flightDataLayer())
                present->selectWayPoint(_newRoute->lastWayPoint());
        }
    }
    // Comes last because it releases _newRoute, which the selection above still needs.
    clearFeedback(view);
}

void MyCreateRouteInteraction::mapViewDidCancel(MyMapViewV2& view)
{
    // No job has run yet, so removing the provisional route is enough to undo the gesture.
    if (_newRoute) {
        if (const auto& layer = mapViewController()->flightDataLayer())
            layer->removeRoute(_newRoute);
    }
    clearFeedback(view);
}

void MyCreateRouteInteraction::clearFeedback(MyMapViewV2& view)
{
    if (const auto& highlight = mapViewController()->pickResultLayer())
        highlight->setPickResult(nullptr);
    mapViewController()->updateFooterLabel(nullptr);
    view.invalidateAutoscrollTimer();
    // Once this is null, a late update or end leaves the flight data alone.
    _newRoute.reset();
    if (hasPickRequest())
        pickRequest().setMaskedRoute(nullptr);
}
