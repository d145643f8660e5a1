#pragma once
// Drawing a new route from a start (empty map, a waypoint, an airport or a navaid): once the mouse leaves the
// dead zone around the start, a temporary route of two waypoints is in the flight data, its destination following
// the mouse and snapping to what lies under it; at the release the temporary route is taken out again and one
// insertion job adds the route. A click without a drag only clears the selection; Escape leaves nothing.
#include "MyInteraction.h"

#include <memory>

class MyRoute;

class MyCreateRouteInteraction : public MyInteraction {
    Q_OBJECT
public:
    explicit MyCreateRouteInteraction(MyMapViewControllerV2* mapViewController);
    ~MyCreateRouteInteraction() override;

    void setStartPickResult(MyPickResultPtr pickResult) { _startPickResult = std::move(pickResult); }

    void mapViewMouseEntered(MyMapViewV2& view) override;
    void mapViewMouseMoved(MyMapViewV2& view) override;
    void mapViewMouseLeaved(MyMapViewV2& view) override;
    void mapViewMouseDown(MyMapViewV2& view) override;
    bool mapViewIsMouseInDeadZone(MyMapViewV2& view) override;
    void mapViewDidStart(MyMapViewV2& view) override;
    void mapViewDidUpdate(MyMapViewV2& view) override;
    void mapViewDidEnd(MyMapViewV2& view) override;
    void mapViewDidCancel(MyMapViewV2& view) override;

private:
    void clearFeedback(MyMapViewV2& view);

    MyPickResultPtr _startPickResult;
    std::shared_ptr<MyRoute> _newRoute;
};
