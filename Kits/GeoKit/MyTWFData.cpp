/*
 * Turns the text of a world file into a geographic reference, and finds that file for a given
 * image. Loading from a path passes the bytes on to createWithData, which wraps whatever reference
 * the parser yields; a failure at any stage comes back as null, so an existing object was built
 * from a parsed reference.
 */
#include "MyTWFData.h"

#include "GeoKitLog.h"
#include "MyCompanionFile.h"

#include <QFile>
#include <charconv>
#include <cmath>

namespace {

// A world file is six short numbers; anything much larger is not one.
constexpr qint64 maximumFileSize = 64 * 1024;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Scans the next number after blanks, as the original's scanner did: the longest prefix that is a number.
bool scanFloat(const char*& position, const char* end, float& value)
{
    while (position < end && isBlank(*position))
        ++position;
    const char* start = position;
    // from_chars takes a minus but no plus: a plus is skipped only when no other sign follows it.
    if (end - start > 1 && start[0] == '+' && start[1] != '-')
        ++start;
    // Text such as "inf" or "nan" is a valid number to from_chars, hence the finite test; 1e50
    // does not fit a float and fails by its error code. On failure value keeps its old content.
    float parsed = 0;
    const auto [stop, error] = std::from_chars(start, end, parsed);
    if (error != std::errc() || !std::isfinite(parsed))
        return false;
    position = stop;
    value = parsed;
    return true;
}

} // namespace

std::shared_ptr<const MyTWFData> MyTWFData::createWithContentsOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumFileSize)
        return nullptr;
    return createWithData(file.readAll());
}

std::shared_ptr<const MyTWFData> MyTWFData::createWithData(const QByteArray& data)
{
    auto reference = newReferenceFromData(data);
    if (!reference)
        return nullptr;
    return std::shared_ptr<const MyTWFData>(new MyTWFData(std::move(reference)));
}

std::shared_ptr<const MyGeoReference> MyTWFData::newReferenceFromData(const QByteArray& data)
{
    static const char* const method = "-[MyTWFData newReferenceFromData:]";
    for (const char c : data) {
        // Without the cast, a byte above 0x7F would be negative where char is signed and would
        // slip through the comparison.
        if (static_cast<unsigned char>(c) > 0x7F) {
            MyLog(lcGeoKit, "%s failed to convert data to string", method);
            return nullptr;
        }
    }
    const char* position = data.constData();
    const char* const end = position + data.size();
    // The names are in file order, column terms first. With 10, 0, 0, -10, 500000, 4600000, the
    // pixel at column 2, row 3 lies at x = 500020, y = 4599970.
    float a = 0, d = 0, b = 0, e = 0, c = 0, f = 0;
    if (!scanFloat(position, end, a) || !scanFloat(position, end, d) || !scanFloat(position, end, b)
        || !scanFloat(position, end, e) || !scanFloat(position, end, c) || !scanFloat(position, end, f)) {
        MyLog(lcGeoKit, "%s failed to parse %s", method, data.constData());
        return nullptr;
    }
    auto reference = MyGeoReference::create(QPointF(a, e), QPointF(c, f), QPointF(d, b));
    if (!reference)
        MyLog(lcGeoKit, "%s transform cannot be inverted in %s", method, data.constData());
    return reference;
}

QString MyTWFData::twfPathForFile(const QString& imagePath)
{
    const qsizetype slash = imagePath.lastIndexOf(u'/');
    const qsizetype dot = imagePath.lastIndexOf(u'.');
    // The dot must follow at least one character of the file name: "/maps/a.tif" loses its
    // extension, while "/maps/.tif" and "/a.b/chart" are kept whole.
    const QString base = dot > slash + 1 ? imagePath.left(dot) : imagePath;
    return MyFindFileIgnoringCase(base + QStringLiteral(".TFW"));
}
