#pragma once
// Forward-only cursor over one WDB file, segment by segment and point by point, reading the mapped bytes in place.
//
// The format is ASCII text: each segment is a header line "segment N  rank R  points C" followed by point lines
// "\t<latitude> <longitude>" in decimal degrees. The header's point count is informational: the point lines
// decide. Lines holding only white space are skipped wherever they are.
#include <QByteArray>
#include <QFile>
#include <QPointF>
#include <QString>
#include <cstdint>

class MyWDBFile {
public:
    // Files larger than this are refused: no outline comes near it, and every point index fits in 32 bits.
    static constexpr qint64 maximumFileSize = 256 * 1024 * 1024;

    // Remembers the path; the file is not touched until open().
    explicit MyWDBFile(QString path);
    MyWDBFile(const MyWDBFile&) = delete;
    MyWDBFile& operator=(const MyWDBFile&) = delete;

    // Maps the file (a Qt resource is read into memory instead) and moves to the first segment and its first
    // point. A file that cannot be read, is empty (nothing but white space) or is larger than maximumFileSize is
    // refused. Already open: logged, the cursor stays.
    bool open();
    void close();
    bool isOpened() const { return _firstByte != nullptr; }
    const QString& path() const { return _path; }

    void firstSegment();
    void nextSegment();
    bool noMoreSegment() const { return _currentSegmentLine == _endByte; }
    int32_t currentSegmentNumber() const;
    int32_t currentSegmentRank() const;
    int32_t currentSegmentPointCount() const;

    void firstPoint();
    void nextPoint();
    bool noMorePoint() const;
    // x = longitude, y = latitude, in degrees as read.
    QPointF currentPoint() const;
    int32_t currentPointIndex() const;

private:
    const char* nextLine(const char* p) const;
    const char* skipBlankLines(const char* p) const;
    bool startsWithSegment(const char* p) const;
    void requireSegment() const;
    void requirePoint() const;
    void parseSegment();
    void parsePoint();

    const QString _path;
    QFile _file;
    QByteArray _fileContent;
    const char* _firstByte = nullptr;
    const char* _endByte = nullptr;
    const char* _currentSegmentLine = nullptr;
    int32_t _currentSegmentNumber = -1;
    int32_t _currentSegmentRank = -1;
    int32_t _currentSegmentPointCount = -1;
    const char* _currentPointLine = nullptr;
    QPointF _currentPoint;
    int32_t _currentPointIndex = -1;
};
