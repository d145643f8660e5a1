/*
 * Picks the interaction for a single drawing gesture, then gives the map back to the default
 * controller when that gesture ends or is cancelled. The interactions belong to the controller and
 * are reused, so each receives its pick result before it is returned.
 */
#include "MyCreateModeController.h"

#include "MapViewLog.h"
#include "MyCreateRouteInteraction.h"
#include "MyGoToAtlasInteraction.h"
#include "MyInsertMoveWayPointInteraction.h"
#include "MyMapViewControllerV2.h"

MyCreateModeController::MyCreateModeController(MyMapViewControllerV2* mapViewController)
    : MyPickModeController(mapViewController),
      _createRouteInteraction(std::make_unique<MyCreateRouteInteraction>(mapViewController)),
      _insertMoveWayPointInteraction(std::make_unique<MyInsertMoveWayPointInteraction>(mapViewController)),
      _goToAtlasInteraction(std::make_unique<MyGoToAtlasInteraction>(mapViewController))
{
}

// Defined here because the header only forward-declares the interaction types that the unique
// pointers delete.
MyCreateModeController::~MyCreateModeController() = default;

MyInteraction* MyCreateModeController::chooseInteraction(MyMapViewV2& view, const MyPickResultPtr& pickResult)
{
    switch (pickResult->kind()) {
    // A waypoint is treated like empty map: the drag starts a new route there and does not move
    // the waypoint, as MyAutoModeController would.
    case MyPickResult::NoWhere:
    case MyPickResult::WayPoint:
        _createRouteInteraction->setStartPickResult(pickResult);
        return _createRouteInteraction.get();
    case MyPickResult::Leg:
        _insertMoveWayPointInteraction->setPickResult(pickResult);
        return _insertMoveWayPointInteraction.get();
    case MyPickResult::NavAid:
        if (isAtlasAirport(view, *pickResult)) {
            _goToAtlasInteraction->setPickResult(pickResult);
            return _goToAtlasInteraction.get();
        }
        _createRouteInteraction->setStartPickResult(pickResult);
        return _createRouteInteraction.get();
    case MyPickResult::Axis:
        break;
    }
    // An axis is logged, then starts a route like empty map.
    MyLog(lcMapView, "%s unexpected pick result %s", "-[MyCreateModeController mapView:chooseInteraction:]",
          MyUtf8(QStringLiteral("axis")));
    _createRouteInteraction->setStartPickResult(pickResult);
    return _createRouteInteraction.get();
}

void MyCreateModeController::mapViewDidEnd(MyMapViewV2& view)
{
    // The base class handles the end of the gesture first, before another controller becomes
    // current.
    MyPickModeController::mapViewDidEnd(view);
    if (mapViewController())
        mapViewController()->activateDefaultModeController();
}

void MyCreateModeController::mapViewDidCancel(MyMapViewV2& view)
{
    MyPickModeController::mapViewDidCancel(view);
    if (mapViewController())
        mapViewController()->activateDefaultModeController();
}
