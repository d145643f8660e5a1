#pragma once
// The zoom tool, for one gesture: the drag selects a rectangle that the map then shows as large as it can. Once
// a gesture has started and ended or been cancelled, the selection tool is current again.
#include "MyModeController.h"

#include <memory>

class MyZoomInteraction;

class MyZoomModeController : public MyModeController {
public:
    explicit MyZoomModeController(MyMapViewControllerV2* mapViewController);
    ~MyZoomModeController() override;


    void mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect) override;
    void mapViewDidCancel(MyMapViewV2& view) override;
    void mapViewDidEnd(MyMapViewV2& view) override;
    void mapViewDidUpdate(MyMapViewV2& view) override;
    void mapViewDidStart(MyMapViewV2& view) override;
    bool mapViewIsMouseInDeadZone(MyMapViewV2& view) override;
    void mapViewMouseLeaved(MyMapViewV2& view) override;
    void mapViewMouseMoved(MyMapViewV2& view) override;
    void mapViewMouseEntered(MyMapViewV2& view) override;

private:
    std::unique_ptr<MyZoomInteraction> _zoomGesture;
};
