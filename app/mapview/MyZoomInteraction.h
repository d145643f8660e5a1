#pragma once
// The zoom tool's gesture: the drag from the press spans a rectangle, shown tinted and framed over the map; at
// the release the rectangle goes up the command chain (actionZoomToRect) to the map view controller, which
// reads it from this sender (zoomRect) and shows it as large as it can.
#include "MyInteraction.h"

class MyZoomInteraction : public MyInteraction {
    Q_OBJECT
public:
    using MyInteraction::MyInteraction;

    // The selected rectangle in view points, whole pixels; empty when none is shown.
    QRectF zoomRect() const { return _selectedRect; }
    static const QCursor& zoomInCursor();

    void mapViewMouseEntered(MyMapViewV2& view) override;
    void mapViewMouseLeaved(MyMapViewV2& view) override;
    void mapViewDidStart(MyMapViewV2& view) override;
    void mapViewDidUpdate(MyMapViewV2& view) override;
    void mapViewDidEnd(MyMapViewV2& view) override;
    void mapViewDidCancel(MyMapViewV2& view) override;
    void mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect) override;

private:
    QPointF _startPoint;
    QRectF _selectedRect {0, 0, 0, 0};
};
