/*
 * Reduces a window of palette indices to RGB pixels by colouring the cells first and averaging the
 * colours afterwards. It picks the overview suited to the reduction, then works through the output
 * in horizontal parts that bound memory use. For each part, indices are read as floats, looked up
 * with colourOf, written to a temporary in-memory RGB dataset and resampled by GDAL into the
 * matching rows of the output. A failure partway returns false with earlier rows already written.
 */
#include "MyNCSPaletteReduction.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace MyNCS {

namespace {

// About this many cells are coloured at once: a strip far reduced from a file without overviews is read in parts.
constexpr int64_t partCells = 1 << 22;

struct DatasetCloser {
    void operator()(GDALDatasetH dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<std::remove_pointer_t<GDALDatasetH>, DatasetCloser>;

} // namespace

bool readReducedPalettedWindow(GDALRasterBandH band, const Palette& palette, int xOff, int yOff, int xSize, int ySize,
                               const GDALRasterIOExtraArg& window, int width, int lines, uint8_t* rgb)
{
    // The overview GDAL reads red, green and blue bands from for this reduction, the window moved onto it: the exact
    // one when there is one, else whole cells of the overview, as GDAL rounds them.
    GDALRasterIOExtraArg extra = window;
    // The overview search rewrites the integer offsets and sizes, and the floating window when
    // that is valid, in the overview's own cells. A negative level means that the band itself is
    // read and the window stays as it was.
    GDALRasterBand* source = GDALRasterBand::FromHandle(band);
    const int level = GDALBandGetBestOverviewLevel2(source, xOff, yOff, xSize, ySize, width, lines, &extra);
    if (level >= 0)
        source = source->GetOverview(level);
    if (!source)
        return false;
    if (!extra.bFloatingPointWindowValidity) {
        extra.dfXOff = xOff;
        extra.dfYOff = yOff;
        extra.dfXSize = xSize;
        extra.dfYSize = ySize;
    }
    const int sourceWidth = source->GetXSize(), sourceHeight = source->GetYSize();
    const double x0 = extra.dfXOff, y0 = extra.dfYOff;
    const double lineRatio = extra.dfYSize / lines;
    // Partly covered cells at both edges are included: an offset of 10.4 and a size of 5.2 end at
    // 15.6, so columns 10 to 15 are read, six in all.
    const int firstColumn = std::clamp(int(std::floor(x0)), 0, sourceWidth - 1);
    const int columns = std::clamp(int(std::ceil(x0 + extra.dfXSize)) - firstColumn, 1, sourceWidth - firstColumn);
    // With 4096 columns and 8 source rows per output line, a part is 4194304 / (4096 * 8) = 128
    // lines. The lower bound of one line keeps the loop advancing even when a single line exceeds
    // the target.
    const int partLines = int(std::clamp<int64_t>(partCells / (int64_t(columns) * std::max(1.0, lineRatio)), 1, lines));

    std::vector<float> cells;
    std::vector<uint8_t> colours;
    try {
        // The extra row covers a part that starts inside a cell: 2.5 rows from 0.7 reach 3.2 and
        // touch four rows, one more than 2.5 rounded up.
        cells.reserve(size_t(columns) * size_t(std::ceil(partLines * std::max(1.0, lineRatio)) + 1));
        colours.reserve(3 * cells.capacity());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int first = 0; first < lines; first += partLines) {
        const int count = std::min(partLines, lines - first);
        // Both edges are computed from the line number instead of being accumulated, so one part
        // ends exactly where the next begins. A source row that straddles the border is read for
        // both parts.
        const double top = y0 + first * lineRatio, bottom = y0 + (first + count) * lineRatio;
        const int firstRow = std::clamp(int(std::floor(top)), 0, sourceHeight - 1);
        const int rows = std::clamp(int(std::ceil(bottom)) - firstRow, 1, sourceHeight - firstRow);
        cells.resize(size_t(columns) * size_t(rows));
        if (source->RasterIO(GF_Read, firstColumn, firstRow, columns, rows, cells.data(), columns, rows, GDT_Float32, 0,
                             0, nullptr)
            != CE_None)
            return false;
        colours.resize(3 * cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            const Colour colour = colourOf(cells[i], palette);
            colours[3 * i] = colour.red;
            colours[3 * i + 1] = colour.green;
            colours[3 * i + 2] = colour.blue;
        }
        const Dataset coloured(GDALCreate(GDALGetDriverByName("MEM"), "", columns, rows, 3, GDT_Byte, nullptr));
        if (!coloured)
            return false;
        int bands[] = {1, 2, 3};
        if (GDALDatasetRasterIO(coloured.get(), GF_Write, 0, 0, columns, rows, colours.data(), columns, rows, GDT_Byte,
                                3, bands, 3, GSpacing(3) * columns, 1)
            != CE_None)
            return false;
        GDALRasterIOExtraArg part;
        INIT_RASTERIO_EXTRA_ARG(part);
        part.eResampleAlg = GRIORA_Average;
        part.bFloatingPointWindowValidity = TRUE;
        // The temporary dataset starts at firstColumn and firstRow, so the exact window is shifted
        // to that origin and keeps its fractional start.
        part.dfXOff = x0 - firstColumn;
        part.dfXSize = extra.dfXSize;
        part.dfYOff = top - firstRow;
        part.dfYSize = bottom - top;
        // GDAL takes the exact window with whole cells of it: the offset rounded down, the size rounded.
        const auto whole = [](double offset, double size, int cells) {
            const int start = std::clamp(int(std::floor(offset)), 0, cells - 1);
            return std::pair {start, std::clamp(int(std::floor(size + 0.5)), 1, cells - start)};
        };
        const auto [x, w] = whole(part.dfXOff, part.dfXSize, columns);
        const auto [y, h] = whole(part.dfYOff, part.dfYSize, rows);
        if (GDALDatasetRasterIOEx(coloured.get(), GF_Read, x, y, w, h, rgb + size_t(3) * width * first, width, count,
                                  GDT_Byte, 3, bands, 3, GSpacing(3) * width, 1, &part)
            != CE_None)
            return false;
    }
    return true;
}

} // namespace MyNCS
