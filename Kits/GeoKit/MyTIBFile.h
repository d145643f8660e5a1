#pragma once
// The TIB tile index of a BIT file: a property list whose root dictionary holds the raster's size ("size", "{W, H}"),
// the tile size ("tileSize", "{w, h}"), the grid ("tilePositionCount", "{nx, ny}") and the byte offsets of the tiles
// ("offsetArray", nx × ny + 1 integers: each tile's start, then the end of the last). Tiles are stored row by row from
// the top. The grid is the file's, not recomputed.
//
// The file comes from outside: a missing or mistyped value leaves its field zero (logged), and an index whose
// geometry cannot describe a raster (a grid without tiles of positive size, a grid too large, a size that is not a
// number of pixels) is refused whole.
#include "MyBITInfoFile.h"

#include <QString>
#include <QVariantMap>
#include <memory>

inline const QString MyTIBPathExtension = QStringLiteral("tib");
inline const QString TIB_SIZE = QStringLiteral("size");
inline const QString TIB_TILE_SIZE = QStringLiteral("tileSize");
inline const QString TIB_TILE_POSITION_COUNT = QStringLiteral("tilePositionCount");
inline const QString TIB_OFFSET_ARRAY = QStringLiteral("offsetArray");

class MyTIBFile : public MyBITInfoFile {
public:
    // Largest grid accepted from a file.
    static constexpr double maximumTileCount = 4 * 1024 * 1024;
    // Largest raster side accepted from a file, in pixels.
    static constexpr double maximumRasterSide = 16 * 1024 * 1024;

    // An index being written: tiles of 200 × 200, or of the size given; the grid computed; nx × ny + 1 zero offsets.
    MyTIBFile();
    explicit MyTIBFile(QSizeF size);
    // Preconditions: both tile sides more than 0.
    MyTIBFile(QSizeF size, QSizeF tileSize);

    // None, after a diagnostic, when the file is not a dictionary property list or its geometry is unusable.
    static std::shared_ptr<MyTIBFile> create(const QString& path);

    // The index beside a BIT file: its path with the extension "tib", found without regard to case.
    static QString pathOfTIBFile(const QString& path);

    // The four keys as the file holds them.
    QVariantMap dictionary() const;
    // Writes the dictionary, atomically, beside the BIT file (pathOfTIBFile). False when it cannot be written.
    bool writeNextToBITFile(const QString& bitPath) const;

private:
    void resetOffsetArray();
    void loadParamsFromDictionary(const QVariantMap& dictionary);
    bool hasUsableGeometry() const;
};
