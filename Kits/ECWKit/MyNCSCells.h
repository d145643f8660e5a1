#pragma once
// How the cells of a band become the 8-bit colour components that the file view draws. Byte cells are read as they
// are. Wider cells are scaled from the range their values are coded in, so that a chart stored in 16 bits draws as
// the same chart in 8 bits:
// - unsigned integers: 0 to the largest value of their bits, the type's or fewer where the band declares them
//   (GDAL's NBITS, as a 12-bit scan in 16-bit cells);
// - signed integers and floating point, which code no colour range: GDAL's statistics of the drawn bands of those
//   types (the stored ones, else a minimum and maximum computed from a sample), one range for them all, so that the
//   colour components keep their balance. Bands that are not drawn (an alpha or a mask band beside red, green and
//   blue) have no say in it.
// Complex numbers are no colours: a file with such a band is refused.
//
// A band drawn alone that has a colour table (a scanned chart kept small as indices into a palette) draws in the
// table's colours rather than as the grey of its indices.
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

// The bands (1-based) drawn by a view of `bandCount` bands of `bandList` (0-based): one band as grey, the first
// three of three or more as red, green and blue.
std::vector<int> drawnBandsOf(uint32_t bandCount, const uint32_t* bandList);

// The range of each band of the dataset, band 1 first, taken over the drawn bands (1-based); the others keep the
// byte range. NCS_UNSUPPORTED_DATA_TYPE for a file with a band of complex numbers; NCS_FILE_OPEN_FAILED when GDAL has
// no statistics for a drawn band that needs them (no cell with a value).
NCSError cellRangesOf(GDALDatasetH dataset, const std::vector<int>& drawnBands, std::vector<CellRange>& ranges);

// The component of a cell value: the range stretched onto 0 to 255, rounded, values outside it (and NaN) clamped.
inline uint8_t componentOf(double value, const CellRange& range)
{
    const double scaled = (value - range.low) * 255 / (range.high - range.low);
    return scaled >= 255 ? 255 : scaled > 0 ? uint8_t(scaled + 0.5) : 0;
}

struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

// The colours of a band's cell values, by value; empty when the band draws as grey.
using Palette = std::vector<Colour>;

// What a cell value outside its palette draws as (a short table, a damaged file): a neutral grey, where black or
// white would pass for the chart's ink or paper.
inline constexpr Colour outsidePalette {128, 128, 128};

// The palette of a GDAL colour table: RGB entries as they are, grey ones as their grey level (the entries' alpha is
// not drawn: the file view's lines have none). CMYK and HLS tables, whose components GDAL gives no scale (it turns
// neither into RGB itself), are not guessed at: empty, so that the band draws as grey.
Palette paletteOf(GDALColorTableH table);

// The palette of each band of the dataset, band 1 first. Read once, when the file opens, so that reads never go back
// to GDAL's colour tables.
std::vector<Palette> palettesOf(GDALDatasetH dataset);

// The colour of a cell value of a paletted band.
inline Colour colourOf(double value, const Palette& palette)
{
    // NaN fails both comparisons.
    return value >= 0 && value < double(palette.size()) ? palette[size_t(value)] : outsidePalette;
}

} // namespace MyNCS
