/*
 * Hands the view's mouse and drawing events to a single zoom gesture, and adds to it the return to
 * the default mode. The gesture holds the rectangle and sends the zoom command; this class decides
 * only when the mode is over, which is after the end or the cancellation of a drag.
 */
#include "MyZoomModeController.h"

#include "MyMapViewControllerV2.h"
#include "MyZoomInteraction.h"

MyZoomModeController::MyZoomModeController(MyMapViewControllerV2* mapViewController)
    : MyModeController(mapViewController), _zoomGesture(std::make_unique<MyZoomInteraction>(mapViewController))
{
}

// Defined here because the header only forward-declares the gesture's type, and unique_ptr needs
// the complete type to delete it.
MyZoomModeController::~MyZoomModeController() = default;

void MyZoomModeController::mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect)
{
    // The base class draws first, so that the selection rectangle lies on top.
    MyModeController::mapViewDrawRect(view, painter, rect);
    _zoomGesture->mapViewDrawRect(view, painter, rect);
}

void MyZoomModeController::mapViewMouseEntered(MyMapViewV2& view)
{
    _zoomGesture->mapViewMouseEntered(view);
}

void MyZoomModeController::mapViewMouseLeaved(MyMapViewV2& view)
{
    _zoomGesture->mapViewMouseLeaved(view);
}

void MyZoomModeController::mapViewMouseMoved(MyMapViewV2& view)
{
    _zoomGesture->mapViewMouseMoved(view);
}

bool MyZoomModeController::mapViewIsMouseInDeadZone(MyMapViewV2& view)
{
    return _zoomGesture->mapViewIsMouseInDeadZone(view);
}

void MyZoomModeController::mapViewDidStart(MyMapViewV2& view)
{
    _zoomGesture->mapViewDidStart(view);
}

void MyZoomModeController::mapViewDidUpdate(MyMapViewV2& view)
{
    _zoomGesture->mapViewDidUpdate(view);
}

void MyZoomModeController::mapViewDidEnd(MyMapViewV2& view)
{
    _zoomGesture->mapViewDidEnd(view);
    // The switch comes last, once the gesture has sent its command and emptied its rectangle.
    if (mapViewController())
        mapViewController()->activateDefaultModeController();
}

void MyZoomModeController::mapViewDidCancel(MyMapViewV2& view)
{
    _zoomGesture->mapViewDidCancel(view);
    if (mapViewController())
        mapViewController()->activateDefaultModeController();
}
