/*
 * Keeps one interaction in charge of the mouse and forwards the view's gesture calls to it. A
 * hover or an entry picks under the last event, lets the subclass choose, and sends leave, enter
 * or moved calls according to whether the choice changed. The press, drag and release calls do not
 * pick again; they go to the interaction the last hover left in place. With none in place they do
 * nothing, apart from the cleanup at the release.
 */
#include "MyPickModeController.h"

#include "MapViewLog.h"
#include "MyAirportRecord.h"
#include "MyAppDel.h"
#include "MyAtlasStructure.h"
#include "MyFlightDataLayer.h"
#include "MyInteraction.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyPickRequest.h"

bool MyPickModeController::isShortRangeEnabled(MyMapViewV2& view) const
{
    // Either condition is enough; without a controller only the key counts.
    return (mapViewController() && !mapViewController()->isSnapEnabled())
        || (view.lastModifierFlags() & MyAlternateKeyMask);
}

void MyPickModeController::updateCurrentInteraction(MyMapViewV2& view)
{
    // The shared pointer keeps the layer alive through the pick and the calls that follow.
    const std::shared_ptr<MyFlightDataLayer> flightDataLayer =
        mapViewController() ? mapViewController()->flightDataLayer() : nullptr;
    // Returning here leaves the interaction in charge as it was, with no leave call.
    if (!flightDataLayer || !view.lastEvent())
        return;
    const QPointF point = view.convertFromWindowPoint(view.lastEvent()->locationInWindow());
    MyPickRequest request(flightDataLayer);
    request.pickAtPoint(point);
    // The choice comes before the calls below, so the interaction already has the new pick result
    // when it hears of the move or the entry.
    MyInteraction* interaction = chooseInteraction(view, request.closestPickResult(isShortRangeEnabled(view)));
    if (interaction == _currentInteraction) {
        if (interaction)
            interaction->mapViewMouseMoved(view);
        return;
    }
    // The old interaction hears of the leave while it is still current, the new one of the entry
    // once it is: currentInteraction() asked from inside either call names the one being called.
    if (_currentInteraction)
        _currentInteraction->mapViewMouseLeaved(view);
    _currentInteraction = interaction;
    if (_currentInteraction)
        _currentInteraction->mapViewMouseEntered(view);
}

MyInteraction* MyPickModeController::chooseInteraction(MyMapViewV2&, const MyPickResultPtr&)
{
    MyLog(lcMapView, "%s to be subclassed", "-[MyPickModeController mapView:chooseInteraction:]");
    return nullptr;
}

bool MyPickModeController::isAtlasAirport(MyMapViewV2& view, const MyPickResult& pickResult) const
{
    // The kind test must come first: it is what makes the static_cast below valid.
    if (!(view.lastModifierFlags() & MyCommandKeyMask) || pickResult.kind() != MyPickResult::NavAid)
        return false;
    // Airports and navaids share this result type, so the record itself tells them apart; a plain
    // navaid casts to null.
    const auto* airport =
        dynamic_cast<const MyAirportRecord*>(static_cast<const MyNavAidPickResult&>(pickResult).navAidRecord().get());
    const MyAtlasStructure* atlas = MyAppDel ? MyAppDel->atlasStructure() : nullptr;
    return airport && atlas && atlas->itemWithCode(airport->icaoCode());
}

void MyPickModeController::mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect)
{
    // The map goes first because it erases the rectangle; the interaction then draws on top.
    MyModeController::mapViewDrawRect(view, painter, rect);
    if (_currentInteraction)
        _currentInteraction->mapViewDrawRect(view, painter, rect);
}

bool MyPickModeController::mapViewIsMouseInDeadZone(MyMapViewV2& view)
{
    return _currentInteraction && _currentInteraction->mapViewIsMouseInDeadZone(view);
}

void MyPickModeController::mapViewMouseDown(MyMapViewV2& view)
{
    if (_currentInteraction)
        _currentInteraction->mapViewMouseDown(view);
}

void MyPickModeController::mapViewDidStart(MyMapViewV2& view)
{
    if (_currentInteraction)
        _currentInteraction->mapViewDidStart(view);
}

void MyPickModeController::mapViewDidUpdate(MyMapViewV2& view)
{
    if (_currentInteraction)
        _currentInteraction->mapViewDidUpdate(view);
}

void MyPickModeController::mapViewDidEnd(MyMapViewV2& view)
{
    if (_currentInteraction)
        _currentInteraction->mapViewDidEnd(view);
}

void MyPickModeController::mapViewDidCancel(MyMapViewV2& view)
{
    if (_currentInteraction)
        _currentInteraction->mapViewDidCancel(view);
}

void MyPickModeController::mapViewMouseUp(MyMapViewV2& view, bool aborted)
{
    if (_currentInteraction)
        _currentInteraction->mapViewMouseUp(view, aborted);
    // Whatever the interaction did at the release, the model is back to its state at the press or changed by a
    // job: no route stays drawn over the others as one being edited.
    MyMapViewControllerV2* controller = mapViewController();
    // Reached after an aborted press too, and when no interaction was in charge.
    if (const auto layer = controller ? controller->flightDataLayer() : nullptr)
        layer->endLiveEdits();
}

void MyPickModeController::mapViewMouseEntered(MyMapViewV2& view)
{
    updateCurrentInteraction(view);
}

void MyPickModeController::mapViewMouseMoved(MyMapViewV2& view)
{
    updateCurrentInteraction(view);
}

void MyPickModeController::mapViewMouseLeaved(MyMapViewV2& view)
{
    if (_currentInteraction)
        _currentInteraction->mapViewMouseLeaved(view);
    // Forgetting the interaction makes the next entry count as a change, so even the same one gets
    // its entered call again.
    _currentInteraction = nullptr;
}
