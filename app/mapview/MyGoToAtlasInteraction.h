#pragma once
// Opening the atlas at an airport: chosen for an airport that the atlas lists while Command (Control) is held;
// the press itself opens the atlas window at the airport's chart.
#include "MyInteraction.h"

class MyAirportRecord;

class MyGoToAtlasInteraction : public MyInteraction {
    Q_OBJECT
public:
    using MyInteraction::MyInteraction;

    // An airport's result.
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
    const MyAirportRecord* airport() const;

    MyPickResultPtr _pickResult;
};
