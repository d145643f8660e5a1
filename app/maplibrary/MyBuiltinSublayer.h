#pragma once
// The outline of France and its aerodromes in layer pixels of the built-in map: the Lambert II étendu projection,
// 112.48594 metres per pixel on both axes from world origin (0, 0), y up. It holds geometry only; the built-in
// scale layer above it draws (MyBuiltinGeoLayer). Immutable once made: it may be built on a worker.
#include "MyAirportDatabase.h"
#include "MyGeoLayer.h"

#include <QPainterPath>
#include <vector>

class MyWDBData;
class MyWDBSegment;

// An aerodrome's position in layer pixels, with its record (for the labels).
struct MyAirportPoint {
    QPointF point;
    MyAirportRecordPtr record;
};

class MyBuiltinSublayer : public MyGeoLayer {
public:
    // One closed path per non-empty segment of the outline and one point per record whose ICAO code begins with
    // "LF", in order. Null when a point of either cannot be projected.
    static std::shared_ptr<MyBuiltinSublayer> create(const MyWDBData& wdbData, const MyAirportRecordArray& airports);

    const std::vector<QPainterPath>& bezierPathArray() const { return _bezierPathArray; }
    const std::vector<MyAirportPoint>& airportPointArray() const { return _airportPointArray; }

    std::shared_ptr<const MyGeoProjection> projection() const override;
    std::shared_ptr<const MyGeoReference> reference() const override { return _reference; }
    // The union of the paths' bounds; empty without paths.
    QRectF bounds() const override { return _bounds; }
    // Never used: the built-in scale layer draws the geometry itself. Logs.
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;

    // The reference of the built-in map's pixels.
    static std::shared_ptr<const MyGeoReference> newReference();

private:
    MyBuiltinSublayer();
    bool populateBezierPathArray(const MyWDBData& wdbData);
    bool populateBezierPathForSegment(const MyWDBSegment& segment, const MyWDBData& wdbData);
    bool populateAirportPointArray(const MyAirportRecordArray& airports);
    void computeBounds();

    QRectF _bounds;
    const std::shared_ptr<const MyGeoReference> _reference;
    std::vector<QPainterPath> _bezierPathArray;
    std::vector<MyAirportPoint> _airportPointArray;
};
