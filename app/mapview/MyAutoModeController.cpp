/*
 * Picks the interaction that handles a gesture from what lies under the mouse. The four
 * interactions are built once with the controller and used again for later gestures, so the chosen
 * one is given the new pick result before it is returned. The caller gets a plain pointer, which
 * the controller still owns.
 */
#include "MyAutoModeController.h"

#include "MapViewLog.h"
#include "MyCreateRouteInteraction.h"
#include "MyGoToAtlasInteraction.h"
#include "MyInsertMoveWayPointInteraction.h"
#include "MyScrollInteraction.h"

MyAutoModeController::MyAutoModeController(MyMapViewControllerV2* mapViewController)
    : MyPickModeController(mapViewController),
      _createRouteInteraction(std::make_unique<MyCreateRouteInteraction>(mapViewController)),
      _insertMoveWayPointInteraction(std::make_unique<MyInsertMoveWayPointInteraction>(mapViewController)),
      _goToAtlasInteraction(std::make_unique<MyGoToAtlasInteraction>(mapViewController)),
      _scrollInteraction(std::make_unique<MyScrollInteraction>(mapViewController))
{
}

// Defined here, where the interaction types are complete, as std::unique_ptr needs to delete them.
MyAutoModeController::~MyAutoModeController() = default;

MyInteraction* MyAutoModeController::chooseInteraction(MyMapViewV2& view, const MyPickResultPtr& pickResult)
{
    switch (pickResult->kind()) {
    case MyPickResult::NoWhere:
        _scrollInteraction->setPickResult(pickResult);
        return _scrollInteraction.get();
    case MyPickResult::WayPoint:
    case MyPickResult::Leg:
        _insertMoveWayPointInteraction->setPickResult(pickResult);
        return _insertMoveWayPointInteraction.get();
    case MyPickResult::NavAid:
        // Tested first: a navaid that fails the test starts a route instead.
        if (isAtlasAirport(view, *pickResult)) {
            _goToAtlasInteraction->setPickResult(pickResult);
            return _goToAtlasInteraction.get();
        }
        _createRouteInteraction->setStartPickResult(pickResult);
        return _createRouteInteraction.get();
    case MyPickResult::Axis:
        break;
    }
    // An axis is logged and then scrolls like empty map.
    MyLog(lcMapView, "%s unexpected pick result %s", "-[MyAutoModeController mapView:chooseInteraction:]",
          MyUtf8(QStringLiteral("axis")));
    _scrollInteraction->setPickResult(pickResult);
    return _scrollInteraction.get();
}
