#pragma once
// The selection tool, the default one: a drag from empty map scrolls, from a waypoint moves it, from a leg
// inserts a waypoint, from an airport or navaid draws a new route starting there; a Command (Control) click on
// an airport of the atlas opens the atlas there.
#include "MyPickModeController.h"

#include <memory>

class MyCreateRouteInteraction;
class MyGoToAtlasInteraction;
class MyInsertMoveWayPointInteraction;
class MyScrollInteraction;

class MyAutoModeController : public MyPickModeController {
public:
    explicit MyAutoModeController(MyMapViewControllerV2* mapViewController);
    ~MyAutoModeController() override;

    MyInteraction* chooseInteraction(MyMapViewV2& view, const MyPickResultPtr& pickResult) override;

    MyCreateRouteInteraction* createRouteInteraction() const { return _createRouteInteraction.get(); }
    MyInsertMoveWayPointInteraction* insertMoveWayPointInteraction() const
    {
        return _insertMoveWayPointInteraction.get();
    }
    MyGoToAtlasInteraction* goToAtlasInteraction() const { return _goToAtlasInteraction.get(); }
    MyScrollInteraction* scrollInteraction() const { return _scrollInteraction.get(); }

private:
    std::unique_ptr<MyCreateRouteInteraction> _createRouteInteraction;
    std::unique_ptr<MyInsertMoveWayPointInteraction> _insertMoveWayPointInteraction;
    std::unique_ptr<MyGoToAtlasInteraction> _goToAtlasInteraction;
    std::unique_ptr<MyScrollInteraction> _scrollInteraction;
};
