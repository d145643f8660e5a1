#include "MyTableLoad.h"

#include "MyAngleText.h"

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

double MyRadiansFromField(QStringView text)
{
    // The field views the parser's text: wrap it without a copy for the angle reader.
    return MyRadiansFromString(QString::fromRawData(text.data(), text.size()), false);
}
