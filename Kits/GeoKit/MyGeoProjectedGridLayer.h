#pragma once
// A graticule: parallels and meridians drawn through a projection over another layer of the same pixel space, and
// labelled in degrees, minutes and seconds. Grid coordinates are latitude and longitude (radians) divided by the
// minor step: grid x = longitude / m, grid y = latitude / m. The projection is set by the caller before
// setupWithLayer(), which chooses the step from the covered layer's span of longitude.
//
// Main thread only, like the views that draw it.
#include "MyGeoGridLayer.h"

class MyGeoProjectedGridLayer : public MyGeoGridLayer {
public:
    static std::shared_ptr<MyGeoProjectedGridLayer> create();

    std::shared_ptr<const MyGeoProjection> projection() const override { return _projection; }
    void setProjection(std::shared_ptr<const MyGeoProjection> projection) { _projection = std::move(projection); }

    // Bounds and reference of the layer, the step for its longitude span, bold 12-unit light grey labels.
    // Without a projection: a diagnostic and no change.
    void setupWithLayer(const MyGeoLayer& layer) override;

    void convertLatitudeLongitudeToGridPoint(double latitude, double longitude, QPointF& gridPoint) const;
    void convertGridPointToLatitudeLongitude(QPointF gridPoint, double& latitude, double& longitude) const;
    // "N 45°30'", "E 005°50'55\"", "  000°": hemisphere letter (a blank at 0), degrees, then minutes and seconds when
    // not zero; seconds truncated.
    QString makeGridLabel(double value, bool isMeridian) const override;

    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    // True when both edges could be drawn.
    bool drawCellAtGridPoint(QPainter& painter, QPointF gridPoint, const QTransform& transform);
    // Radians; false, after a diagnostic, when either end cannot be projected.
    bool drawLineFromLatitude(QPainter& painter, double fromLatitude, double fromLongitude, double toLatitude,
                              double toLongitude, bool drawValue, bool isMeridian, const QTransform& transform,
                              double lineWidth);

    QString description() const override;

private:
    MyGeoProjectedGridLayer() = default;

    std::shared_ptr<const MyGeoProjection> _projection;
};
