#pragma once
// Rasters made with GDAL for the tests, whose cell values encode their position, so that any read can be checked
// against a formula: band 1 is the column modulo 256, band 2 the row (from the top) modulo 256, band 3 the 256-cell
// block (16 × column block + row block). A one-band raster holds (column + 2 × row) modulo 256. Cells of another
// type than bytes hold offset + scale × that value, rounded by GDAL for integer types.
#include <QString>
#include <gdal.h>
#include <cstdint>
#include <vector>

namespace fixture {

uint8_t cellValue(int bandCount, int band, int column, int row);
// The mean of a band over the cells [column, column + width) × [row, row + height).
double blockMean(int bandCount, int band, int column, int row, int width, int height);

struct Raster {
    Raster(int width, int height, int bands = 3, int epsg = 0, std::vector<double> geoTransform = {},
           const char* driver = "GTiff", std::vector<QString> creationOptions = {})
        : width(width), height(height), bands(bands), epsg(epsg), geoTransform(std::move(geoTransform)),
          driver(driver), creationOptions(std::move(creationOptions))
    {
    }

    int width;
    int height;
    int bands;
    int epsg;                             // 0: no coordinate system
    std::vector<double> geoTransform;     // empty: none
    const char* driver;
    std::vector<QString> creationOptions; // "KEY=VALUE"
    GDALDataType type = GDT_Byte;
    double scale = 1;
    double offset = 0;
    std::vector<GDALColorEntry> palette; // band 1's colour table (RGB); empty: none
};

// Writes the raster; false when GDAL refused.
bool make(const QString& path, const Raster& raster);
// Writes a copy of the raster at `from` in another format (one that GDAL writes only as copies, as JPEG 2000); false
// when GDAL has no such driver or refused.
bool copy(const QString& from, const QString& to, const char* driver);

} // namespace fixture
