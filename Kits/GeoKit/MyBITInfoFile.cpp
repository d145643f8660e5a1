/*
 * Translates between a tile's place in the offset list, its position in the grid, its rectangle in
 * layer pixels and its range of bytes. computePositionCount() has to run after both sizes are set
 * and before the conversions, which rely on the grid it stores. storedRow() ties the index,
 * position and frame methods to one row order, so a change there moves all three together. Nothing
 * here takes a lock, so offsets must not be written while other threads read them.
 */
#include "MyBITInfoFile.h"

#include "MyPrecondition.h"
#include "MyRect.h"
#include "MyStringDrawing.h"

#include <QPainter>
#include <cmath>

MyBITInfoFile::~MyBITInfoFile() = default;

uint64_t MyBITInfoFile::getTileOffsetAtIndex(int32_t tileIndex) const
{
    // The bound is the length of the offset list, not the number of tiles, so a closing offset
    // after the last tile can be read too.
    MY_PRECONDITION(tileIndex >= 0 && size_t(tileIndex) < _offsetArray.size());
    return _offsetArray[size_t(tileIndex)];
}

int32_t MyBITInfoFile::tileIndexCount() const
{
    return int32_t(_tilePositionCount.x() * _tilePositionCount.y());
}

void MyBITInfoFile::computePositionCount()
{
    MY_PRECONDITION(_tileSize.width() > 0);
    MY_PRECONDITION(_tileSize.height() > 0);
    _tilePositionCount = QPointF(std::ceil(float(_size.width()) / float(_tileSize.width())),
                                 std::ceil(float(_size.height()) / float(_tileSize.height())));
}

// Its own inverse: with 3 rows stored from the top, 0 gives 2 and 2 gives 0. That is why both
// index conversions can use it.
double MyBITInfoFile::storedRow(double py) const
{
    return _isFlipped ? py : _tilePositionCount.y() - 1 - py;
}

QPointF MyBITInfoFile::convertTileIndexToPosition(int32_t tileIndex) const
{
    MY_PRECONDITION(0 <= tileIndex);
    MY_PRECONDITION(tileIndex < tileIndexCount());
    const int32_t nx = int32_t(_tilePositionCount.x());
    const int32_t ny = int32_t(_tilePositionCount.y());
    // With 4 columns and 3 rows stored from the top, index 5 by column gives px 1 and stored row
    // 2, so position (1, 0); by row it gives px 1 and stored row 1, so (1, 1).
    const int32_t px = _isStoredByColumn ? tileIndex / ny : tileIndex % nx;
    const int32_t row = _isStoredByColumn ? tileIndex % ny : tileIndex / nx;
    return QPointF(px, storedRow(row));
}

int32_t MyBITInfoFile::convertTilePositionToIndex(QPointF tilePosition) const
{
    MY_PRECONDITION(0 <= tilePosition.x());
    MY_PRECONDITION(0 <= tilePosition.y());
    MY_PRECONDITION(tilePosition.x() < _tilePositionCount.x());
    MY_PRECONDITION(tilePosition.y() < _tilePositionCount.y());
    const double row = storedRow(tilePosition.y());
    const double index = _isStoredByColumn ? tilePosition.x() * _tilePositionCount.y() + row
                                           : row * _tilePositionCount.x() + tilePosition.x();
    return int32_t(index);
}

QPointF MyBITInfoFile::tilePositionAtPoint(QPointF point) const
{
    const float w = float(_tileSize.width());
    const float h = float(_tileSize.height());
    const float px = std::floor(float(point.x()) / w);
    // Rows stored from the top are counted down from pixel row H - 1. With H = 250, h = 100 and 3
    // rows, y = 49 gives 2 - floor(200 / 100) = 0 and y = 50 gives 2 - floor(199 / 100) = 1: the
    // bottom tile is the short one.
    const float py = _isFlipped ? std::floor(float(point.y()) / h)
                                : float(_tilePositionCount.y()) - 1
                                      - std::floor((float(_size.height()) - 1 - float(point.y())) / h);
    return QPointF(px, py);
}

QRectF MyBITInfoFile::tileFrameAtPosition(QPointF tilePosition) const
{
    const double w = _tileSize.width();
    const double h = _tileSize.height();
    const double px = tilePosition.x();
    const double row = storedRow(tilePosition.y());
    const double x0 = w * px;
    const double x1 = px + 1 < _tilePositionCount.x() ? w * (px + 1) : _size.width();
    const double r0 = h * row;
    // The row stored last stops at the raster's edge. In a raster 250 high with tiles of 100
    // stored from the top, row 2 spans 200 to 250, which becomes y = 0 and height 50.
    const double r1 = row + 1 < _tilePositionCount.y() ? h * (row + 1) : _size.height();
    const double y = _isFlipped ? r0 : _size.height() - r1; // rows from the top: measured down from H
    return QRectF(x0, y, x1 - x0, r1 - r0);
}

std::optional<MyTileRange> MyBITInfoFile::tileRangeAtPosition(QPointF tilePosition) const
{
    // Written as a negated test so that a NaN coordinate is refused as well, before the
    // conversion's preconditions are reached.
    if (!(tilePosition.x() >= 0 && tilePosition.x() < _tilePositionCount.x() && tilePosition.y() >= 0
          && tilePosition.y() < _tilePositionCount.y()))
        return std::nullopt;
    const size_t index = size_t(convertTilePositionToIndex(tilePosition));
    // A next offset below this one would make the unsigned difference wrap to a huge length. Equal
    // offsets pass and give length 0.
    if (index + 1 >= _offsetArray.size() || _offsetArray[index + 1] < _offsetArray[index])
        return std::nullopt;
    return MyTileRange {_offsetArray[index], _offsetArray[index + 1] - _offsetArray[index]};
}

void MyBITInfoFile::setTileOffset(uint64_t offset, int32_t tileIndex)
{
    MY_PRECONDITION(tileIndex >= 0 && size_t(tileIndex) < _offsetArray.size());
    _offsetArray[size_t(tileIndex)] = offset;
}

void MyBITInfoFile::drawTileBoundaries(QPainter& painter, QPointF origin) const
{
    painter.save();
    painter.translate(origin);
    const int32_t nx = int32_t(_tilePositionCount.x());
    const int32_t ny = int32_t(_tilePositionCount.y());
    for (int32_t px = 0; px < nx; ++px) {
        for (int32_t py = 0; py < ny; ++py) {
            const QPointF position(px, py);
            const QRectF frame = tileFrameAtPosition(position);
            painter.drawRect(frame);
            const QString text = QStringLiteral("tileIndex = %1\ntilePos = %2\ntileFrame = %3")
                                     .arg(convertTilePositionToIndex(position))
                                     .arg(MyStringFromPoint(position), MyStringFromRect(frame));
            MyDrawStringInRect(painter, text, frame);
        }
    }
    painter.restore();
}
