/*
 * Runs a gesture that drags an existing waypoint or pulls a new one out of a leg, as the kind of
 * the pick result decides. The press sets _wayPoint and records its position and name, each drag
 * step moves it live to the closest pick result, and the release takes the live change back and
 * hands the final state to jobs of the document. The jobs thus start from the model as it was
 * before the gesture. Without a _wayPoint, the drag and the release leave the model alone.
 */
#include "MyInsertMoveWayPointInteraction.h"

#include "MyDocument.h"
#include "MyFlightDataLayer.h"
#include "MyInsertWayPointJob.h"
#include "MyLocalizedString.h"
#include "MyMapCursors.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyMoveWayPointJob.h"
#include "MyPickRequest.h"
#include "MyPickResultLayer.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"

namespace {

// Compares exactly, so a waypoint counts as collapsed when it has the neighbour's very
// coordinates, not when it is merely close. At the end of a route the missing neighbour gives
// false.
bool isCollapsedOnto(const MyWayPoint& wayPoint, const std::shared_ptr<MyWayPoint>& neighbour)
{
    return neighbour && neighbour->latitude() == wayPoint.latitude() && neighbour->longitude() == wayPoint.longitude();
}

} // namespace

MyInsertMoveWayPointInteraction::MyInsertMoveWayPointInteraction(MyMapViewControllerV2* mapViewController) : MyInteraction(mapViewController) {}

MyInsertMoveWayPointInteraction::~MyInsertMoveWayPointInteraction() = default;

// The static_casts to a waypoint's result rely on this test.
bool MyInsertMoveWayPointInteraction::isMoveInteraction() const
{
    return _pickResult && _pickResult->kind() == MyPickResult::WayPoint;
}

bool MyInsertMoveWayPointInteraction::isWayPointCollapsed() const
{
    return _wayPoint && (isCollapsedOnto(*_wayPoint, _wayPoint->previous()) || isCollapsedOnto(*_wayPoint, _wayPoint->next()));
}

// With A and B selected, a plain press on A keeps both, so that pressing a selected waypoint does
// not lose the selection. A plain press on C leaves only C, Shift on C gives all three, and Shift
// on A leaves B.
void MyInsertMoveWayPointInteraction::updateSelectionWithPickResult(MyMapViewV2& view,
                                                                     const MyWayPointPickResult& pickResult)
{
    const std::shared_ptr<MyFlightDataLayer>& layer = mapViewController()->flightDataLayer();
    const bool shift = view.lastModifierFlags() & MyShiftKeyMask;
    if (layer->isSelectedWayPoint(*pickResult.wayPoint())) {
        if (shift)
            layer->unselectWayPoint(pickResult.wayPoint());
        return;
    }
    if (!shift)
        layer->unselectAll();
    layer->selectWayPoint(pickResult.wayPoint());
}

void MyInsertMoveWayPointInteraction::showPickResult(const MyPickResultPtr& pickResult)
{
    if (const auto& highlight = mapViewController()->pickResultLayer())
        highlight->setPickResult(pickResult);
    mapViewController()->updateFooterLabel(pickResult);
}

// --- Hover ---

void MyInsertMoveWayPointInteraction::mapViewMouseEntered(MyMapViewV2& view)
{
    resetPickRequest();
    mapViewMouseMoved(view);
}

void MyInsertMoveWayPointInteraction::mapViewMouseMoved(MyMapViewV2& view)
{
    if (isMoveInteraction()) {
        const auto& wayPoint = static_cast<const MyWayPointPickResult&>(*_pickResult).wayPoint();
        const auto& layer = mapViewController()->flightDataLayer();
        if (layer && layer->isSelectedWayPoint(*wayPoint))
            view.setCursor(MyArrowCrossCursor());
        else
            view.setCursor(Qt::ArrowCursor);
    } else {
        view.setCursor(Qt::CrossCursor);
    }
    showPickResult(_pickResult);
}

void MyInsertMoveWayPointInteraction::mapViewMouseLeaved(MyMapViewV2& view)
{
    resetPickRequest();
    showPickResult(nullptr);
    view.setCursor(Qt::ArrowCursor);
}

// --- Press ---

void MyInsertMoveWayPointInteraction::mapViewMouseDown(MyMapViewV2& view)
{
    const std::shared_ptr<MyFlightDataLayer>& layer = mapViewController()->flightDataLayer();
    if (!layer || !_pickResult)
        return;
    std::shared_ptr<MyWayPoint> axisStart;
    std::shared_ptr<MyWayPoint> axisEnd;
    if (isMoveInteraction()) {
        const auto& result = static_cast<const MyWayPointPickResult&>(*_pickResult);
        updateSelectionWithPickResult(view, result);
        view.setCursor(MyArrowCrossCursor());
        _wayPoint = result.wayPoint();
        // The axis runs from the previous to the next waypoint. At an end of the route the
        // waypoint itself stands in for the missing neighbour.
        axisStart = _wayPoint->previous() ? _wayPoint->previous() : _wayPoint;
        axisEnd = _wayPoint->next() ? _wayPoint->next() : _wayPoint;
    } else if (_pickResult->kind() == MyPickResult::Leg) {
        const auto& leg = static_cast<const MyLegPickResult&>(*_pickResult);
        MyRoute* route = leg.nextWayPoint()->route();
        // Returns before _wayPoint is set, so the rest of the gesture changes nothing.
        if (!route)
            return;
        layer->unselectAll();
        _wayPoint = std::make_shared<MyWayPoint>(MyLocalizedString(QStringLiteral("waypoint-name-untitled-waypoint")),
                                                 leg.latitude(), leg.longitude());
        // The index of the leg's end puts the new waypoint before it: on the leg between waypoints
        // 1 and 2 it gets index 2, and the old 2 becomes 3. This is a live edit that the release
        // takes back.
        layer->insertWayPoint(_wayPoint, route->shared_from_this(), leg.nextWayPoint()->indexInRoute());
        MyPickRequest& request = pickRequest();
        request.pickAtPoint(leg.location());
        showPickResult(request.closestPickResult(true));
        view.setCursor(MyArrowCrossCursor());
        axisStart = leg.prevWayPoint();
        axisEnd = leg.nextWayPoint();
    } else {
        return;
    }
    MyPickRequest& request = pickRequest();
    request.setAxisEnabled(true);
    request.setAxisLatitude0(axisStart->latitude(), axisStart->longitude(), axisEnd->latitude(), axisEnd->longitude());
    request.setMaskedRoute(_wayPoint->route() ? _wayPoint->route()->shared_from_this() : nullptr);
    // Recorded after the insertion, so for a new waypoint these are the point on the leg and the
    // untitled name.
    _latitudeBeforeMove = _wayPoint->latitude();
    _longitudeBeforeMove = _wayPoint->longitude();
    _nameBeforeMove = _wayPoint->name();
}

bool MyInsertMoveWayPointInteraction::mapViewIsMouseInDeadZone(MyMapViewV2& view)
{
    // Measured from where the press found its target and not from the moving waypoint, so a drag
    // can come back into the zone.
    return _pickResult && isMouseNear(view, _pickResult->location());
}

// --- Drag ---

void MyInsertMoveWayPointInteraction::mapViewDidStart(MyMapViewV2& view)
{
    mapViewDidUpdate(view);
}

void MyInsertMoveWayPointInteraction::mapViewDidUpdate(MyMapViewV2& view)
{
    const std::shared_ptr<MyFlightDataLayer>& layer = mapViewController()->flightDataLayer();
    if (!layer || !_wayPoint)
        return;
    const QPointF point = lastMousePoint(view);
    MyPickRequest& request = pickRequest();
    request.pickAtPoint(point);
    const MyPickResultPtr result = request.closestPickResult(isShortRangeEnabled(view));
    layer->moveWayPoint(_wayPoint, result->latitude(), result->longitude());
    const QString name = result->name();
    // A null name means that the target offers none. A waypoint dragged onto a named target takes
    // that name, and gets its own back when the drag goes on to a place without one.
    _wayPoint->setName(name.isNull() ? _nameBeforeMove : name);
    showPickResult(result);
    view.toggleAutoscrollTimer(point);
}

void MyInsertMoveWayPointInteraction::mapViewDidEnd(MyMapViewV2& view)
{
    // Takes in the final mouse position, which mapViewMouseUp then reads from the waypoint.
    mapViewDidUpdate(view);
    view.invalidateAutoscrollTimer();
}

void MyInsertMoveWayPointInteraction::mapViewDidCancel(MyMapViewV2& view)
{
    // A waypoint being inserted goes back to its place on the leg but stays in the route until
    // mapViewMouseUp removes it.
    restoreWayPoint();
    showPickResult(_pickResult);
    view.invalidateAutoscrollTimer();
}

void MyInsertMoveWayPointInteraction::restoreWayPoint()
{
    const std::shared_ptr<MyFlightDataLayer>& layer = mapViewController()->flightDataLayer();
    if (!layer || !_wayPoint)
        return;
    // Moving marks the route live and drops its cached path, so it is skipped when the position is
    // already the old one. A second call, as for an aborted release after a cancel, therefore
    // moves nothing.
    if (_wayPoint->latitude() != _latitudeBeforeMove || _wayPoint->longitude() != _longitudeBeforeMove)
        layer->moveWayPoint(_wayPoint, _latitudeBeforeMove, _longitudeBeforeMove);
    _wayPoint->setName(_nameBeforeMove);
}

// --- Release ---

void MyInsertMoveWayPointInteraction::mapViewMouseUp(MyMapViewV2& view, bool aborted)
{
    // Comes first because both branches read the waypoint and the recorded values that are cleared
    // below.
    if (_wayPoint) {
        if (isMoveInteraction())
            mapViewMouseUpMove(view, aborted);
        else
            mapViewMouseUpInsert(view, aborted);
    }
    _latitudeBeforeMove = 0;
    _longitudeBeforeMove = 0;
    _nameBeforeMove.clear();
    if (hasPickRequest()) {
        pickRequest().setAxisEnabled(false);
        pickRequest().setMaskedRoute(nullptr);
    }
    showPickResult(nullptr);
    _wayPoint.reset();
}

void MyInsertMoveWayPointInteraction::mapViewMouseUpMove(MyMapViewV2&, bool aborted)
{
    // A changed name alone does not count as a move; it is put back with the rest.
    const bool moved = _wayPoint->latitude() != _latitudeBeforeMove || _wayPoint->longitude() != _longitudeBeforeMove;
    if (aborted || !moved) {
        restoreWayPoint();
        return;
    }
    MyDocument* document = mapViewController()->document();
    const std::shared_ptr<MyWayPoint> wayPoint = _wayPoint;
    MyRoute* route = wayPoint->route();
    if (!document || !route) {
        restoreWayPoint();
        return;
    }
    // Must be asked before restoreWayPoint, which would separate the two waypoints again.
    if (isWayPointCollapsed()) {
        std::shared_ptr<MyEditJob> job;
        // Dropping a waypoint onto its neighbour deletes it. In a route of two that would leave a
        // single waypoint, so the whole route goes; a route of three keeps two.
        if (route->wayPointArray().size() == 2) {
            auto removeRoute = std::make_shared<MyRemoveRouteJob>();
            removeRoute->setActionKey(QStringLiteral("action-name-delete-route"));
            removeRoute->setRouteSet({route->shared_from_this()});
            job = removeRoute;
        } else {
            auto removeWayPoint = std::make_shared<MyRemoveWayPointJob>();
            removeWayPoint->setActionKey(QStringLiteral("action-name-delete-waypoint"));
            removeWayPoint->setWayPointSet({wayPoint});
            job = removeWayPoint;
        }
        job->setCreator(this);
        // The job has to find the waypoint at its old position, so that the drag onto the
        // neighbour does not remain in what it removes.
        restoreWayPoint();
        document->runJob(job);
        return;
    }
    const QString actionKey = QStringLiteral("action-name-move-waypoint");
    auto move = std::make_shared<MyMoveWayPointJob>();
    move->setCreator(this);
    move->setActionKey(actionKey);
    move->setWayPoint(wayPoint);
    // The target position and name are read from the live waypoint, so the jobs must be filled
    // before restoreWayPoint puts the old values back.
    move->setNewLatitude(wayPoint->latitude());
    move->setNewLongitude(wayPoint->longitude());
    std::shared_ptr<MyRenameWayPointJob> rename;
    if (wayPoint->name() != _nameBeforeMove) {
        rename = std::make_shared<MyRenameWayPointJob>();
        rename->setCreator(this);
        rename->setActionKey(actionKey);
        rename->setWayPoint(wayPoint);
        rename->setNewName(wayPoint->name());
    }
    restoreWayPoint();
    if (!rename) {
        document->runJob(move);
        return;
    }
    MyUndoManager* undo = document->undoManager();
    // The group makes the move and the rename a single undo step.
    undo->beginUndoGrouping();
    document->runJob(move);
    document->runJob(rename);
    undo->endUndoGrouping();
}

void MyInsertMoveWayPointInteraction::mapViewMouseUpInsert(MyMapViewV2&, bool aborted)
{
    // Asked before the removal, after which the waypoint has no neighbours to compare with.
    const bool collapsed = isWayPointCollapsed();
    const std::shared_ptr<MyFlightDataLayer> layer = mapViewController()->flightDataLayer();
    if (layer)
        layer->removeWayPoint(_wayPoint);
    MyDocument* document = mapViewController()->document();
    // By now the temporary waypoint is out of the route, so returning here leaves the route as it
    // was before the press.
    if (aborted || collapsed || !document || _pickResult->kind() != MyPickResult::Leg)
        return;
    const auto& nextWayPoint = static_cast<const MyLegPickResult&>(*_pickResult).nextWayPoint();
    MyRoute* route = nextWayPoint->route();
    if (!route)
        return;
    auto job = std::make_shared<MyInsertWayPointJob>();
    job->setCreator(this);
    job->setActionKey(QStringLiteral("action-name-insert-waypoint"));
    // The job gets the dragged object itself, with the position and name it had at the release.
    job->setWayPoint(_wayPoint);
    // Read after the removal, when the leg's end has its old index again: 3 during the drag is
    // back to 2.
    job->setWayPointIndex(nextWayPoint->indexInRoute());
    job->setParentRoute(route->shared_from_this());
    document->runJob(job);
    // The layer is asked for again because the job has run in between. The press emptied the
    // selection, so the new waypoint now becomes selected.
    if (const auto& present = mapViewController()->flightDataLayer())
        present->selectWayPoint(_wayPoint);
}
