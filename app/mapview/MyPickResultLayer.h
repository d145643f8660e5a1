#pragma once
// Shows what the mouse would act on: the one pick result an interaction designates. A waypoint, airport or
// navaid gets a shadowed disc 4 NM across; a leg or the axis gets its line drawn across the whole view with a
// perpendicular through the picked point. Drawn last, over the chart and the routes. Main thread only.
#include "MyLineEquation.h"
#include "MyPickResult.h"
#include "MyShadow.h"

#include <QPointF>
#include <QRectF>
#include <memory>
#include <optional>

class QPainter;
class QPainterPath;
class MyFlightDataLayer;

class MyPickResultLayer {
public:
    explicit MyPickResultLayer(std::shared_ptr<MyFlightDataLayer> flightDataLayer);

    const std::shared_ptr<MyFlightDataLayer>& flightDataLayer() const { return _flightDataLayer; }
    const MyPickResultPtr& pickResult() const { return _pickResult; }
    // Another result (by identity) is kept, its geometry computed anew at the next drawing, and the view
    // redrawn; the same one changes nothing. None shows nothing.
    void setPickResult(MyPickResultPtr pickResult);

    void drawRect(QPainter& painter, const QRectF& rect);
    // After a zoom: the disc's centre and size are computed again, the line taken again from the result.
    void geoLayerDidChange();

private:
    float hilitPixelWidth();
    void recomputePoint();
    void recomputeLegEquation();
    void drawPointHilit(QPainter& painter);
    void drawLegHilit(QPainter& painter, const QRectF& rect);
    void strokeLineEquation(QPainter& painter, const MyLineEquation& line, const QRectF& rect);
    // dashPhase: where the path starts along the dash pattern, in view points.
    void strokePath(QPainter& painter, const QPainterPath& path, double dashPhase);

    std::shared_ptr<MyFlightDataLayer> _flightDataLayer;
    MyPickResultPtr _pickResult;
    double _hilitPixelWidth = 0;
    std::optional<MyShadow> _hilitShadow;
    bool _dirtyPoint = true;
    QPointF _point {0, 0};
    std::optional<MyLineEquation> _legEquation;
};
