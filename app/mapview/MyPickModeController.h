#pragma once
// A tool that looks under the mouse at every hover, chooses one of its interactions from the closest pick result
// and hands every gesture to it. The interaction in charge changes only at hover time, never during a press.
#include "MyModeController.h"
#include "MyPickResult.h"

class MyInteraction;

class MyPickModeController : public MyModeController {
public:
    using MyModeController::MyModeController;

    // Short range (5 pixels) when snapping is off in the controller or Option (Alt) is held.
    bool isShortRangeEnabled(MyMapViewV2& view) const;
    // The hover step: picks under the last event and makes the chosen interaction current (leave and enter
    // calls when it changes, a moved call when it stays).
    void updateCurrentInteraction(MyMapViewV2& view);
    // The subclass's choice for a pick result; it also hands the result to the interaction. Logged here.
    virtual MyInteraction* chooseInteraction(MyMapViewV2& view, const MyPickResultPtr& pickResult);
    // Nothing while the mouse is outside the map.
    MyInteraction* currentInteraction() const { return _currentInteraction; }

    void mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect) override;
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

protected:
    // Whether the result is an airport of the atlas while Command (Control) is held: the atlas interaction's.
    bool isAtlasAirport(MyMapViewV2& view, const MyPickResult& pickResult) const;

private:
    MyInteraction* _currentInteraction = nullptr; // one of the subclass's own
};
