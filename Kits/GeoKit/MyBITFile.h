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
    // Drops the cached tiles whose frame does not meet the rectangle (layer pixels).
    void clearCache(const QRectF& rect);
    int cachedImageCount() const;

    // The pixel size of the image between entries index and index + 1 of the offsets; the zero size when it does not
    // decode. Precondition: index + 1 is an entry.
    static QSizeF imageSizeAtIndex(int32_t index, const QByteArray& data, const std::vector<uint64_t>& offsetArray);

private:
    MyBITFile(const QString& path, std::shared_ptr<const MyBITInfoFile> infoFile, QByteArray fileData);
    // The tile's bytes, without copying; empty when they are not inside the file.
    QByteArray tileBytes(int32_t index) const;

    const QString _path;
    const std::shared_ptr<const MyBITInfoFile> _infoFile;
    const QByteArray _fileData;
    mutable std::mutex _cacheMutex;
    std::unordered_map<int32_t, QImage> _imageDictionary;
};
