#pragma once
// Draws the segments of a WDB outline through a projection and a reference as polylines, green and blue in turn,
// each labelled with its segment number. A segment that jumps across the wrap of the layer (half its width or more
// between two points) is cut into two paths, each drawn at its edge. The paths are built once, in layer pixels.
// Immutable once made; no background work.
#include "MyGeoLayer.h"
#include "MyStringDrawing.h"

#include <QPainterPath>
#include <cstdint>
#include <memory>
#include <vector>

class MyIntArray;
class MyWDBData;

// A path in layer pixels, and the number of the segment it was built from.
struct MyWDBPath {
    QPainterPath path;
    int32_t segmentNumber;
};

class MyGeoWDBLayer : public MyGeoLayer {
public:
    // Preconditions: data, a reference and a projection. The bounds are the data's geographic bounds in pixels.
    static std::shared_ptr<MyGeoWDBLayer> create(std::shared_ptr<const MyWDBData> wdbData,
                                                 std::shared_ptr<const MyGeoReference> reference,
                                                 std::shared_ptr<const MyGeoProjection> projection);

    QRectF bounds() const override { return _bounds; }
    std::shared_ptr<const MyGeoReference> reference() const override { return _reference; }
    std::shared_ptr<const MyGeoProjection> projection() const override { return _projection; }
    const std::shared_ptr<const MyWDBData>& wdbData() const { return _wdbData; }
    const std::vector<MyWDBPath>& bezierPathArray() const { return _bezierPathArray; }

    // Every path, whatever the rectangles, through the transform from fromRect onto inRect.
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    void drawBezierPathAtIndex(QPainter& painter, size_t index, const QTransform& transform) const;
    // The segment number, its text box's lower-left corner at the centre of the path's bounding rectangle.
    void drawSegmentLabelAtIndex(QPainter& painter, size_t index, const QTransform& transform) const;
    // Shared by every WDB layer: 10-unit system font, white on light grey.
    static const MyTextAttributes& textAttributes();

    // Radians per pixel along x at the pixel origin (single precision), or 0 when it cannot be projected.
    float computeTolerance() const;
    // The data thinned with ten times that tolerance.
    std::unique_ptr<MyWDBData> newReducedWDBData() const;

private:
    MyGeoWDBLayer(std::shared_ptr<const MyWDBData> wdbData, std::shared_ptr<const MyGeoReference> reference,
                  std::shared_ptr<const MyGeoProjection> projection);
    void computeBounds();
    void constructBezierPathArray();
    void constructBezierPathForIndexes(const MyIntArray& indexes, int32_t segmentNumber);

    const std::shared_ptr<const MyWDBData> _wdbData;
    const std::shared_ptr<const MyGeoReference> _reference;
    const std::shared_ptr<const MyGeoProjection> _projection;
    QRectF _bounds {0, 0, 0, 0};
    std::vector<MyWDBPath> _bezierPathArray;
};
