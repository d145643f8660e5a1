#include "MyNCS.h"

#include "MyNCSCells.h"
#include "MyNCSPaletteReduction.h"

#include <gdal.h>
#include <ogr_srs_api.h>
#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace MyNCS {

struct NCSFileView {
    GDALDatasetH dataset = nullptr;
    NCSFileViewFileInfoEx info;
    std::string datum;
    std::string projection;
    std::vector<CellRange> ranges; // of each band
    std::vector<int> rangedBands;  // the drawn bands the ranges were taken over
    std::vector<Palette> palettes; // of each band, read when the file opens

    // The region set by NCScbmSetFileView.
    bool viewSet = false;
    int bandMap[3] = {1, 2, 3};
    int bandCount = 0; // 1 (grey, or the colours of its palette) or 3 (red, green, blue)
    const Palette* palette = nullptr; // of the band drawn alone; null when it draws as grey
    double sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0; // cells, from the top left
    uint32_t outputWidth = 0, outputHeight = 0;
    uint32_t nextLine = 0;

    // Lines are read from GDAL in strips; a strip of output lines is the unit of work between two checks of the
    // caller's wish to stop, so it stays small against the whole region.
    uint32_t stripLines = 0;
    uint32_t stripFirst = 0;
    uint32_t stripCount = 0;
    std::vector<uint8_t> strip;
    // Bands of wider cells than bytes are read into `cells` first (one float per band read), then scaled.
    bool byteCells = true;
    std::vector<float> cells;
};

namespace {

std::mutex stateMutex;
bool initialised = false;

// About this many output bytes per strip.
constexpr size_t stripBytes = 1 << 20;

// GDAL reports its errors to stderr by default; here they become error codes. The handler stack is per thread.
class QuietErrors {
public:
    QuietErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~QuietErrors() { CPLPopErrorHandler(); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;
};

// A fifo or a device would block the read or never end it: only regular files (or links to them) are read.
bool isRegularFile(const char* path)
{
    VSIStatBufL status;
    return VSIStatL(path, &status) == 0 && S_ISREG(status.st_mode);
}

bool hasEcwExtension(const char* path)
{
    const size_t length = std::strlen(path);
    return length >= 4 && path[length - 4] == '.' && std::tolower(path[length - 3]) == 'e'
        && std::tolower(path[length - 2]) == 'c' && std::tolower(path[length - 1]) == 'w';
}

// The first bytes of an ECW file: the tag 'e', the format version (1 to 3), the blocking format (1, by level), the
// colour format, the number of levels (1 to 20), the sidebands per level (4), then the width, height (32-bit) and
// band count (16-bit), big-endian.
bool hasEcwHeader(const char* path)
{
    if (!isRegularFile(path))
        return false;
    VSILFILE* file = VSIFOpenL(path, "rb");
    if (!file)
        return false;
    unsigned char header[16];
    const bool read = VSIFReadL(header, 1, sizeof header, file) == sizeof header;
    VSIFCloseL(file);
    if (!read)
        return false;
    const auto bigEndian32 = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8
            | header[at + 3];
    };
    return header[0] == 'e' && header[1] >= 1 && header[1] <= 3 && header[2] == 1 && header[4] >= 1
        && header[4] <= 20 && header[5] == 4 && bigEndian32(6) > 0 && bigEndian32(10) > 0
        && (header[14] | header[15]) != 0;
}

void registerDrivers()
{
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
}

void readDatumAndProjection(NCSFileView& view)
{
    // An ECW header (through a GDAL ECW plugin) or an ER Mapper header names them.
    for (const char* domain : {"ECW", "ERS"}) {
        const char* datum = GDALGetMetadataItem(view.dataset, "DATUM", domain);
        const char* projection = GDALGetMetadataItem(view.dataset, "PROJ", domain);
        if (datum && projection && *datum && *projection) {
            view.datum = datum;
            view.projection = projection;
            return;
        }
    }
    view.datum = "RAW";
    view.projection = "RAW";
    OGRSpatialReferenceH srs = GDALGetSpatialRef(view.dataset);
    if (!srs)
        return;
    const char* authority = OSRGetAuthorityName(srs, nullptr);
    const char* code = OSRGetAuthorityCode(srs, nullptr);
    if (!authority || !code || std::strcmp(authority, "EPSG") != 0)
        return;
    struct Known {
        const char* code;
        const char* datum;
        const char* projection;
    };
    static constexpr Known known[] = {{"27572", "NTF", "LM2FRANC"}, {"2154", "RGF93", "LMFRANC93"}};
    for (const Known& entry : known) {
        if (std::strcmp(code, entry.code) == 0) {
            view.datum = entry.datum;
            view.projection = entry.projection;
            return;
        }
    }
}

// A source window along one axis for GDAL: the exact (floating) one and integer cells that GDAL accepts with it
// (offset at most one cell before, size less than one cell larger).
struct Window {
    double offset, size;
    int cellOffset, cellSize;
};

Window window(double offset, double size, int rasterSize)
{
    Window w {offset, size, int(std::floor(offset)), std::max(1, int(std::floor(size + 0.5)))};
    w.cellOffset = std::clamp(w.cellOffset, 0, rasterSize - 1);
    w.cellSize = std::min(w.cellSize, rasterSize - w.cellOffset);
    return w;
}

// Output lines per strip: about stripBytes of them; when reducing, a multiple of the lines that span whole rows of each
// overview GDAL may read the region from (it takes one at most about 1.2 times as reduced as the read; those up to
// twice as reduced are counted), so that the strips start on a row of it wherever the region does. GDAL rounds a
// strip's first row in the overview to a whole row: a strip starting inside one comes out shifted by part of a row,
// unlike one read of the region, and takes longer to resample. An overview whose factor is no whole number has rows
// that start inside cells, and is left out.
uint32_t stripLinesOf(const NCSFileView& view)
{
    const uint32_t lines = uint32_t(std::clamp<size_t>(stripBytes / (size_t(3) * view.outputWidth), 1,
                                                       view.outputHeight));
    const uint64_t cells = uint64_t(view.sourceHeight);
    const uint64_t outputLines = view.outputHeight;
    if (cells <= outputLines)
        return lines;
    GDALRasterBandH band = GDALGetRasterBand(view.dataset, view.bandMap[0]);
    const int height = GDALGetRasterBandYSize(band);
    uint64_t rows = 1; // a multiple of the cells in a row of each of those overviews
    for (int i = 0; i < GDALGetOverviewCount(band); ++i) {
        const int overviewHeight = GDALGetRasterBandYSize(GDALGetOverview(band, i));
        if (overviewHeight <= 0 || height % overviewHeight != 0)
            continue;
        const uint64_t factor = uint64_t(height / overviewHeight);
        if (factor * outputLines <= 2 * cells)
            rows = std::lcm(rows, factor);
        if (rows > cells)
            return lines;
    }
    // `unit` lines span unit · cells / outputLines cells, a multiple of `rows`.
    const uint64_t unit = rows * outputLines / std::gcd(cells, rows * outputLines);
    return unit <= lines ? lines - uint32_t(lines % unit) : lines;
}

// Reads the window into `buffer`, cells of `type`, `pixelSpace` bytes from one output pixel to the next, the bands
// read one after the other within a pixel.
CPLErr readWindow(NCSFileView& view, const Window& x, const Window& y, int count, GDALRasterIOExtraArg& extra,
                  void* buffer, GDALDataType type, GSpacing pixelSpace)
{
    const int width = int(view.outputWidth);
    const GSpacing lineSpace = pixelSpace * width;
    if (view.bandCount == 3)
        return GDALDatasetRasterIOEx(view.dataset, GF_Read, x.cellOffset, y.cellOffset, x.cellSize, y.cellSize,
                                     buffer, width, count, type, 3, view.bandMap, pixelSpace, lineSpace,
                                     GDALGetDataTypeSizeBytes(type), &extra);
    GDALRasterBandH band = GDALGetRasterBand(view.dataset, view.bandMap[0]);
    return GDALRasterIOEx(band, GF_Read, x.cellOffset, y.cellOffset, x.cellSize, y.cellSize, buffer, width, count,
                          type, pixelSpace, lineSpace, &extra);
}

void setColour(uint8_t* pixel, Colour colour)
{
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
}

bool readStrip(NCSFileView& view, uint32_t first)
{
    const uint32_t count = std::min(view.stripLines, view.outputHeight - first);
    const double lineRatio = view.sourceHeight / view.outputHeight;
    const Window x = window(view.sourceX, view.sourceWidth, GDALGetRasterXSize(view.dataset));
    const Window y = window(view.sourceY + first * lineRatio, count * lineRatio, GDALGetRasterYSize(view.dataset));

    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    const bool reducing = view.outputWidth < view.sourceWidth || view.outputHeight < view.sourceHeight;
    extra.eResampleAlg = reducing ? GRIORA_Average : GRIORA_NearestNeighbour;
    // Whole cells take GDAL's direct path; a strip that starts or ends inside a cell needs the exact window.
    extra.bFloatingPointWindowValidity = x.offset != x.cellOffset || x.size != x.cellSize || y.offset != y.cellOffset
        || y.size != y.cellSize;
    extra.dfXOff = x.offset;
    extra.dfXSize = x.size;
    extra.dfYOff = y.offset;
    extra.dfYSize = y.size;

    uint8_t* buffer = view.strip.data();
    const size_t pixels = size_t(view.outputWidth) * count;
    if (view.palette && reducing) {
        if (!readReducedPalettedWindow(GDALGetRasterBand(view.dataset, view.bandMap[0]), *view.palette, x.cellOffset,
                                       y.cellOffset, x.cellSize, y.cellSize, extra, int(view.outputWidth), int(count),
                                       buffer))
            return false;
    } else if (view.byteCells) {
        if (readWindow(view, x, y, int(count), extra, buffer, GDT_Byte, 3) != CE_None)
            return false;
        if (view.palette)
            for (size_t i = 0; i < pixels; ++i)
                setColour(buffer + 3 * i, colourOf(buffer[3 * i], *view.palette));
        else if (view.bandCount == 1)
            for (size_t i = 0; i < pixels; ++i)
                buffer[3 * i + 1] = buffer[3 * i + 2] = buffer[3 * i];
    } else {
        const int bands = view.bandCount;
        float* cells = view.cells.data();
        if (readWindow(view, x, y, int(count), extra, cells, GDT_Float32, GSpacing(sizeof(float)) * bands) != CE_None)
            return false;
        if (view.palette)
            for (size_t i = 0; i < pixels; ++i)
                setColour(buffer + 3 * i, colourOf(cells[i], *view.palette));
        else
            for (size_t i = 0; i < pixels; ++i)
                for (int channel = 0; channel < 3; ++channel) {
                    const int band = bands == 3 ? channel : 0;
                    buffer[3 * i + size_t(channel)] = componentOf(cells[size_t(bands) * i + size_t(band)],
                                                                  view.ranges[size_t(view.bandMap[band] - 1)]);
                }
    }
    view.stripFirst = first;
    view.stripCount = count;
    return true;
}

} // namespace

void NCSecwInit()
{
    registerDrivers();
    std::lock_guard lock(stateMutex);
    initialised = true;
}

void NCSecwShutdown()
{
    // GDAL's drivers stay registered: other parts of the program may use them.
    std::lock_guard lock(stateMutex);
    initialised = false;
}

NCSError NCSecwSetConfig(NCSEcwConfigType type, bool)
{
    return type == NCSCFG_TEXTURE_DITHER ? NCS_SUCCESS : NCS_INVALID_PARAMETER;
}

bool NCSecwNeedsMissingPlugin(const char* path)
{
    if (!path || !hasEcwExtension(path))
        return false;
    registerDrivers();
    return !GDALGetDriverByName("ECW") && hasEcwHeader(path);
}

bool NCSecwHasUnsupportedDataType(const char* path)
{
    if (!path || !isRegularFile(path))
        return false;
    registerDrivers();
    const QuietErrors quiet;
    GDALDatasetH dataset = GDALOpenEx(path, GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!dataset)
        return false;
    const bool unsupported = hasUnsupportedDataType(dataset);
    GDALClose(dataset);
    return unsupported;
}

NCSError NCScbmOpenFileView(const char* path, NCSFileView** fileView)
{
    {
        std::lock_guard lock(stateMutex);
        if (!initialised)
            return NCS_NOT_INITIALISED;
    }
    if (!path || !fileView)
        return NCS_INVALID_PARAMETER;
    *fileView = nullptr;
    VSIStatBufL status;
    if (VSIStatL(path, &status) != 0)
        return NCS_FILE_NOT_FOUND;
    // A fifo or a device would block the reading thread, or never end.
    if (!S_ISREG(status.st_mode))
        return NCS_FILE_OPEN_FAILED;
    if (NCSecwNeedsMissingPlugin(path))
        return NCS_ECW_PLUGIN_MISSING;

    const QuietErrors quiet;
    GDALDatasetH dataset = GDALOpenEx(path, GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!dataset)
        return NCS_FILE_OPEN_FAILED;
    const int width = GDALGetRasterXSize(dataset);
    const int height = GDALGetRasterYSize(dataset);
    const int bands = GDALGetRasterCount(dataset);
    if (width <= 0 || height <= 0 || bands <= 0 || bands > UINT16_MAX) {
        GDALClose(dataset);
        return NCS_FILE_OPEN_FAILED;
    }

    auto* view = new (std::nothrow) NCSFileView;
    if (!view) {
        GDALClose(dataset);
        return NCS_COULDNT_ALLOC_MEMORY;
    }
    view->dataset = dataset;
    // The bands the file view draws: the first three, or the first alone. A file whose drawn bands hold no value
    // is refused here rather than at its first read.
    static const uint32_t defaultBands[] = {0, 1, 2, 3};
    view->rangedBands = drawnBandsOf(uint32_t(std::min(bands, 4)), defaultBands);
    if (const NCSError error = cellRangesOf(dataset, view->rangedBands, view->ranges); error != NCS_SUCCESS) {
        NCScbmCloseFileViewEx(view, true);
        return error;
    }
    try {
        view->palettes = palettesOf(dataset);
    } catch (const std::bad_alloc&) {
        NCScbmCloseFileViewEx(view, true);
        return NCS_COULDNT_ALLOC_MEMORY;
    }
    // Without georeferencing GDAL answers cells as world units, origin at the top left: (0, 1, 0, 0, 0, 1).
    double geoTransform[6];
    GDALGetGeoTransform(dataset, geoTransform);
    view->info.nSizeX = uint32_t(width);
    view->info.nSizeY = uint32_t(height);
    view->info.nBands = uint16_t(bands);
    view->info.fOriginX = geoTransform[0];
    view->info.fCellIncrementX = geoTransform[1];
    view->info.fOriginY = geoTransform[3];
    view->info.fCellIncrementY = geoTransform[5];
    readDatumAndProjection(*view);
    view->info.szDatum = view->datum.c_str();
    view->info.szProjection = view->projection.c_str();
    *fileView = view;
    return NCS_SUCCESS;
}

NCSError NCScbmGetViewFileInfoEx(NCSFileView* fileView, NCSFileViewFileInfoEx** info)
{
    if (!fileView || !info)
        return NCS_INVALID_PARAMETER;
    *info = &fileView->info;
    return NCS_SUCCESS;
}

NCSError NCScbmSetFileView(NCSFileView* fileView, uint32_t bandCount, const uint32_t* bandList, uint32_t tlx,
                           uint32_t tly, uint32_t brx, uint32_t bry, uint32_t sizeX, uint32_t sizeY)
{
    if (!fileView || !bandList || bandCount == 0)
        return NCS_INVALID_PARAMETER;
    NCSFileView& view = *fileView;
    view.viewSet = false;
    const NCSFileViewFileInfoEx& info = view.info;
    if (tlx > brx || tly > bry || brx >= info.nSizeX || bry >= info.nSizeY || sizeX == 0 || sizeY == 0
        || sizeX > (1u << 20) || sizeY > (1u << 20))
        return NCS_INVALID_SETVIEW;
    for (uint32_t i = 0; i < bandCount; ++i)
        if (bandList[i] >= info.nBands)
            return NCS_INVALID_SETVIEW;
    // Other bands than the ones the ranges were taken over: their own ranges.
    if (std::vector<int> drawn = drawnBandsOf(bandCount, bandList); drawn != view.rangedBands) {
        const QuietErrors quiet;
        if (const NCSError error = cellRangesOf(view.dataset, drawn, view.ranges); error != NCS_SUCCESS) {
            view.rangedBands.clear();
            return error;
        }
        view.rangedBands = std::move(drawn);
    }
    view.bandCount = bandCount >= 3 ? 3 : 1;
    // A palette colours a band drawn alone; red, green and blue bands are colours already.
    const Palette& palette = view.palettes[bandList[0]];
    view.palette = view.bandCount == 1 && !palette.empty() ? &palette : nullptr;
    view.byteCells = true;
    for (int i = 0; i < view.bandCount; ++i) {
        view.bandMap[i] = int(bandList[i]) + 1;
        view.byteCells = view.byteCells
            && GDALGetRasterDataType(GDALGetRasterBand(view.dataset, view.bandMap[i])) == GDT_Byte;
    }
    view.sourceX = tlx;
    view.sourceY = tly;
    view.sourceWidth = double(brx) - tlx + 1;
    view.sourceHeight = double(bry) - tly + 1;
    view.outputWidth = sizeX;
    view.outputHeight = sizeY;
    view.stripLines = stripLinesOf(view);
    try {
        view.strip.resize(size_t(3) * sizeX * view.stripLines);
        view.cells.resize(view.byteCells ? 0 : size_t(view.bandCount) * sizeX * view.stripLines);
    } catch (const std::bad_alloc&) {
        return NCS_COULDNT_ALLOC_MEMORY;
    }
    view.nextLine = 0;
    view.stripFirst = 0;
    view.stripCount = 0;
    view.viewSet = true;
    return NCS_SUCCESS;
}

NCSEcwReadStatus NCScbmReadViewLineRGB(NCSFileView* fileView, uint8_t* rgbTriplets)
{
    if (!fileView || !rgbTriplets || !fileView->viewSet || fileView->nextLine >= fileView->outputHeight)
        return NCSECW_READ_FAILED;
    NCSFileView& view = *fileView;
    if (view.nextLine < view.stripFirst || view.nextLine >= view.stripFirst + view.stripCount) {
        const QuietErrors quiet;
        if (!readStrip(view, view.nextLine))
            return NCSECW_READ_FAILED;
    }
    const size_t lineBytes = size_t(3) * view.outputWidth;
    std::memcpy(rgbTriplets, view.strip.data() + (view.nextLine - view.stripFirst) * lineBytes, lineBytes);
    ++view.nextLine;
    return NCSECW_READ_OK;
}

NCSError NCScbmCloseFileViewEx(NCSFileView* fileView, bool)
{
    if (!fileView)
        return NCS_INVALID_PARAMETER;
    GDALClose(fileView->dataset);
    delete fileView;
    return NCS_SUCCESS;
}

const char* NCSGetErrorText(NCSError error)
{
    switch (error) {
    case NCS_SUCCESS: return "No error";
    case NCS_NOT_INITIALISED: return "The ECW library is not started";
    case NCS_INVALID_PARAMETER: return "Invalid parameter";
    case NCS_FILE_NOT_FOUND: return "File not found";
    case NCS_FILE_OPEN_FAILED: return "Could not open the file as a raster image";
    case NCS_ECW_PLUGIN_MISSING: return "ECW files need GDAL's ECW plugin, which is not installed";
    case NCS_INVALID_SETVIEW: return "Invalid view: region, bands or output size outside the file";
    case NCS_COULDNT_ALLOC_MEMORY: return "Could not allocate memory";
    case NCS_UNSUPPORTED_DATA_TYPE:
        return "The file's cells are complex numbers or of another type that cannot be shown as colours";
    }
    return "Unknown error";
}

} // namespace MyNCS
