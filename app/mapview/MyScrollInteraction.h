#pragma once
// Scrolling by hand from empty map: the chart follows the mouse while the button is held. The footer shows the
// latitude and longitude under the mouse.
#include "MyInteraction.h"

class MyScrollInteraction : public MyInteraction {
    Q_OBJECT
public:
    using MyInteraction::MyInteraction;

    // The nowhere result under the mouse.
    void setPickResult(MyPickResultPtr pickResult) { _pickResult = std::move(pickResult); }
    const MyPickResultPtr& pickResult() const { return _pickResult; }

    void mapViewMouseEntered(MyMapViewV2& view) override;
    void mapViewMouseMoved(MyMapViewV2& view) override;
    void mapViewMouseLeaved(MyMapViewV2& view) override;
    void mapViewDidStart(MyMapViewV2& view) override;
    void mapViewDidUpdate(MyMapViewV2& view) override;
    void mapViewDidEnd(MyMapViewV2& view) override;
    void mapViewDidCancel(MyMapViewV2& view) override;

private:
    MyPickResultPtr _pickResult;
    QPointF _lastMousePoint; // window point
};
