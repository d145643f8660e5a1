#pragma once
// The tile index of a tiled raster (a BIT file): the raster's pixel size, the grid of tiles and the byte offset of
// every tile in the BIT file. Two formats exist, RPL (MyRPLFile) and TIB (MyTIBFile); this base holds what they share.
//
// Geometry:
// - the raster is W × H pixels cut into tiles of w × h; the grid has nx columns and ny rows, tilePositionCount()
//   being (nx, ny);
// - a tile position (px, py) counts columns from the left and rows from the BOTTOM: layer pixels are y up;
// - a tile index is the tile's place in the offset list. Rows are stored from the bottom when the index is flipped,
//   from the top otherwise; tiles are stored row by row, or column by column (RPL only);
// - the last column and the row stored last are partial when W or H is not a multiple of the tile size.
//
// Immutable once loaded (setTileOffset is for indexes being written); shared between threads.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

// A tile's bytes in the BIT file.
struct MyTileRange {
    uint64_t location;
    uint64_t length;
    bool operator==(const MyTileRange&) const = default;
};

class MyBITInfoFile {
public:
    virtual ~MyBITInfoFile();

    // Precondition: an index of the offset list.
    uint64_t getTileOffsetAtIndex(int32_t tileIndex) const;
    // Preconditions: 0 <= tileIndex < tileIndexCount().
    QPointF convertTileIndexToPosition(int32_t tileIndex) const;
    // Preconditions: a position inside the grid.
    int32_t convertTilePositionToIndex(QPointF tilePosition) const;
    // The position of the tile holding a pixel point, in single precision, not clamped to the grid.
    QPointF tilePositionAtPoint(QPointF point) const;
    // The tile's rectangle in layer pixels (smaller for the partial tiles).
    QRectF tileFrameAtPosition(QPointF tilePosition) const;
    int32_t tileIndexCount() const;
    QPointF tilePositionCount() const { return _tilePositionCount; }
    QSizeF size() const { return _size; }
    QSizeF tileSize() const { return _tileSize; }
    bool isFlipped() const { return _isFlipped; }
    bool isStoredByColumn() const { return _isStoredByColumn; }
    const std::vector<uint64_t>& offsetArray() const { return _offsetArray; }

    // The tile's offset and its length up to the next offset; none when the tile has no next offset (its end is
    // the end of the BIT file, which the index does not know) or is not in the grid.
    std::optional<MyTileRange> tileRangeAtPosition(QPointF tilePosition) const;
    // Precondition: an index of the offset list.
    void setTileOffset(uint64_t offset, int32_t tileIndex);

    // Outlines every tile with the painter's pen and writes its index, position and frame inside it, shifted by the
    // origin. The painter is y up, as layers draw.
    void drawTileBoundaries(QPainter& painter, QPointF origin = QPointF(0, 0)) const;

protected:
    MyBITInfoFile() = default;
    // The grid from the raster and tile sizes: nx = ⌈W / w⌉, ny = ⌈H / h⌉ in single precision.
    // Preconditions: both tile sides more than 0.
    void computePositionCount();
    // The stored row of a position's row (rows counted from the bottom).
    double storedRow(double py) const;

    QSizeF _size {0, 0};
    QSizeF _tileSize {0, 0};
    QPointF _tilePositionCount {0, 0};
    std::vector<uint64_t> _offsetArray;
    bool _isFlipped = false;
    bool _isStoredByColumn = false;
};
