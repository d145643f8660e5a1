#pragma once
// The reduced read of a band drawn in the colours of its table. GDAL's own reduction of such a band ends each output
// pixel on an entry of the table: the one nearest the mean of the colours (a search through every entry, minutes for
// a 16-bit table), and so a thin line of ink averaged into the paper beside it comes out as whatever entry happens to
// be nearest. Here the cells are coloured first and their colours averaged by GDAL as it averages red, green and
// blue bands, from the overview it would choose for them: a paletted chart reduces as its RGB twin does.
#include "MyNCSCells.h"

#include <gdal.h>
#include <cstdint>

namespace MyNCS {

// Reads the window of cells (integer window and its exact floating one in `window`, as for GDALRasterIOEx) reduced to
// width × lines pixels, RGB triples into `rgb`. False when GDAL fails.
bool readReducedPalettedWindow(GDALRasterBandH band, const Palette& palette, int xOff, int yOff, int xSize, int ySize,
                               const GDALRasterIOExtraArg& window, int width, int lines, uint8_t* rgb);

} // namespace MyNCS
