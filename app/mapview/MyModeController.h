#pragma once
// The tools of the map: each is the map view's delegate while it is current. The map view controller owns three
// (selection, draw, zoom) and makes one current at a time. Every tool draws the map: chart, routes, pick
// highlight. Main thread only.
#include "MyMapViewDelegate.h"

class MyMapViewControllerV2;

class MyModeController : public MyMapViewDelegate {
public:
    // The controller is not owned.
    explicit MyModeController(MyMapViewControllerV2* mapViewController);
    MyMapViewControllerV2* mapViewController() const { return _mapViewController; }

    // Erases the rectangle, then draws the chart, the routes and the pick highlight over it.
    void mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect) override;
    // Press and release do nothing here; the other calls are the subclasses' (logged here, and the dead-zone
    // question answers no).
    void mapViewMouseUp(MyMapViewV2& view, bool aborted) override;
    void mapViewDidCancel(MyMapViewV2& view) override;
    void mapViewDidEnd(MyMapViewV2& view) override;
    void mapViewDidUpdate(MyMapViewV2& view) override;
    void mapViewDidStart(MyMapViewV2& view) override;
    void mapViewMouseDown(MyMapViewV2& view) override;
    bool mapViewIsMouseInDeadZone(MyMapViewV2& view) override;
    void mapViewMouseLeaved(MyMapViewV2& view) override;
    void mapViewMouseMoved(MyMapViewV2& view) override;
    void mapViewMouseEntered(MyMapViewV2& view) override;
    // 0, and nothing asks it: the interactions measure their own dead zone (MyInteraction::isMouseNear).
    float mapViewDeadZoneRadius(MyMapViewV2& view) const;

private:
    MyMapViewControllerV2* _mapViewController;
};
