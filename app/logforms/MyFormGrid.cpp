/*
 * Keeps one table of whole-point offsets per axis and uses the two to turn cells into rectangles
 * and back. The constructor gives the tables their lengths and resizeToFit() fills them, first
 * with sizes, then in place with running starts. It reads the model's arrays afresh, so it can be
 * repeated for a new view size. The tables run from the top row down, so an unflipped grid mirrors
 * y in rectForCell() and cellForRect() only.
 */
#include "MyFormGrid.h"

#include <algorithm>
#include <cmath>

namespace {

size_t countOf(const int32_t* sizes)
{
    size_t count = 0;
    while (sizes[count] != 0)
        ++count;
    return count;
}

double sumOfSizes(const int32_t* sizes, bool elasticOnly)
{
    double sum = 0;
    for (; *sizes != 0; ++sizes) {
        if (!elasticOnly || *sizes < 0)
            sum += float(std::abs(*sizes));
    }
    return sum;
}

// Overlap of two rectangles, the empty rectangle at the origin when they do not overlap.
QRectF intersection(const QRectF& a, const QRectF& b)
{
    const double minX = std::max(a.x(), b.x());
    const double maxX = std::min(a.x() + a.width(), b.x() + b.width());
    const double minY = std::max(a.y(), b.y());
    const double maxY = std::min(a.y() + a.height(), b.y() + b.height());
    // Rectangles that only touch count as apart.
    if (maxX <= minX || maxY <= minY)
        return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

// Turns fitted sizes into starts, with one more entry for the end of the last one.
void sizesToStarts(std::vector<int32_t>& table)
{
    int32_t start = 0;
    for (int32_t& entry : table) {
        const int32_t size = entry;
        entry = start;
        start += size;
    }
}

} // namespace

MyFormGrid::MyFormGrid(const int32_t* rowSizes, const int32_t* colSizes, QSizeF size, bool isFlipped)
    : _rowSizes(rowSizes)
    , _colSizes(colSizes)
    , _rowPosTable(countOf(rowSizes) + 1)
    , _colPosTable(countOf(colSizes) + 1)
    , _isFlipped(isFlipped)
{
    resizeToFit(size);
}

QSizeF MyFormGrid::plainSize() const
{
    return {sumOfSizes(_colSizes, false), sumOfSizes(_rowSizes, false)};
}

QSizeF MyFormGrid::elasticSize() const
{
    return {sumOfSizes(_colSizes, true), sumOfSizes(_rowSizes, true)};
}

// The frame is one point larger than the cells' total, hence the - 1. For columns 20, -10, -30 in
// a width of 69 at scale 1, 68 - 60 leaves 8 spare points; the elastic columns take 10/40 and
// 30/40 of them, giving sizes 20, 12, 36 and starts 0, 20, 32, 68.
void MyFormGrid::resizeToFit(QSizeF size)
{
    const QSizeF plain = plainSize();
    _scaling = float(std::min((size.width() - 1) / plain.width(), (size.height() - 1) / plain.height()));

    const size_t columns = _colPosTable.size() - 1;
    const size_t rows = _rowPosTable.size() - 1;
    int32_t sumC = 0;
    for (size_t i = 0; i < columns; ++i) {
        _colPosTable[i] = int32_t(std::floor(float(std::abs(_colSizes[i])) * _scaling));
        sumC += _colPosTable[i];
    }
    int32_t sumR = 0;
    for (size_t i = 0; i < rows; ++i) {
        _rowPosTable[i] = int32_t(std::floor(float(std::abs(_rowSizes[i])) * _scaling));
        sumR += _rowPosTable[i];
    }

    const double spareWidth = (size.width() - 1) - sumC;
    const double spareHeight = (size.height() - 1) - sumR;
    const QSizeF elastic = elasticSize();
    for (size_t i = 0; i < columns; ++i) {
        // Only a negative size reaches the division, so the elastic sum is not zero here.
        if (_colSizes[i] < 0)
            _colPosTable[i] += int32_t(std::floor(std::abs(_colSizes[i]) / elastic.width() * spareWidth));
    }
    for (size_t i = 0; i < rows; ++i) {
        if (_rowSizes[i] < 0)
            _rowPosTable[i] += int32_t(std::floor(float(std::abs(_rowSizes[i]) / elastic.height() * spareHeight)));
    }

    _colPosTable[columns] = 0;
    _rowPosTable[rows] = 0;
    sizesToStarts(_colPosTable);
    sizesToStarts(_rowPosTable);
}

// The cell must lie inside the grid, since its letters and row numbers index the tables directly.
QRectF MyFormGrid::rectForCell(MyCellInfo cell) const
{
    const double x = _colPosTable[size_t(cell.left - 'A')];
    const double width = _colPosTable[size_t(cell.right - 'A' + 1)] - x + 1;
    const double y0 = _rowPosTable[size_t(cell.top - 1)];
    const double h = _rowPosTable[size_t(cell.bottom)] - y0;
    const double y = _isFlipped ? y0 : rowTotalSize() - y0 - h;
    return {x, y, width, h + 1};
}

MyCellInfo MyFormGrid::cellForRect(const QRectF& rect) const
{
    const QRectF r = intersection(rect, frame());
    const double y = _isFlipped ? r.y() : rowTotalSize() - r.y() - (r.height() - 1);
    // The - 2 lands on the last point inside the cell: starts 20 and 32 give x 20 and width 13,
    // and 20 + 13 - 2 = 31 is still in that column, while 32 would be in the next.
    return {columnForX(float(r.x())), columnForX(float(r.x() + r.width() - 2)), rowForY(float(y)),
            rowForY(float(y + r.height() - 2))};
}

int8_t MyFormGrid::columnForX(float x) const
{
    const size_t columns = _colPosTable.size() - 1;
    size_t i = 0;
    while (i < columns && x >= float(_colPosTable[i]))
        ++i;
    return int8_t('A' + std::max<ptrdiff_t>(ptrdiff_t(i) - 1, 0));
}

int32_t MyFormGrid::rowForY(float y) const
{
    const size_t rows = _rowPosTable.size() - 1;
    size_t i = 0;
    while (i < rows && y >= float(_rowPosTable[i]))
        ++i;
    // The count of starts passed is already the row number from 1; only a y above the grid has to
    // be raised.
    return int32_t(std::max<ptrdiff_t>(ptrdiff_t(i), 1));
}

QRectF MyFormGrid::frame() const
{
    const int32_t columns = int32_t(_colPosTable.size() - 1);
    const int32_t rows = int32_t(_rowPosTable.size() - 1);
    return rectForCell({'A', int8_t('A' + columns - 1), 1, rows});
}
