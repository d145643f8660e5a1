/*
 * Decides how the cells of GDAL bands become 8-bit colour: which bands are drawn, which value
 * range is stretched onto 0 to 255, and which colour table replaces that stretch. The list from
 * drawnBandsOf feeds cellRangesOf, which turns down complex or unknown cell types before it looks
 * at a range. Ranges and palettes are then applied per cell by componentOf and colourOf. Band
 * numbers are 1-based towards GDAL, while the result vectors hold band 1 at index 0.
 */
#include "MyNCSCells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace MyNCS {

namespace {

GDALDataType typeOf(GDALDatasetH dataset, int band)
{
    return GDALGetRasterDataType(GDALGetRasterBand(dataset, band));
}

bool isUnsigned(GDALDataType type)
{
    return GDALDataTypeIsInteger(type) && !GDALDataTypeIsSigned(type) && !GDALDataTypeIsComplex(type);
}

// 0 to the largest value of the band's bits.
CellRange unsignedRange(GDALRasterBandH band, GDALDataType type)
{
    // A declared NBITS can narrow the range but not widen it: 12 in a 16-bit band gives 2^12 - 1 =
    // 4095, while 0, 20 or text without a number leaves 65535.
    int bits = GDALGetDataTypeSizeBits(type);
    if (const char* declared = GDALGetMetadataItem(band, "NBITS", "IMAGE_STRUCTURE")) {
        const int nbits = std::atoi(declared);
        if (nbits > 0 && nbits < bits)
            bits = nbits;
    }
    return {0, std::ldexp(1.0, bits) - 1};
}

// The minimum and maximum of the band's values: GDAL's stored statistics, else computed from a sample (not stored:
// the chart's folder is not ours to write).
bool statisticsOf(GDALRasterBandH band, double& low, double& high)
{
    // Approximate statistics are accepted and a scan is not forced, so GDAL returns something
    // other than CE_None when it has none ready, and the sampled minimum and maximum below take
    // over.
    if (GDALGetRasterStatistics(band, TRUE, FALSE, &low, &high, nullptr, nullptr) == CE_None)
        return std::isfinite(low) && std::isfinite(high);
    double minMax[2];
    if (GDALComputeRasterMinMax(band, TRUE, minMax) != CE_None)
        return false;
    low = minMax[0];
    high = minMax[1];
    return std::isfinite(low) && std::isfinite(high);
}

} // namespace

bool hasUnsupportedDataType(GDALDatasetH dataset)
{
    for (int band = 1; band <= GDALGetRasterCount(dataset); ++band) {
        const GDALDataType type = typeOf(dataset, band);
        if (type == GDT_Unknown || GDALDataTypeIsComplex(type))
            return true;
    }
    return false;
}

std::vector<int> drawnBandsOf(uint32_t bandCount, const uint32_t* bandList)
{
    // Two bands draw as one grey band, because colour needs three. With no bands the list stays
    // empty and bandList is not read.
    const uint32_t drawn = bandCount >= 3 ? 3 : std::min<uint32_t>(bandCount, 1);
    std::vector<int> bands;
    for (uint32_t i = 0; i < drawn; ++i)
        bands.push_back(int(bandList[i]) + 1);
    return bands;
}

NCSError cellRangesOf(GDALDatasetH dataset, const std::vector<int>& drawnBands, std::vector<CellRange>& ranges)
{
    if (hasUnsupportedDataType(dataset))
        return NCS_UNSUPPORTED_DATA_TYPE;
    const int count = GDALGetRasterCount(dataset);
    // Bands that are skipped below, such as byte bands and those not drawn, keep this default of 0
    // to 255.
    ranges.assign(size_t(count), CellRange {});
    // The drawn bands of signed integers and floating point share the range of all their values.
    CellRange shared {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    std::vector<size_t> sharing;
    for (const int band : drawnBands) {
        if (band < 1 || band > count)
            continue;
        GDALRasterBandH handle = GDALGetRasterBand(dataset, band);
        const GDALDataType type = GDALGetRasterDataType(handle);
        if (type == GDT_Byte)
            continue;
        if (isUnsigned(type)) {
            ranges[size_t(band - 1)] = unsignedRange(handle, type);
            continue;
        }
        double low, high;
        if (!statisticsOf(handle, low, high))
            return NCS_FILE_OPEN_FAILED;
        // Bands holding -100 to 300 and 0 to 500 end up sharing -100 to 500, so the value 200
        // becomes 300 * 255 / 600 = 127.5, rounded to 128, in either band.
        shared.low = std::min(shared.low, low);
        shared.high = std::max(shared.high, high);
        sharing.push_back(size_t(band - 1));
    }
    if (sharing.empty())
        return NCS_SUCCESS;
    // Cells of one value draw as black rather than divide by zero.
    if (shared.high <= shared.low)
        shared.high = shared.low + 1;
    for (const size_t band : sharing)
        ranges[band] = shared;
    return NCS_SUCCESS;
}

Palette paletteOf(GDALColorTableH table)
{
    Palette palette;
    if (!table)
        return palette;
    const GDALPaletteInterp interpretation = GDALGetPaletteInterpretation(table);
    if (interpretation != GPI_RGB && interpretation != GPI_Gray)
        return palette;
    const auto component = [](short value) { return uint8_t(std::clamp<int>(value, 0, 255)); };
    const int count = std::max(0, GDALGetColorEntryCount(table));
    palette.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const GDALColorEntry* entry = GDALGetColorEntry(table, i);
        // A missing entry still takes a slot, since a cell value is used directly as the index and
        // the later colours would otherwise shift.
        if (!entry)
            palette.push_back(outsidePalette);
        else if (interpretation == GPI_Gray)
            palette.push_back({component(entry->c1), component(entry->c1), component(entry->c1)});
        else
            palette.push_back({component(entry->c1), component(entry->c2), component(entry->c3)});
    }
    return palette;
}

std::vector<Palette> palettesOf(GDALDatasetH dataset)
{
    std::vector<Palette> palettes(size_t(std::max(0, GDALGetRasterCount(dataset))));
    for (size_t band = 0; band < palettes.size(); ++band)
        palettes[band] = paletteOf(GDALGetRasterColorTable(GDALGetRasterBand(dataset, int(band) + 1)));
    return palettes;
}

} // namespace MyNCS
