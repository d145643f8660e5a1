#include "MyWDBFile.h"

#include "GeoKitLog.h"
#include "MyPrecondition.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr char segmentWord[] = "segment";
constexpr size_t segmentWordLength = sizeof(segmentWord) - 1;
// Header lines are read through a buffer of this many bytes, terminating zero included.
constexpr size_t headerBufferSize = 100;

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// from_chars reads a minus sign but not a plus sign: a plus sign followed by a digit or a point is skipped.
const char* skipPlusSign(const char* p, const char* end)
{
    if (end - p >= 2 && p[0] == '+' && (std::isdigit(static_cast<unsigned char>(p[1])) || p[1] == '.'))
        return p + 1;
    return p;
}

// Scans a header with the layout "segment %d  rank %d  points %d\n" where, as in scanf, any run of white space
// in the layout matches any run of white space in the text, none included. Answers the number of values read
// before the first mismatch; a value that does not fit in 32 bits is a mismatch.
class HeaderScanner {
public:
    HeaderScanner(const char* begin, const char* end) : _p(begin), _end(end) {}

    int scan(int32_t& number, int32_t& rank, int32_t& count)
    {
        int values = 0;
        if (!word("segment") || !integer(number))
            return values;
        ++values;
        if (!word("rank") || !integer(rank))
            return values;
        ++values;
        if (!word("points") || !integer(count))
            return values;
        return ++values;
    }

private:
    void skipWhiteSpace()
    {
        while (_p < _end && isWhiteSpace(*_p))
            ++_p;
    }

    bool word(const char* text)
    {
        skipWhiteSpace();
        const size_t length = std::strlen(text);
        if (size_t(_end - _p) < length || std::memcmp(_p, text, length) != 0)
            return false;
        _p += length;
        return true;
    }

    bool integer(int32_t& value)
    {
        skipWhiteSpace();
        const char* start = skipPlusSign(_p, _end);
        int32_t parsed = 0;
        const auto [next, error] = std::from_chars(start, _end, parsed);
        if (error != std::errc())
            return false;
        value = parsed;
        _p = next;
        return true;
    }

    const char* _p;
    const char* const _end;
};

// A decimal number at p, before end, after blanks (never a line end): single precision, finite.
bool parseCoordinate(const char*& p, const char* end, float& value)
{
    while (p < end && *p != '\n' && isWhiteSpace(*p))
        ++p;
    float parsed = 0;
    const auto [next, error] = std::from_chars(skipPlusSign(p, end), end, parsed, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(parsed))
        return false;
    value = parsed;
    p = next;
    return true;
}

} // namespace

MyWDBFile::MyWDBFile(QString path)
    : _path(std::move(path))
{
}

bool MyWDBFile::open()
{
    if (isOpened()) {
        MyLog(lcGeoKit, "%s ignored for %s", "-[MyWDBFile open]", MyUtf8(_path));
        return true;
    }
    _file.setFileName(_path);
    if (_file.open(QIODevice::ReadOnly) && _file.size() <= maximumFileSize) {
        const qint64 size = _file.size();
        // Resources compiled into the program cannot be mapped when they are compressed: they are read instead.
        if (uchar* mapped = size > 0 ? _file.map(0, size) : nullptr)
            _fileContent = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size));
        else
            _fileContent = _file.read(maximumFileSize + 1);
        if (_file.error() == QFileDevice::NoError && _fileContent.size() <= maximumFileSize) {
            const char* first = _fileContent.constData();
            const char* end = first + _fileContent.size();
            _firstByte = first;
            _endByte = end;
            // A file with nothing but white space holds no outline: it is refused like an unreadable one.
            if (skipBlankLines(first) != end) {
                firstSegment();
                return true;
            }
            _firstByte = _endByte = nullptr;
        }
    }
    _fileContent.clear();
    _file.close();
    MyLog(lcGeoKit, "%s failed to get contents of %s", "-[MyWDBFile open]", MyUtf8(_path));
    return false;
}

void MyWDBFile::close()
{
    MY_PRECONDITION(isOpened() == true);
    _fileContent.clear();
    _file.close();
    _firstByte = _endByte = nullptr;
    _currentSegmentLine = _currentPointLine = nullptr;
    _currentSegmentNumber = _currentSegmentRank = _currentSegmentPointCount = -1;
    _currentPoint = QPointF();
    _currentPointIndex = -1;
}

const char* MyWDBFile::nextLine(const char* p) const
{
    MY_PRECONDITION(p < _endByte);
    const void* lineFeed = std::memchr(p + 1, '\n', size_t(_endByte - p - 1));
    return skipBlankLines(lineFeed ? static_cast<const char*>(lineFeed) + 1 : _endByte);
}

const char* MyWDBFile::skipBlankLines(const char* p) const
{
    // A blank line before a header would otherwise merge two segments and add a point at (0, 0).
    const char* lineStart = p;
    for (; p < _endByte; ++p) {
        if (*p == '\n')
            lineStart = p + 1;
        else if (!isWhiteSpace(*p))
            return lineStart;
    }
    return _endByte;
}

bool MyWDBFile::startsWithSegment(const char* p) const
{
    return size_t(_endByte - p) >= segmentWordLength && std::memcmp(p, segmentWord, segmentWordLength) == 0;
}

void MyWDBFile::firstSegment()
{
    MY_PRECONDITION(_firstByte != NULL);
    MY_PRECONDITION(_endByte != NULL);
    MY_PRECONDITION(_firstByte <= _endByte);
    _currentSegmentLine = skipBlankLines(_firstByte);
    _currentSegmentNumber = -1;
    parseSegment();
    if (!noMoreSegment())
        firstPoint();
}

void MyWDBFile::nextSegment()
{
    if (noMoreSegment()) {
        MyLog(lcGeoKit, "%s ignored for %s", "-[MyWDBFile nextSegment]", MyUtf8(_path));
        return;
    }
    const char* p = _currentPointLine;
    while (p < _endByte && !startsWithSegment(p))
        p = nextLine(p);
    _currentSegmentLine = p;
    parseSegment();
    if (!noMoreSegment()) {
        firstPoint();
    } else {
        _currentPointLine = _endByte;
        _currentPoint = QPointF();
        _currentPointIndex = -1;
    }
}

void MyWDBFile::requireSegment() const
{
    if (noMoreSegment())
        throw MyPreconditionError("[self noMoreSegment] == NO");
}

void MyWDBFile::requirePoint() const
{
    if (noMorePoint())
        throw MyPreconditionError("[self noMorePoint] == NO");
}

int32_t MyWDBFile::currentSegmentNumber() const
{
    requireSegment();
    return _currentSegmentNumber;
}

int32_t MyWDBFile::currentSegmentRank() const
{
    requireSegment();
    return _currentSegmentRank;
}

int32_t MyWDBFile::currentSegmentPointCount() const
{
    requireSegment();
    return _currentSegmentPointCount;
}

void MyWDBFile::firstPoint()
{
    requireSegment();
    _currentPointLine = nextLine(_currentSegmentLine);
    _currentPointIndex = 0;
    parsePoint();
}

void MyWDBFile::nextPoint()
{
    if (noMorePoint()) {
        MyLog(lcGeoKit, "%s no more point in segment %d from %s", "-[MyWDBFile nextPoint]", _currentSegmentNumber,
              MyUtf8(_path));
        return;
    }
    _currentPointLine = nextLine(_currentPointLine);
    ++_currentPointIndex;
    parsePoint();
}

bool MyWDBFile::noMorePoint() const
{
    return _currentPointLine == nullptr || _currentPointLine == _endByte || startsWithSegment(_currentPointLine);
}

QPointF MyWDBFile::currentPoint() const
{
    requirePoint();
    return _currentPoint;
}

int32_t MyWDBFile::currentPointIndex() const
{
    requirePoint();
    return _currentPointIndex;
}

void MyWDBFile::parseSegment()
{
    const int32_t previousNumber = _currentSegmentNumber;
    _currentSegmentNumber = _currentSegmentRank = _currentSegmentPointCount = -1;
    if (noMoreSegment())
        return;
    // Only the first bytes of a header line are read, as through a fixed buffer.
    const char* lineEnd = static_cast<const char*>(std::memchr(_currentSegmentLine, '\n', _endByte - _currentSegmentLine));
    lineEnd = lineEnd ? lineEnd + 1 : _endByte;
    if (size_t(lineEnd - _currentSegmentLine) > headerBufferSize - 1)
        lineEnd = _currentSegmentLine + headerBufferSize - 1;
    HeaderScanner scanner(_currentSegmentLine, lineEnd);
    if (scanner.scan(_currentSegmentNumber, _currentSegmentRank, _currentSegmentPointCount) < 3)
        MyLog(lcGeoKit, "%s failed to scan segment %d in %s", "-[MyWDBFile parseSegment]", previousNumber + 1,
              MyUtf8(_path));
}

void MyWDBFile::parsePoint()
{
    _currentPoint = QPointF();
    if (noMorePoint())
        return;
    // The numbers of a point line never come from the next line: a missing one reads as 0.
    const char* p = _currentPointLine;
    const void* lineFeed = std::memchr(p, '\n', size_t(_endByte - p));
    const char* lineEnd = lineFeed ? static_cast<const char*>(lineFeed) : _endByte;
    float latitude = 0;
    float longitude = 0;
    if (parseCoordinate(p, lineEnd, latitude))
        parseCoordinate(p, lineEnd, longitude);
    _currentPoint = QPointF(double(longitude), double(latitude));
}
