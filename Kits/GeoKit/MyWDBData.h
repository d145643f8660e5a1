#pragma once
// A whole WDB outline in memory: every point of every segment in one contiguous buffer (x = longitude,
// y = latitude, radians), the segments as index ranges into it, and the bounds. Immutable once made, so it may
// be read from any thread.
#include "MyGeoBounds.h"
#include "MyWDBSegment.h"

#include <QByteArray>
#include <QPointF>
#include <cstdlib>
#include <memory>
#include <vector>

class MyIntArray;
class MyWDBFile;

class MyWDBData {
public:
    // Reads the whole file (opening and closing it); null when it cannot be opened.
    // Throws MyPreconditionError when the file is null.
    static std::unique_ptr<MyWDBData> create(MyWDBFile* wdbFile);
    // Takes over a point buffer allocated with malloc (freed with free()); sets no bounds.
    MyWDBData(std::vector<MyWDBSegment> segmentArray, QPointF* points);
    MyWDBData(const MyWDBData&) = delete;
    MyWDBData& operator=(const MyWDBData&) = delete;

    const std::vector<MyWDBSegment>& segmentArray() const { return _segmentArray; }
    const QPointF* points() const { return _points.get(); }
    // The box of every point and of latitude 0, longitude 0: it starts from the all-zero box.
    MyGeoBounds geoBounds() const { return _geoBounds; }
    // The number of points of all segments.
    unsigned int vertexCount() const;
    // The outline as WDB text, in the layout the reader expects.
    QByteArray data() const;

    // A copy whose segments keep only the points at least `tolerance` (radians) away from the point kept before
    // them; the first and last point of each segment always stay.
    std::unique_ptr<MyWDBData> newReducedDataWithTolerance(float tolerance) const;
    // The indexes of the points of the segment that such a copy keeps; null when no room can be allocated.
    std::unique_ptr<MyIntArray> reducedIndexesForSegment(const MyWDBSegment& segment, float tolerance) const;

private:
    struct FreeDeleter {
        void operator()(QPointF* points) const { std::free(points); }
    };
    MyWDBData() = default;
    bool fetchSegmentsFromWDBFile(MyWDBFile& wdbFile);

    std::vector<MyWDBSegment> _segmentArray;
    std::unique_ptr<QPointF[], FreeDeleter> _points;
    MyGeoBounds _geoBounds {0, 0, 0, 0};
};
