/*
 * Draws numbered segments given in longitude and latitude. create first finds the pixel bounds,
 * then converts the segments' points to pixels and stores them as painter paths; drawing only maps
 * the stored paths onto the destination. The order matters, because the width of the bounds
 * decides whether a line has jumped across the wrap. A segment may end up as several paths, each
 * keeping its number for the label.
 */
#include "MyGeoWDBLayer.h"

#include "GeoKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyIntArray.h"
#include "MyPrecondition.h"
#include "MyRect.h"
#include "MyWDBData.h"

#include <QPainter>
#include <cmath>
#include <numbers>

std::shared_ptr<MyGeoWDBLayer> MyGeoWDBLayer::create(std::shared_ptr<const MyWDBData> wdbData,
                                                     std::shared_ptr<const MyGeoReference> reference,
                                                     std::shared_ptr<const MyGeoProjection> projection)
{
    MY_PRECONDITION(wdbData != nullptr);
    MY_PRECONDITION(reference != nullptr);
    MY_PRECONDITION(projection != nullptr);
    std::shared_ptr<MyGeoWDBLayer> layer(
        new MyGeoWDBLayer(std::move(wdbData), std::move(reference), std::move(projection)));
    layer->computeBounds();
    layer->constructBezierPathArray();
    return layer;
}

MyGeoWDBLayer::MyGeoWDBLayer(std::shared_ptr<const MyWDBData> wdbData, std::shared_ptr<const MyGeoReference> reference,
                             std::shared_ptr<const MyGeoProjection> projection)
    : _wdbData(std::move(wdbData)), _reference(std::move(reference)), _projection(std::move(projection))
{
}

const MyTextAttributes& MyGeoWDBLayer::textAttributes()
{
    // Made on first use and kept for the life of the process (a font must not outlive the application object's
    // teardown in a static destructor).
    static const MyTextAttributes* const attributes = [] {
        // A font needs the application object, so the first call must come after that object is
        // made.
        auto* made = new MyTextAttributes;
        made->font.setPixelSize(10);
        made->foregroundColor = Qt::white;
        made->backgroundColor = QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3); // light grey
        return made;
    }();
    return *attributes;
}

void MyGeoWDBLayer::computeBounds()
{
    const MyGeoBounds geoBounds = _wdbData->geoBounds();
    if (!convertGeoBoundsToRect(geoBounds, _bounds)) {
        MyLog(lcGeoKit, "%s failed to convert geo bounds %s", "-[MyGeoWDBLayer computeBounds:]",
              MyUtf8(MyStringFromGeoBounds(geoBounds)));
        _bounds = MyZeroRect;
    }
}

void MyGeoWDBLayer::constructBezierPathArray()
{
    for (const MyWDBSegment& segment : _wdbData->segmentArray())
        if (const auto indexes = _wdbData->reducedIndexesForSegment(segment, 0))
            constructBezierPathForIndexes(*indexes, segment.number());
}

void MyGeoWDBLayer::constructBezierPathForIndexes(const MyIntArray& indexes, int32_t segmentNumber)
{
    if (indexes.count() == 0)
        return;
    // The indexes address this array directly, so they count from its start, not from the
    // segment's first point.
    const QPointF* points = _wdbData->points();
    const auto convert = [&](int32_t index, QPointF& point) {
        const QPointF position = points[index]; // x longitude, y latitude
        return convertLatitudeLongitudeToPoint(position.y(), position.x(), point);
    };
    QPointF previous;
    // Without a first point nothing is stored for the segment. A later point that fails only ends
    // the line, and what was built before it is kept.
    if (!convert(indexes.values()[0], previous))
        return;
    const double width = _bounds.width();
    QPainterPath path(previous);
    for (uint64_t k = 1; k < indexes.count(); ++k) {
        QPointF point;
        if (!convert(indexes.values()[k], point))
            break;
        if (std::fabs(point.x() - previous.x()) < width / 2) {
            path.lineTo(point);
        } else {
            // Across the wrap: run out past this edge, then come in again from the other one.
            const double shift = point.x() > previous.x() ? -width : width;
            // With width 360, going from x = 170 to x = -170 is a step of 340, not below 180. The
            // shift is 360, so this path runs on to 190 and is stored; the next starts at 170 -
            // 360 = -190 and goes to -170. Both pieces keep the slope of the short way round.
            path.lineTo(point.x() + shift, point.y());
            _bezierPathArray.push_back({path, segmentNumber});
            path = QPainterPath(QPointF(previous.x() - shift, previous.y()));
            path.lineTo(point);
        }
        previous = point;
    }
    // Holds a lone starting point when the segment has no second usable point; the label code has
    // a case for that.
    _bezierPathArray.push_back({path, segmentNumber});
}

void MyGeoWDBLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF&,
                               uint32_t)
{
    if (_bezierPathArray.empty())
        return;
    const QTransform transform = MyAffineTransformAdditions::transformFromRect(fromRect, inRect);
    for (size_t i = 0; i < _bezierPathArray.size(); ++i) {
        drawBezierPathAtIndex(painter, i, transform);
        drawSegmentLabelAtIndex(painter, i, transform);
    }
}

void MyGeoWDBLayer::drawBezierPathAtIndex(QPainter& painter, size_t index, const QTransform& transform) const
{
    painter.save();
    // Colours alternate by place in the array, not by segment number, so the two pieces on either
    // side of a wrap differ.
    painter.setPen(QPen(index % 2 == 0 ? Qt::green : Qt::blue, 1));
    painter.setBrush(Qt::NoBrush);
    // The path is mapped rather than the painter, so this mapping does not thicken or thin the
    // pen.
    painter.drawPath(transform.map(_bezierPathArray[index].path));
    painter.restore();
}

void MyGeoWDBLayer::drawSegmentLabelAtIndex(QPainter& painter, size_t index, const QTransform& transform) const
{
    const MyWDBPath& wdbPath = _bezierPathArray[index];
    // A path of one point has no bounding rectangle: its label goes at the point.
    const QPointF centre = wdbPath.path.elementCount() == 1 ? QPointF(wdbPath.path.elementAt(0))
                                                             : wdbPath.path.boundingRect().center();
    // Likewise only the anchor point is mapped, and the text is not resized with it.
    MyDrawStringAtPoint(painter, QString::number(wdbPath.segmentNumber), transform.map(centre), textAttributes());
}

float MyGeoWDBLayer::computeTolerance() const
{
    static const char* const method = "-[MyGeoWDBLayer computeTolerance]";
    double latitude0 = 0, longitude0 = 0, latitude1 = 0, longitude1 = 0;
    if (!convertPointToLatitudeLongitude(QPointF(0, 0), latitude0, longitude0)
        || !convertPointToLatitudeLongitude(QPointF(1, 0), latitude1, longitude1)) {
        MyLog(lcGeoKit, "%s failed to project. Setting tolerance to 0.", method);
        return 0;
    }
    // The angle between two neighbouring pixels along x, in radians as the conversion in the log
    // call shows. Differences of 0.003 in longitude and 0.004 in latitude give 0.005, logged as
    // about 0.286 degrees.
    const float tolerance = float(std::sqrt(std::pow(longitude1 - longitude0, 2) + std::pow(latitude1 - latitude0, 2)));
    MyLog(lcGeoKit, "%s found that 1 pixel corresponds to %f degrees", method,
          double(tolerance) * 180 / std::numbers::pi);
    return tolerance;
}

std::unique_ptr<MyWDBData> MyGeoWDBLayer::newReducedWDBData() const
{
    // Ten pixels' worth of angle, or 0 when the projection fails. The caller owns the result; this
    // layer goes on drawing the paths it built from its own data.
    return _wdbData->newReducedDataWithTolerance(10.0f * computeTolerance());
}
