#pragma once
// A form model's rows and columns fitted to a view: every size is scaled by one factor so that the grid fits the
// view, rounded down to whole points, and the spare width (height) goes to the elastic columns (rows). Cells
// map to rectangles one point wider and taller than the cells, so that neighbouring boxes share their border.
// Rows count from 1 downwards in a flipped grid (y grows downwards) and from the top of the grid otherwise.
#include "MyCellInfo.h"

#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <vector>

class MyFormGrid {
public:
    // The size arrays end with 0 and must outlive the grid (they are the model's constants).
    MyFormGrid(const int32_t* rowSizes, const int32_t* colSizes, QSizeF size, bool isFlipped);

    void resizeToFit(QSizeF size);

    // Sums of the absolute sizes of all columns (width) and rows (height), and of the elastic ones only.
    QSizeF plainSize() const;
    QSizeF elasticSize() const;

    QRectF rectForCell(MyCellInfo cell) const;
    MyCellInfo cellForRect(const QRectF& rect) const; // the inverse of rectForCell
    int8_t columnForX(float x) const; // never before 'A' nor after the last column
    int32_t rowForY(float y) const; // in flipped coordinates; never before 1 nor after the last row
    QRectF frame() const;
    bool isFlipped() const { return _isFlipped; }
    float scaleValue(float value) const { return value * _scaling; }

private:
    // The fitted height of all rows: the end of the last one.
    double rowTotalSize() const { return _rowPosTable.back(); }

    const int32_t* _rowSizes;
    const int32_t* _colSizes;
    std::vector<int32_t> _rowPosTable; // start of each row, then the end of the last one
    std::vector<int32_t> _colPosTable;
    bool _isFlipped;
    float _scaling = 1;
};
