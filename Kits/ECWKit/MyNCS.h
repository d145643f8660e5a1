#pragma once
// The few calls of the ECW library that the file view makes, over GDAL's C API (the ECW library itself is not
// available): a file view opens one GDAL dataset, describes it as the library's file information, and reads a region
// of it, resampled to an output size, one line of RGB triples at a time.
//
// These live in a namespace of ours so that a GDAL ECW plugin, which links the real library, can never call into
// them. A .ecw file is read through GDAL's ECW plugin; without it, opening one fails with NCS_ECW_PLUGIN_MISSING.
//
// Threads: the calls on one file view must not overlap (the file view uses each from its serial queue only);
// different file views may be used at the same time.
#include <cstdint>

namespace MyNCS {

enum NCSError : int {
    NCS_SUCCESS = 0,
    NCS_NOT_INITIALISED,      // NCSecwInit was not called, or NCSecwShutdown was
    NCS_INVALID_PARAMETER,
    NCS_FILE_NOT_FOUND,
    NCS_FILE_OPEN_FAILED,     // not a raster file that GDAL can read
    NCS_ECW_PLUGIN_MISSING,   // a .ecw file and no GDAL ECW plugin
    NCS_INVALID_SETVIEW,      // region, band list or output size outside the file
    NCS_COULDNT_ALLOC_MEMORY,
    NCS_UNSUPPORTED_DATA_TYPE, // a band of complex numbers, which cannot be shown as colours
};

enum NCSEcwReadStatus : int {
    NCSECW_READ_OK = 0,
    NCSECW_READ_FAILED = 1,
};

enum NCSEcwConfigType : int {
    NCSCFG_TEXTURE_DITHER = 0, // a boolean; GDAL's reads are never dithered, so it is accepted and has no effect
};

struct NCSFileViewFileInfoEx {
    uint32_t nSizeX = 0; // cells
    uint32_t nSizeY = 0;
    uint16_t nBands = 0;
    double fCellIncrementX = 1; // world units per cell (y normally negative)
    double fCellIncrementY = 1;
    double fOriginX = 0; // world position of the top-left corner of the top-left cell
    double fOriginY = 0;
    // From the ECW or ER Mapper header; else from the EPSG code (27572: "NTF" "LM2FRANC", 2154: "RGF93"
    // "LMFRANC93"); else "RAW" "RAW".
    const char* szDatum = "RAW";
    const char* szProjection = "RAW";
};

struct NCSFileView;

void NCSecwInit();
void NCSecwShutdown();
NCSError NCSecwSetConfig(NCSEcwConfigType type, bool value);

// Whether the file is an ECW file (named ".ecw", whatever the case, and starting with an ECW header) while GDAL has
// no ECW plugin to read it: what NCScbmOpenFileView reports as NCS_ECW_PLUGIN_MISSING. Anything that is not a
// regular file (or a link to one) is not read and answers no.
bool NCSecwNeedsMissingPlugin(const char* path);

// Whether GDAL reads the file but one of its bands holds cells that cannot be shown as colours (complex numbers):
// what NCScbmOpenFileView reports as NCS_UNSUPPORTED_DATA_TYPE. Anything that is not a regular file answers no.
bool NCSecwHasUnsupportedDataType(const char* path);

// Opens the file (UTF-8 path). On success *fileView is the new view, to be closed with NCScbmCloseFileViewEx.
NCSError NCScbmOpenFileView(const char* path, NCSFileView** fileView);
// *info is owned by the view and valid until it is closed.
NCSError NCScbmGetViewFileInfoEx(NCSFileView* fileView, NCSFileViewFileInfoEx** info);
// Sets the region to read: `bandCount` bands of `bandList` (0-based; one band is read as grey, or in the colours of
// its colour table when it has one, three or more as red, green, blue), the cells from (tlx, tly) to (brx, bry)
// inclusive counted from the top-left cell, resampled to sizeX × sizeY (averaging when reducing; a paletted band's
// colours are averaged, as its RGB twin's bands would be).
// Cells of more than 8 bits are scaled to 8 from the range of the bands drawn (MyNCSCells.h; NCS_FILE_OPEN_FAILED
// when a band drawn for the first time holds no value). The next line read is the first of the region.
NCSError NCScbmSetFileView(NCSFileView* fileView, uint32_t bandCount, const uint32_t* bandList, uint32_t tlx,
                           uint32_t tly, uint32_t brx, uint32_t bry, uint32_t sizeX, uint32_t sizeY);
// Writes the next line of the region as sizeX RGB triples.
NCSEcwReadStatus NCScbmReadViewLineRGB(NCSFileView* fileView, uint8_t* rgbTriplets);
// Closes the view and its dataset (cached blocks go with it whatever `freeCache` says).
NCSError NCScbmCloseFileViewEx(NCSFileView* fileView, bool freeCache);

const char* NCSGetErrorText(NCSError error);

} // namespace MyNCS
