/*
 * Paints the map for the current tool and gives the default answers to the view's gesture calls. A
 * paint runs from back to front: erase, chart, routes, pick highlight. The layers are asked of the
 * controller at each paint and none is kept here. The defaults change no state.
 */
#include "MyModeController.h"

#include "MapViewLog.h"
#include "MyFlightDataLayer.h"
#include "MyGeoLayerDrawing.h"
#include "MyGeoScaleLayer.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyPickResultLayer.h"

MyModeController::MyModeController(MyMapViewControllerV2* mapViewController) : _mapViewController(mapViewController)
{
}

void MyModeController::mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect)
{
    // Erasing comes before the controller check, so without a controller the rectangle ends up
    // blank instead of keeping old pixels.
    MyEraseRect(painter, rect);
    if (!_mapViewController)
        return;
    // A layer that is not there yet is skipped and the ones after it are still drawn.
    if (const auto& scaleLayer = _mapViewController->scaleLayer())
        scaleLayer->drawInRect(painter, rect, rect, view.visibleRect(), 0);
    if (const auto& flightDataLayer = _mapViewController->flightDataLayer())
        flightDataLayer->drawRect(painter, rect);
    if (const auto& pickResultLayer = _mapViewController->pickResultLayer())
        pickResultLayer->drawRect(painter, rect);
}

void MyModeController::mapViewMouseDown(MyMapViewV2&) {}
// Silent, unlike the calls below, so a subclass may leave press and release out.
void MyModeController::mapViewMouseUp(MyMapViewV2&, bool) {}

void MyModeController::mapViewDidCancel(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyModeController mapViewDidCancel:]");
}

void MyModeController::mapViewDidEnd(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyModeController mapViewDidEnd:]");
}

void MyModeController::mapViewDidUpdate(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyModeController mapViewDidUpdate:]");
}

void MyModeController::mapViewDidStart(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyModeController mapViewDidStart:]");
}

bool MyModeController::mapViewIsMouseInDeadZone(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyModeController mapViewIsMouseInDeadZone:]");
    // False means the mouse has left the dead zone, so nothing here holds a drag back.
    return false;
}

void MyModeController::mapViewMouseLeaved(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyModeController mapViewMouseLeaved:]");
}

void MyModeController::mapViewMouseMoved(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyModeController mapViewMouseMoved:]");
}

void MyModeController::mapViewMouseEntered(MyMapViewV2&)
{
    MyLog(lcMapView, "%s must be subclassed", "-[MyModeController mapViewMouseEntered:]");
}

float MyModeController::mapViewDeadZoneRadius(MyMapViewV2&) const
{
    return 0;
}
