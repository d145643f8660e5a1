/*
 * Decodes a tile index with fields at fixed byte offsets into a header, a list of tile offsets and
 * the order in which the tiles are stored. The path form of create loads a bounded file and passes
 * it to the data form, which returns an object only when decodeData succeeds. decodeData checks
 * the length twice, for the fixed header and then for the records that header announces, before it
 * reads either. The positions of the first two tiles decide the storage order.
 */
#include "MyRPLFile.h"

#include "GeoKitLog.h"
#include "MyCompanionFile.h"
#include "MyDataAdditions.h"
#include "MyRect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Far above any index (65,535 records make 1.4 MB); a larger file is not one.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

// The text ends at the first NUL, or at the full width when there is none.
QString asciiField(const QByteArray& data, qsizetype offset, qsizetype width)
{
    const QByteArray bytes = data.mid(offset, width);
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

} // namespace

std::shared_ptr<MyRPLFile> MyRPLFile::create(const QString& path)
{
    QFile file(path);
    QByteArray data;
    // Read no further than the largest index: a device or a growing file gives no size to trust.
    if (file.open(QIODevice::ReadOnly) && file.size() <= maximumFileSize)
        data = file.read(maximumFileSize + 1);
    // The error test also refuses a read that failed midway, which would otherwise pass for a
    // short index.
    if (!file.isOpen() || file.size() > maximumFileSize || data.size() > maximumFileSize
        || file.error() != QFileDevice::NoError) {
        MyLog(lcGeoKit, "%s failed to load data from %s", "-[MyRPLFile initWithPath:]", MyUtf8(path));
        return nullptr;
    }
    return create(data);
}

std::shared_ptr<MyRPLFile> MyRPLFile::create(const QByteArray& data)
{
    std::shared_ptr<MyRPLFile> rpl(new MyRPLFile());
    if (!rpl->decodeData(data)) {
        MyLog(lcGeoKit, "%s cannot decode RPL data", "-[MyRPLFile initWithData:]");
        return nullptr;
    }
    return rpl;
}

QString MyRPLFile::pathOfRPLFile(const QString& path)
{
    const QFileInfo info(path);
    // completeBaseName drops only the last suffix, so for "chart.v2.map" the name looked for
    // starts with "chart.v2.".
    return MyFindFileIgnoringCase(info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + MyRPLPathExtension));
}

bool MyRPLFile::decodeData(const QByteArray& data)
{
    static const char* const method = "-[MyRPLFile decodeData:]";
    using MyDataAdditions::readAtOffset;
    if (data.size() < headerSize) {
        MyLog(lcGeoKit, "%s [data length] is %u. Should be at least %u", method, unsigned(data.size()),
              unsigned(headerSize));
        return false;
    }
    readAtOffset(data, 0, &_header.magic);
    readAtOffset(data, 1042, &_header.width);
    readAtOffset(data, 1044, &_header.height);
    readAtOffset(data, 1094, &_header.scale);
    readAtOffset(data, 1098, &_header.worldx);
    readAtOffset(data, 1106, &_header.worldy);
    readAtOffset(data, 1130, &_header.tileCount);
    // The count comes from the file itself, so this check is what keeps the record reads in the
    // loop inside the data. Bytes after the last record are accepted.
    const qsizetype needed = headerSize + tileRecordSize * _header.tileCount;
    if (data.size() < needed) {
        MyLog(lcGeoKit, "%s [data length] is %u. Should be at least %u", method, unsigned(data.size()),
              unsigned(needed));
        return false;
    }

    QPointF location[2] {QPointF(0, 0), QPointF(0, 0)}; // of records 0 and 1; a missing record counts as (0, 0)
    _offsetArray.reserve(_header.tileCount);
    for (int i = 0; i < _header.tileCount; ++i) {
        const qsizetype record = headerSize + tileRecordSize * i;
        uint32_t offset = 0;
        uint16_t u1 = 0;
        readAtOffset(data, record, &offset);
        readAtOffset(data, record + 4, &u1);
        _offsetArray.push_back(offset);
        if (i < 2) {
            uint16_t x = 0;
            uint16_t y = 0;
            readAtOffset(data, record + 6, &x);
            readAtOffset(data, record + 12, &y);
            location[i] = QPointF(x, y);
        }
        // Another value is only reported; the tile keeps its place in the list.
        if (u1 != 1)
            MyLog(lcGeoKit, "%s tile[%d].u1 = %u", method, i, unsigned(u1));
    }

    // The two texts lie back to back: 1046 + 33 = 1079 and 1079 + 15 = 1094, where the scale
    // begins. The widths therefore keep a text without a NUL from running into the next field.
    _title = asciiField(data, 1046, 33);
    _datum = asciiField(data, 1079, 15);
    _size = QSizeF(_header.width, _header.height);
    _tileSize = QSizeF(200, 200);
    computePositionCount();

    // Equality comes first because equal points also share their x and would pass for storage by
    // column. After that, (0, 400) followed by (0, 200) means by column and flipped, while (0, 0)
    // followed by (200, 0) means by row.
    if (location[0] == location[1]) {
        MyLog(lcGeoKit, "%s WARNING -> tile 0 and tile 1 have the same location %s", method,
              MyUtf8(MyStringFromPoint(location[0])));
        _isStoredByColumn = false;
        _isFlipped = false;
    } else if (location[0].x() == location[1].x()) {
        _isStoredByColumn = true;
        _isFlipped = location[0].y() > location[1].y();
    } else {
        _isStoredByColumn = false;
        _isFlipped = false;
        if (location[0].y() != location[1].y())
            MyLog(lcGeoKit, "%s WARNING -> tile 0 and tile 1 are not aligned", method);
    }
    return true;
}
