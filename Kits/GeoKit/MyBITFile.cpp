/*
 * Serves the tiles of an image file that is held whole in memory, using the offsets and tile
 * layout of a separate info file. A request looks in the cache first; on a miss, tileBytes cuts
 * out the encoded bytes and decode turns them into a QImage in a format suited to drawing. Two
 * dictionaries, for plain and for premultiplied images, share one mutex, which is not held while
 * decoding. clearCache drops the tiles outside a given rectangle from both.
 */
#include "MyBITFile.h"

#include "GeoKitLog.h"
#include "MyPrecondition.h"
#include "MyRPLFile.h"
#include "MyRect.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// The bytes from start to end of the data, shared, not copied; empty when they do not lie inside it.
QByteArray subrange(const QByteArray& data, uint64_t start, uint64_t end)
{
    // The bounds are compared before anything is subtracted, so offsets that run backwards or past
    // the end give empty bytes and not a wrapped length.
    if (start > end || end > uint64_t(data.size()) || start == end)
        return QByteArray();
    // The result points into the data it was cut from, so that data must stay alive and unchanged
    // while the result is in use.
    return QByteArray::fromRawData(data.constData() + start, qsizetype(end - start));
}

QImage decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before the pixels are read, so that an image with an excessive side is
    // turned down before memory for it is allocated.
    const QSize size = reader.size();
    if (size.width() > MyBITFile::maximumTileSide || size.height() > MyBITFile::maximumTileSide)
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    // Drawing would convert anything else at every paint; the tile is converted once, on the decoding thread.
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.format() == format ? image : image.convertToFormat(format);
}

} // namespace

std::shared_ptr<MyBITFile> MyBITFile::create(const QString& path, std::shared_ptr<const MyBITInfoFile> infoFile)
{
    MY_PRECONDITION(infoFile != nullptr);
    QFile file(path);
    QByteArray data;
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    // This catches a failed open as well as a read error partway. An empty file passes, and its
    // tiles then come out as null images.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        MyLog(lcGeoKit, "%s failed to read data from %s", "-[MyBITFile initWithPath:infoFile:]", MyUtf8(path));
        return nullptr;
    }
    return std::shared_ptr<MyBITFile>(new MyBITFile(path, std::move(infoFile), std::move(data)));
}

std::shared_ptr<MyBITFile> MyBITFile::create(const QString& path)
{
    const QString rplPath = MyRPLFile::pathOfRPLFile(path);
    auto rpl = MyRPLFile::create(rplPath);
    if (!rpl) {
        MyLog(lcGeoKit, "%s failed to load %s", "-[MyBITFile initWithPath:]", MyUtf8(rplPath));
        return nullptr;
    }
    return create(path, std::move(rpl));
}

MyBITFile::MyBITFile(const QString& path, std::shared_ptr<const MyBITInfoFile> infoFile, QByteArray fileData)
    : _path(path), _infoFile(std::move(infoFile)), _fileData(std::move(fileData))
{
    // A negative tile count is raised to 0, as converting it to size_t would ask for an enormous
    // reservation.
    _imageDictionary.reserve(size_t(std::max(_infoFile->tileIndexCount(), 0)));
}

QByteArray MyBITFile::tileBytes(int32_t index) const
{
    const std::vector<uint64_t>& offsets = _infoFile->offsetArray();
    const int32_t tileCount = _infoFile->tileIndexCount();
    if (index < 0 || index >= tileCount || size_t(index) >= offsets.size())
        return QByteArray();
    // The last tile ends with the file, whatever the index holds after it; so does a tile whose successor has no
    // offset.
    const size_t next = size_t(index) + 1;
    // With offsets 100, 400 and 900, three tiles and a file of 1200 bytes, tile 0 spans 100 to 400
    // and tile 2 spans 900 to 1200.
    const bool hasNext = next < size_t(tileCount) && next < offsets.size();
    return subrange(_fileData, offsets[size_t(index)], hasNext ? offsets[next] : uint64_t(_fileData.size()));
}

QImage MyBITFile::newImageAtIndex(int32_t index) const
{
    const QByteArray bytes = tileBytes(index);
    // A tile without bytes returns a null image silently; the log message is kept for bytes that
    // are there but do not decode.
    if (bytes.isEmpty())
        return QImage();
    QImage image = decode(bytes);
    if (image.isNull())
        MyLog(lcGeoKit, "%s failed to create bitmap %d for %s", "-[MyBITFile newImageAtIndex:]", index, MyUtf8(_path));
    return image;
}

QImage MyBITFile::newCIImageAtIndex(int32_t index) const
{
    const QImage image = newImageAtIndex(index);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage MyBITFile::cachedImage(ImageDictionary& dictionary, int32_t index, bool cachingEnabled,
                              QImage (MyBITFile::*decode)(int32_t) const)
{
    {
        // The lock covers the lookup alone, so a slow decode does not hold up other threads. The
        // lookup also happens with caching disabled, which merely keeps new images from being
        // stored.
        std::lock_guard lock(_cacheMutex);
        const auto cached = dictionary.find(index);
        if (cached != dictionary.end())
            return cached->second;
    }
    QImage image = (this->*decode)(index);
    if (cachingEnabled && !image.isNull()) {
        std::lock_guard lock(_cacheMutex);
        // Two threads can miss and decode the same tile at once; emplace then keeps the image
        // stored first. Null images are not stored, so a failed tile is tried again at the next
        // request.
        dictionary.emplace(index, image);
    }
    return image;
}

QImage MyBITFile::imageAtIndex(int32_t index, bool cachingEnabled)
{
    return cachedImage(_imageDictionary, index, cachingEnabled, &MyBITFile::newImageAtIndex);
}

QImage MyBITFile::ciImageAtIndex(int32_t index, bool cachingEnabled)
{
    return cachedImage(_ciImageDictionary, index, cachingEnabled, &MyBITFile::newCIImageAtIndex);
}

// The caller must hold _cacheMutex, as the public overload does; taking it here as well would lock
// the mutex twice on one thread.
int MyBITFile::clearCache(const QRectF& rect, ImageDictionary& dictionary)
{
    int removed = 0;
    for (auto it = dictionary.begin(); it != dictionary.end();) {
        const QRectF frame = _infoFile->tileFrameAtPosition(_infoFile->convertTileIndexToPosition(it->first));
        if (MyIntersectsRect(frame, rect)) {
            ++it;
        } else {
            // Erasing invalidates the current iterator, so the loop continues from the one that
            // erase returns.
            it = dictionary.erase(it);
            ++removed;
        }
    }
    return removed;
}

void MyBITFile::clearCache(const QRectF& rect)
{
    static const char* const method = "-[MyBITFile clearCache:]";
    int removed = 0;
    int remaining = 0;
    {
        std::lock_guard lock(_cacheMutex);
        // Both dictionaries are trimmed under one lock, so the two totals belong to the same
        // state. A tile cached in both counts as two images.
        removed = clearCache(rect, _imageDictionary) + clearCache(rect, _ciImageDictionary);
        remaining = int(_imageDictionary.size() + _ciImageDictionary.size());
    }
    if (removed > 0) {
        MyLog(lcGeoKit, "%s cleared %d images for %s", method, removed, MyUtf8(_path));
        MyLog(lcGeoKit, "%s cache contains %d images", method, remaining);
    }
}

int MyBITFile::cachedImageCount() const
{
    std::lock_guard lock(_cacheMutex);
    return int(_imageDictionary.size());
}

int MyBITFile::cachedCIImageCount() const
{
    std::lock_guard lock(_cacheMutex);
    return int(_ciImageDictionary.size());
}

QSizeF MyBITFile::imageSizeAtIndex(int32_t index, const QByteArray& data, const std::vector<uint64_t>& offsetArray)
{
    // Unlike tileBytes, this needs an offset after the tile's own, so an array of n offsets
    // describes n - 1 tiles here and the last offset serves just as an end.
    MY_PRECONDITION(index >= 0 && size_t(index) + 1 < offsetArray.size());
    const QByteArray bytes = subrange(data, offsetArray[size_t(index)], offsetArray[size_t(index) + 1]);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The reader reports the size without a full decode. Empty bytes or an invalid size give 0 by
    // 0 and a log message.
    const QSize size = reader.size();
    if (bytes.isEmpty() || !size.isValid()) {
        MyLog(lcGeoKit, "%s failed to decode image at index %d", "+[MyBITFile imageSizeAtIndex:fromData:offsetArray:]",
              index);
        return QSizeF(0, 0);
    }
    return QSizeF(size);
}
