/*
 * Loads a WDB outline into one point buffer, writes it back as text and makes thinned copies.
 * Loading drives the file reader segment by segment, converts degrees to radians and records where
 * each segment's points begin and end. Thinning picks indexes for each segment and copies those
 * points into a new buffer with ranges of its own. All ranges are half-open, and the finished
 * object owns its buffer.
 */
#include "MyWDBData.h"

#include "GeoKitLog.h"
#include "MyGeodesy.h"
#include "MyIntArray.h"
#include "MyNumberFormat.h"
#include "MyPointArray.h"
#include "MyPrecondition.h"
#include "MyWDBFile.h"

#include <limits>

std::unique_ptr<MyWDBData> MyWDBData::create(MyWDBFile* wdbFile)
{
    if (wdbFile == nullptr)
        throw MyPreconditionError("wdbFile != nil");
    std::unique_ptr<MyWDBData> data(new MyWDBData());
    // A load that fails midway may have filled part of the segment array; the object is dropped
    // here, so no caller sees it.
    if (!data->fetchSegmentsFromWDBFile(*wdbFile))
        return nullptr;
    return data;
}

MyWDBData::MyWDBData(std::vector<MyWDBSegment> segmentArray, QPointF* points)
    : _segmentArray(std::move(segmentArray))
    , _points(points)
{
    MY_PRECONDITION(points != NULL);
}

bool MyWDBData::fetchSegmentsFromWDBFile(MyWDBFile& wdbFile)
{
    const char* method = "-[MyWDBData fetchSegmentsFromWDBFile:]";
    if (!wdbFile.open()) {
        MyLog(lcGeoKit, "%s failed to open %s", method, MyUtf8(wdbFile.path()));
        return false;
    }
    // The bounds start from the all-zero box, so they always hold latitude 0 and longitude 0.
    _geoBounds = {0, 0, 0, 0};
    std::unique_ptr<MyPointArray> pointArray = MyPointArray::create(500, false);
    bool reportedLongitude = false;
    bool stored = pointArray != nullptr;
    while (stored && !wdbFile.noMoreSegment()) {
        // The range comes from the points really read, not from the count in the segment's header
        // line.
        const int32_t beginIndex = int32_t(pointArray->count());
        while (!wdbFile.noMorePoint()) {
            const QPointF degrees = wdbFile.currentPoint();
            const double latitude = degrees.y() * MyDegreesToRadians;
            const double longitude = degrees.x() * MyDegreesToRadians;
            // The file size limit keeps every index within 32 bits; the check guards the cast below.
            if (pointArray->count() >= uint64_t(std::numeric_limits<int32_t>::max())
                || !pointArray->addValue(QPointF(longitude, latitude))) {
                stored = false;
                break;
            }
            _geoBounds = MyExtendGeoBounds(latitude, longitude, _geoBounds);
            if (_geoBounds.maxlon > 8.0 && !reportedLongitude) {
                // Written once: a file in the wrong units would otherwise write a line for every point.
                MyLog(lcGeoKit, "%s", method);
                reportedLongitude = true;
            }
            wdbFile.nextPoint();
        }
        if (stored) {
            // Number and rank must be taken before nextSegment(), which replaces them with those
            // of the following header.
            _segmentArray.emplace_back(wdbFile.currentSegmentNumber(), wdbFile.currentSegmentRank(), beginIndex,
                                       int32_t(pointArray->count()));
            wdbFile.nextSegment();
        }
    }
    wdbFile.close();
    if (!stored) {
        MyLog(lcGeoKit, "%s failed to store the points of %s", method, MyUtf8(wdbFile.path()));
        // The point buffer is released by hand on failure and passes to _points on success, so
        // exactly one of the two must happen.
        if (pointArray)
            std::free(pointArray->values());
        return false;
    }
    // The address is taken only after the capacity is adjusted, so a buffer moved by resizing
    // cannot leave _points with an old one.
    pointArray->adjustCapacity();
    _points.reset(pointArray->values());
    return true;
}

unsigned int MyWDBData::vertexCount() const
{
    unsigned int count = 0;
    for (const MyWDBSegment& segment : _segmentArray)
        count += unsigned(segment.endIndex() - segment.beginIndex());
    return count;
}

QByteArray MyWDBData::data() const
{
    std::string text;
    for (const MyWDBSegment& segment : _segmentArray) {
        text += MyCFormat("segment %d  rank %d  points %d\n", segment.number(), segment.rank(),
                          segment.endIndex() - segment.beginIndex());
        // Latitude is written first, although the buffer holds longitude in x: a point (0.5, 0.25)
        // in radians becomes "14.323945 28.647890".
        for (int32_t i = segment.beginIndex(); i < segment.endIndex(); ++i)
            text += MyCFormat("\t%.6f %.6f\n", _points[i].y() * MyRadiansToDegrees, _points[i].x() * MyRadiansToDegrees);
    }
    return QByteArray::fromStdString(text);
}

std::unique_ptr<MyIntArray> MyWDBData::reducedIndexesForSegment(const MyWDBSegment& segment, float tolerance) const
{
    std::unique_ptr<MyIntArray> indexes = MyIntArray::create();
    // An empty segment gives an empty list, not null, so callers can tell it from a failed
    // allocation.
    if (!indexes || segment.beginIndex() >= segment.endIndex())
        return indexes;
    const float squaredTolerance = tolerance * tolerance;
    const int32_t last = segment.endIndex() - 1;
    int32_t i = segment.beginIndex();
    // Points are measured from the last kept one, i, not from their neighbour. For x = 0, 0.4,
    // 0.9, 1.3, 1.5 and tolerance 1, the indexes 0 and 3 are kept here and 4 is added after the
    // loop, although it is only 0.2 from its predecessor. A single point skips the loop and is
    // added once.
    while (i < last) {
        if (!indexes->addValue(i))
            return nullptr;
        int32_t j = i + 1;
        while (j < last) {
            const double dx = _points[j].x() - _points[i].x();
            const double dy = _points[j].y() - _points[i].y();
            // Comparing squares avoids a root. With tolerance 0 nothing is less than 0, so even
            // duplicates stay.
            if (!(dx * dx + dy * dy < squaredTolerance))
                break;
            ++j;
        }
        i = j;
    }
    if (!indexes->addValue(last))
        return nullptr;
    return indexes;
}

std::unique_ptr<MyWDBData> MyWDBData::newReducedDataWithTolerance(float tolerance) const
{
    std::unique_ptr<MyPointArray> pointArray = MyPointArray::create(1000, false);
    if (!pointArray)
        return nullptr;
    std::vector<MyWDBSegment> segments;
    segments.reserve(_segmentArray.size());
    bool stored = true;
    for (const MyWDBSegment& segment : _segmentArray) {
        const std::unique_ptr<MyIntArray> kept = reducedIndexesForSegment(segment, tolerance);
        stored = kept != nullptr;
        const int32_t beginIndex = int32_t(pointArray->count());
        // Testing stored first keeps a null kept from being dereferenced.
        for (uint64_t k = 0; stored && k < kept->count(); ++k)
            stored = pointArray->addValue(_points[kept->values()[k]]);
        if (!stored)
            break;
        // Segments are renumbered from 0 in their old order; the rank is carried over.
        segments.emplace_back(int32_t(segments.size()), segment.rank(), beginIndex, int32_t(pointArray->count()));
    }
    if (!stored) {
        MyLog(lcGeoKit, "%s failed to store the thinned points", "-[MyWDBData newReducedDataWithTolerance:]");
        std::free(pointArray->values());
        return nullptr;
    }
    pointArray->adjustCapacity();
    // The new object takes over the buffer and frees it later, so it must not be freed here.
    return std::make_unique<MyWDBData>(std::move(segments), pointArray->values());
}
