#include "MyTableLoad.h"

#include "MyAngleText.h"
#include "MyGeodesy.h"
#include "MyNumberFormat.h"

#include <QFile>
#include <limits>

namespace {
// The shipped tables are well under a megabyte; anything far larger is not one of them.
constexpr qint64 MyMaximumTableFileSize = 64 * 1024 * 1024;
} // namespace

std::optional<QByteArray> MyReadTableFile(const QString& path, const char* methodName)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= MyMaximumTableFileSize) {
        QByteArray data = file.read(MyMaximumTableFileSize + 1);
        if (file.error() == QFileDevice::NoError && data.size() <= MyMaximumTableFileSize)
            return data;
    }
    MyLog(lcAirportKit, "%s failed to get contents of %s", methodName, MyUtf8(path));
    return std::nullopt;
}

int32_t MyIntValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

namespace {

// Digits at p, exactly `count` of them.
bool readDigits(QStringView text, qsizetype& p, qsizetype count, int32_t& value)
{
    if (p + count > text.size())
        return false;
    value = 0;
    for (qsizetype end = p + count; p < end; ++p) {
        const char16_t c = text[p].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// The form the shipped tables are written in, "N 45 13 05.25" or "W 001 07 30.00", read without the general angle
// scanner (the tables hold two angles a row, and a large table spends most of its load there). The arithmetic is
// the angle reader's, so both give the same value; any other text goes to the angle reader.
bool canonicalRadians(QStringView text, double& radians)
{
    if (text.size() < 11 || text[1] != u' ')
        return false;
    const char16_t letter = text[0].unicode();
    const bool longitude = letter == u'E' || letter == u'W';
    if (!longitude && letter != u'N' && letter != u'S')
        return false;
    qsizetype p = 2;
    int32_t degrees = 0;
    int32_t minutes = 0;
    if (!readDigits(text, p, longitude ? 3 : 2, degrees) || p >= text.size() || text[p++] != u' '
        || !readDigits(text, p, 2, minutes) || p >= text.size() || text[p++] != u' ')
        return false;
    char seconds[16];
    const qsizetype length = text.size() - p;
    if (length < 1 || length >= qsizetype(sizeof seconds))
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[p + i].unicode();
        if ((c < u'0' || c > u'9') && c != u'.')
            return false;
        seconds[i] = char(c);
    }
    if (seconds[0] == '.' || seconds[length - 1] == '.')
        return false;
    float secondsValue = 0;
    if (!MyParseFloat(std::string_view(seconds, size_t(length)), secondsValue))
        return false;
    const int sign = letter == u'S' || letter == u'W' ? -1 : 1;
    radians = (degrees + minutes / 60.0 + secondsValue / 3600.0) * sign * MyDegreesToRadians;
    return true;
}

} // namespace

double MyRadiansFromField(QStringView text)
{
    double radians = 0;
    if (canonicalRadians(text, radians))
        return radians;
    // The field views the parser's text: wrap it without a copy for the angle reader.
    return MyRadiansFromString(QString::fromRawData(text.data(), text.size()), false);
}
