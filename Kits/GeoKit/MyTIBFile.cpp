/*
 * Builds, loads, checks and saves a tile index. A new index gets its grid and zeroed offsets from
 * the constructors; a loaded one goes through create(), which replaces those defaults with the
 * property list's values and returns the object only if its geometry passes the check. Both paths
 * fill the same inherited fields, and dictionary() turns them back into the form the loader
 * accepts.
 */
#include "MyTIBFile.h"

#include "MyAtomicFile.h"

#include "GeoKitLog.h"
#include "MyCompanionFile.h"
#include "MyGeometryFromString.h"
#include "MyPropertyList.h"
#include "MyRect.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

// NaN and infinities fail the first test and fractions the last: 3.0 passes, 2.5 does not because
// its floor is 2. The maximum itself is accepted.
bool isWholeNumberIn(double value, double maximum)
{
    return std::isfinite(value) && value >= 0 && value <= maximum && value == std::floor(value);
}

} // namespace

MyTIBFile::MyTIBFile() : MyTIBFile(QSizeF(0, 0))
{
}

MyTIBFile::MyTIBFile(QSizeF size) : MyTIBFile(size, QSizeF(200, 200))
{
}

MyTIBFile::MyTIBFile(QSizeF size, QSizeF tileSize)
{
    _size = size;
    _tileSize = tileSize;
    // The grid comes before the offsets, because the length of the array is taken from it.
    computePositionCount();
    resetOffsetArray();
}

void MyTIBFile::resetOffsetArray()
{
    // The extra entry closes the last tile: a 3 × 2 grid has 6 tiles and 7 entries.
    _offsetArray.assign(size_t(tileIndexCount()) + 1, 0);
}

std::shared_ptr<MyTIBFile> MyTIBFile::create(const QString& path)
{
    static const char* const method = "-[MyTIBFile initWithPath:]";
    QString reason;
    const auto root = MyPropertyList::readFile(path, &reason);
    if (!root || root->typeId() != QMetaType::QVariantMap) {
        MyLog(lcGeoKit, "%s failed to load dictionary from %s", method, MyUtf8(path));
        if (!reason.isEmpty())
            MyLog(lcGeoKit, "%s %s", method, MyUtf8(reason));
        return nullptr;
    }
    std::shared_ptr<MyTIBFile> tib(new MyTIBFile());
    tib->loadParamsFromDictionary(root->toMap());
    if (!tib->hasUsableGeometry()) {
        MyLog(lcGeoKit, "%s unusable tile geometry size=%s tileSize=%s tilePositionCount=%s in %s", method,
              MyUtf8(MyStringFromSize(tib->_size)), MyUtf8(MyStringFromSize(tib->_tileSize)),
              MyUtf8(MyStringFromPoint(tib->_tilePositionCount)), MyUtf8(path));
        return nullptr;
    }
    return tib;
}

void MyTIBFile::loadParamsFromDictionary(const QVariantMap& dictionary)
{
    static const char* const method = "-[MyTIBFile loadParamsFromDictionary:]";
    const auto ignored = [&](const QString& key) {
        MyLog(lcGeoKit, "%s ignored value %s for key %s", method, MyUtf8(MyPropertyList::describe(dictionary[key])),
              MyUtf8(key));
    };
    // An absent key is passed over in silence; only a value that is present but not a string is
    // logged.
    const auto text = [&](const QString& key) -> std::optional<QString> {
        if (!dictionary.contains(key))
            return std::nullopt;
        if (dictionary[key].typeId() != QMetaType::QString) {
            ignored(key);
            return std::nullopt;
        }
        return dictionary[key].toString();
    };
    // The constructor has already set 200 × 200 tiles. Clearing the fields first keeps a file
    // without a tile size from inheriting them.
    _size = QSizeF(0, 0);
    _tileSize = QSizeF(0, 0);
    _tilePositionCount = QPointF(0, 0);
    _offsetArray.clear();
    if (const auto value = text(TIB_SIZE))
        _size = MySizeFromString(*value);
    if (const auto value = text(TIB_TILE_SIZE))
        _tileSize = MySizeFromString(*value);
    if (const auto value = text(TIB_TILE_POSITION_COUNT))
        _tilePositionCount = MyPointFromString(*value);
    if (!dictionary.contains(TIB_OFFSET_ARRAY))
        return;
    if (dictionary[TIB_OFFSET_ARRAY].typeId() != QMetaType::QVariantList) {
        ignored(TIB_OFFSET_ARRAY);
        return;
    }
    // One offset that is not a byte position spoils the tiles on both sides of it: the list is dropped whole, and the
    // raster shows no tile rather than wrong ones.
    const QVariantList items = dictionary[TIB_OFFSET_ARRAY].toList();
    std::vector<uint64_t> offsets;
    offsets.reserve(size_t(items.size()));
    for (const QVariant& item : items) {
        // A whole number may arrive as an integer or a real: 1024 and 1024.0 both count, while -1,
        // 1024.5 or a string ends the loading of offsets.
        if (item.typeId() == QMetaType::LongLong && item.toLongLong() >= 0) {
            offsets.push_back(uint64_t(item.toLongLong()));
        } else if (item.typeId() == QMetaType::Double && isWholeNumberIn(item.toDouble(), 9007199254740992.0)) {
            offsets.push_back(uint64_t(item.toDouble()));
        } else {
            // The member was cleared above and is assigned only after the last item, so leaving
            // here keeps it empty.
            ignored(TIB_OFFSET_ARRAY);
            return;
        }
    }
    _offsetArray = std::move(offsets);
}

bool MyTIBFile::hasUsableGeometry() const
{
    const double nx = _tilePositionCount.x();
    const double ny = _tilePositionCount.y();
    const bool sizeOK = std::isfinite(_size.width()) && std::isfinite(_size.height()) && _size.width() >= 0
                        && _size.height() >= 0 && _size.width() <= maximumRasterSide
                        && _size.height() <= maximumRasterSide;
    // Each side alone may reach the limit, so the product is tested too: 4096 × 1024 is exactly
    // 4194304 and passes, 4096 × 1025 is refused.
    const bool gridOK = isWholeNumberIn(nx, maximumTileCount) && isWholeNumberIn(ny, maximumTileCount)
                        && nx * ny <= maximumTileCount;
    // A grid without tiles needs no tile size, so a dictionary with none of the keys loads as an
    // empty index instead of being refused.
    const bool tilesOK = (nx == 0 || ny == 0)
                         || (std::isfinite(_tileSize.width()) && std::isfinite(_tileSize.height())
                             && _tileSize.width() > 0 && _tileSize.height() > 0);
    return sizeOK && gridOK && tilesOK;
}

QString MyTIBFile::pathOfTIBFile(const QString& path)
{
    const QFileInfo info(path);
    // Only the last suffix is replaced: "a.b.bit" leads to "a.b.tib".
    return MyFindFileIgnoringCase(info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + MyTIBPathExtension));
}

QVariantMap MyTIBFile::dictionary() const
{
    QVariantList offsets;
    offsets.reserve(qsizetype(_offsetArray.size()));
    for (const uint64_t offset : _offsetArray)
        offsets.append(QVariant(qint64(offset)));
    return QVariantMap {
        {TIB_SIZE, MyStringFromSize(_size)},
        {TIB_TILE_SIZE, MyStringFromSize(_tileSize)},
        {TIB_TILE_POSITION_COUNT, MyStringFromPoint(_tilePositionCount)},
        {TIB_OFFSET_ARRAY, offsets},
    };
}

bool MyTIBFile::writeNextToBITFile(const QString& bitPath) const
{
    const QString path = pathOfTIBFile(bitPath);
    if (!MyWriteFileAtomically(path, MyPropertyList::xmlData(dictionary()))) {
        MyLog(lcGeoKit, "%s failed to write %s", "-[MyTIBFile writeNextToBITFile:]", MyUtf8(path));
        return false;
    }
    return true;
}
