#pragma once
// The draw tool, for one gesture: a drag from anywhere but a leg draws a new route (from a leg it inserts a
// waypoint, from an airport of the atlas with Command it opens the atlas). Once a gesture has started and ended
// or been cancelled, the selection tool is current again.
#include "MyPickModeController.h"

#include <memory>

class MyCreateRouteInteraction;
class MyGoToAtlasInteraction;
class MyInsertMoveWayPointInteraction;

class MyCreateModeController : public MyPickModeController {
public:
    explicit MyCreateModeController(MyMapViewControllerV2* mapViewController);
    ~MyCreateModeController() override;

    MyInteraction* chooseInteraction(MyMapViewV2& view, const MyPickResultPtr& pickResult) override;
    void mapViewDidEnd(MyMapViewV2& view) override;
    void mapViewDidCancel(MyMapViewV2& view) override;

    MyCreateRouteInteraction* createRouteInteraction() const { return _createRouteInteraction.get(); }

private:
    std::unique_ptr<MyCreateRouteInteraction> _createRouteInteraction;
    std::unique_ptr<MyInsertMoveWayPointInteraction> _insertMoveWayPointInteraction;
    std::unique_ptr<MyGoToAtlasInteraction> _goToAtlasInteraction;
};
