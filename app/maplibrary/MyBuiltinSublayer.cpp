/*
 * Turns the outline's segments and the aerodromes' positions into projected paths and points,
 * once, at creation. The path from input to result is create, which fills the two arrays and then
 * computes the bounds; a failed conversion on the way discards the whole object. Nothing is
 * painted here: MyBuiltinGeoLayer reads the arrays and does the drawing.
 */
#include "MyBuiltinSublayer.h"

#include "MapLibraryLog.h"
#include "MyRect.h"
#include "MyWDBData.h"

std::shared_ptr<const MyGeoReference> MyBuiltinSublayer::newReference()
{
    // The single-precision value of 112.48594, as the map was always drawn.
    const double pixelSize = double(112.48594f);
    // Both axes get the same positive pixel size, so the map is not distorted and y grows upwards.
    return MyGeoReference::create(QPointF(pixelSize, pixelSize), QPointF(0, 0), QPointF(0, 0));
}

MyBuiltinSublayer::MyBuiltinSublayer() : _bounds(MyZeroRect), _reference(newReference()) {}

std::shared_ptr<MyBuiltinSublayer> MyBuiltinSublayer::create(const MyWDBData& wdbData,
                                                             const MyAirportRecordArray& airports)
{
    std::shared_ptr<MyBuiltinSublayer> layer(new MyBuiltinSublayer());
    // The aerodromes are converted only after the outline has succeeded; on failure the
    // half-filled object is released.
    if (!layer->populateBezierPathArray(wdbData) || !layer->populateAirportPointArray(airports))
        return nullptr;
    layer->computeBounds();
    return layer;
}

std::shared_ptr<const MyGeoProjection> MyBuiltinSublayer::projection() const
{
    return MyGeoProjection::lambert2eProjection();
}

void MyBuiltinSublayer::drawInRect(QPainter&, const QRectF&, const QRectF&, const QRectF&, uint32_t)
{
    // A call is logged and leaves the painter untouched.
    MyLog(lcMapLibrary, "%s should not be called", "-[MyBuiltinSublayer drawRect:visibleRect:options:]");
}

bool MyBuiltinSublayer::populateBezierPathArray(const MyWDBData& wdbData)
{
    for (const MyWDBSegment& segment : wdbData.segmentArray())
        if (!populateBezierPathForSegment(segment, wdbData))
            return false;
    return true;
}

bool MyBuiltinSublayer::populateBezierPathForSegment(const MyWDBSegment& segment, const MyWDBData& wdbData)
{
    // The range is half-open: begin 4 and end 7 use points 4, 5 and 6. An empty range counts as
    // success, so it does not fail the whole map.
    if (segment.beginIndex() >= segment.endIndex()) {
        MyLog(lcMapLibrary, "%s ignored an empty segment",
              "-[MyBuiltinSublayer populateBezierPathForSegment:wdbData:]");
        return true;
    }
    const QPointF* points = wdbData.points();
    QPainterPath path;
    for (int32_t index = segment.beginIndex(); index < segment.endIndex(); ++index) {
        // x is the longitude, y the latitude.
        QPointF point;
        if (!convertLatitudeLongitudeToPoint(points[index].y(), points[index].x(), point))
            return false;
        if (index == segment.beginIndex())
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    // Joins the last point to the first, so that the outline's stroke has no gap.
    path.closeSubpath();
    _bezierPathArray.push_back(std::move(path));
    return true;
}

bool MyBuiltinSublayer::populateAirportPointArray(const MyAirportRecordArray& airports)
{
    for (const MyAirportRecordPtr& record : airports) {
        // The filter comes before the conversion, so an aerodrome elsewhere that cannot be
        // projected does not make creation fail.
        if (!record->icaoCode().startsWith(QLatin1String("LF")))
            continue;
        QPointF point;
        if (!convertLatitudeLongitudeToPoint(record->latitude(), record->longitude(), point))
            return false;
        // The record is kept beside its point, so code and name stay available for the labels.
        _airportPointArray.push_back({point, record});
    }
    return true;
}

void MyBuiltinSublayer::computeBounds()
{
    _bounds = MyZeroRect;
    // Only the outline counts: an aerodrome beyond it does not widen the bounds, from which the
    // drawing layer also derives its symbol sizes.
    for (const QPainterPath& path : _bezierPathArray)
        _bounds = MyUnionRect(_bounds, path.boundingRect());
    if (_bezierPathArray.empty())
        MyLog(lcMapLibrary, "%s [_bezierPathArray count] is 0 !", "-[MyBuiltinSublayer computeBounds]");
}
