#pragma once
// How the cells of a band become the 8-bit colour components that the file view draws. Byte cells are read as they
// are. Wider cells are scaled from the range their values are coded in, so that a chart stored in 16 bits draws as
// the same chart in 8 bits:
// - unsigned integers: 0 to the largest value of their bits, the type's or fewer where the band declares them
//   (GDAL's NBITS, as a 12-bit scan in 16-bit cells);
// - signed integers and floating point, which code no colour range: GDAL's statistics of the file's bands of those
//   types (the stored ones, else a minimum and maximum computed from a sample), one range for them all, so that the
//   colour components keep their balance.
// Complex numbers are no colours: a file with such a band is refused.
#include "MyNCS.h"

#include <gdal.h>
#include <cstdint>
#include <vector>

namespace MyNCS {

// The cell values drawn as 0 and as 255.
struct CellRange {
    double low = 0;
    double high = 255;
};

// Whether the file has a band whose cells cannot be shown as colour components.
bool hasUnsupportedDataType(GDALDatasetH dataset);

// The range of each band of the dataset, band 1 first. NCS_UNSUPPORTED_DATA_TYPE for a file with a band of complex
// numbers; NCS_FILE_OPEN_FAILED when GDAL has no statistics for a band that needs them (no cell with a value).
NCSError cellRangesOf(GDALDatasetH dataset, std::vector<CellRange>& ranges);

// The component of a cell value: the range stretched onto 0 to 255, rounded, values outside it (and NaN) clamped.
inline uint8_t componentOf(double value, const CellRange& range)
{
    const double scaled = (value - range.low) * 255 / (range.high - range.low);
    return scaled >= 255 ? 255 : scaled > 0 ? uint8_t(scaled + 0.5) : 0;
}

} // namespace MyNCS
