/*
 * Turns a drag into scrolling: the start stores the mouse's window point, and each update scrolls
 * by the distance from that point, then stores the newer one. The open hand means the map can be
 * gripped, and both the end and the cancellation of a drag bring it back.
 */
#include "MyScrollInteraction.h"

#include "MyFlightDataLayer.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"

void MyScrollInteraction::mapViewMouseEntered(MyMapViewV2& view)
{
    view.setCursor(Qt::OpenHandCursor);
    mapViewMouseMoved(view);
}

void MyScrollInteraction::mapViewMouseMoved(MyMapViewV2&)
{
    mapViewController()->updateFooterLabel(_pickResult);
}

void MyScrollInteraction::mapViewMouseLeaved(MyMapViewV2& view)
{
    mapViewController()->updateFooterLabel(nullptr);
    view.setCursor(Qt::ArrowCursor);
}

void MyScrollInteraction::mapViewDidStart(MyMapViewV2& view)
{
    if (const auto& layer = mapViewController()->flightDataLayer())
        layer->unselectAll();
    view.setCursor(Qt::ClosedHandCursor);
    if (const MyMapEvent* start = view.startEvent())
        _lastMousePoint = start->locationInWindow();
}

void MyScrollInteraction::mapViewDidUpdate(MyMapViewV2& view)
{
    const MyMapEvent* last = view.lastEvent();
    if (!last)
        return;
    // Window points grow downwards, view points upwards: the chart moves with the hand.
    const QPointF delta = last->locationInWindow() - _lastMousePoint;
    const QRectF visible = view.visibleRect();
    // A mouse move of (10, 5) in window points shifts the centre by (−10, +5) in view points.
    view.scrollPointToCenter(visible.center() - QPointF(delta.x(), -delta.y()));
    view.setNeedsDisplay();
    // Storing the point makes the next delta cover just the move since this update.
    _lastMousePoint = last->locationInWindow();
}

void MyScrollInteraction::mapViewDidEnd(MyMapViewV2& view)
{
    view.setCursor(Qt::OpenHandCursor);
}

void MyScrollInteraction::mapViewDidCancel(MyMapViewV2& view)
{
    view.setCursor(Qt::OpenHandCursor);
}
