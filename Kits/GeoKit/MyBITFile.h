#pragma once
// A BIT file: the encoded tile images of a tiled raster back to back, read once into memory, with its tile index
// (RPL or TIB). Tile i runs from its offset to the offset of tile i + 1; the last tile runs to the end of the file.
// Tiles are decoded on request by whatever image format Qt reads.
//
// newImageAtIndex() touches no shared state and may run on several threads at once; the cache is locked.
#include "MyBITInfoFile.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class MyBITFile {
public:
    // A decoded tile larger than this on either side is refused: tiles are small, and a header must not make the
    // decoder allocate a huge image.
    static constexpr int maximumTileSide = 8192;

    // Reads the BIT file; none when it cannot be read. Precondition: an index.
    static std::shared_ptr<MyBITFile> create(const QString& path, std::shared_ptr<const MyBITInfoFile> infoFile);
    // With the RPL index beside the file; none when that cannot be loaded.
    static std::shared_ptr<MyBITFile> create(const QString& path);

    const QString& path() const { return _path; }
    const std::shared_ptr<const MyBITInfoFile>& infoFile() const { return _infoFile; }
    const QByteArray& fileData() const { return _fileData; }

    // The tile decoded, in a format ready to draw; null when the tile has no offset, its bytes lie outside the file
    // or do not decode.
    QImage newImageAtIndex(int32_t index) const;
    // The same, taken from the cache when it holds the tile; kept there when caching is enabled.
    QImage imageAtIndex(int32_t index, bool cachingEnabled);
    // The tile decoded for compositing (premultiplied alpha), with a cache of its own.
    QImage ciImageAtIndex(int32_t index, bool cachingEnabled);
    // Drops, from both caches, the tiles whose frame does not meet the rectangle (layer pixels).
    void clearCache(const QRectF& rect);
    int cachedImageCount() const;
    int cachedCIImageCount() const;

    // The pixel size of the image between entries index and index + 1 of the offsets; the zero size when it does not
    // decode. Precondition: index + 1 is an entry.
    static QSizeF imageSizeAtIndex(int32_t index, const QByteArray& data, const std::vector<uint64_t>& offsetArray);

private:
    MyBITFile(const QString& path, std::shared_ptr<const MyBITInfoFile> infoFile, QByteArray fileData);
    // The tile's bytes, without copying; empty when they are not inside the file.
    QByteArray tileBytes(int32_t index) const;
    using ImageDictionary = std::unordered_map<int32_t, QImage>;
    // The cached tile, or the one decoded by `decode` and cached when enabled.
    QImage cachedImage(ImageDictionary& dictionary, int32_t index, bool cachingEnabled,
                       QImage (MyBITFile::*decode)(int32_t) const);
    QImage newCIImageAtIndex(int32_t index) const;
    // Drops the dictionary's tiles whose frame does not meet the rectangle; answers how many. With the cache locked.
    int clearCache(const QRectF& rect, ImageDictionary& dictionary);

    const QString _path;
    const std::shared_ptr<const MyBITInfoFile> _infoFile;
    const QByteArray _fileData;
    mutable std::mutex _cacheMutex;
    ImageDictionary _imageDictionary;
    ImageDictionary _ciImageDictionary;
};
