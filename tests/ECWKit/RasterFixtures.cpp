/*
 * Writes test rasters through GDAL and predicts what a reader should get back from them. One
 * formula gives the value of a cell from its band, column and row; the writer fills each line from
 * it, and the block mean sums it to give the expected result of a downsampled read. A test can
 * therefore check a file without keeping a copy of its pixels, as long as it passes the band count
 * the raster was made with.
 */
#include "RasterFixtures.h"

#include <ogr_srs_api.h>
#include <cpl_string.h>

namespace fixture {

uint8_t cellValue(int bandCount, int band, int column, int row)
{
    // One band has to show both coordinates, so the row counts double: column 300, row 10 gives
    // 320 & 0xFF = 64.
    if (bandCount == 1)
        return uint8_t((column + 2 * row) & 0xFF);
    switch (band) {
    case 0: return uint8_t(column & 0xFF);
    case 1: return uint8_t(row & 0xFF);
    // Tells apart blocks in which the first two bands repeat: column 300, row 600 lies in blocks 1
    // and 2 and gives 1 × 16 + 2 = 18.
    default: return uint8_t(((column >> 8) * 16 + (row >> 8)) & 0xFF);
    }
}

double blockMean(int bandCount, int band, int column, int row, int width, int height)
{
    double sum = 0;
    for (int y = row; y < row + height; ++y)
        for (int x = column; x < column + width; ++x)
            sum += cellValue(bandCount, band, x, y);
    // Width and height must be positive, as an empty block would divide zero by zero and give NaN.
    return sum / (width * height);
}

bool make(const QString& path, const Raster& raster)
{
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName(raster.driver);
    if (!driver)
        return false;
    char** options = nullptr;
    for (const QString& option : raster.creationOptions)
        options = CSLAddString(options, option.toUtf8().constData());
    GDALDatasetH dataset = GDALCreate(driver, path.toUtf8().constData(), raster.width, raster.height, raster.bands,
                                      raster.type, options);
    // Freed before the dataset is checked, so that a refused creation does not leak the list.
    CSLDestroy(options);
    if (!dataset)
        return false;
    bool ok = true;
    if (!raster.geoTransform.empty())
        ok = GDALSetGeoTransform(dataset, const_cast<double*>(raster.geoTransform.data())) == CE_None;
    if (raster.epsg) {
        OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
        ok = ok && OSRImportFromEPSG(srs, raster.epsg) == OGRERR_NONE && GDALSetSpatialRef(dataset, srs) == CE_None;
        OSRDestroySpatialReference(srs);
    }
    if (!raster.palette.empty() && ok) {
        GDALColorTableH table = GDALCreateColorTable(GPI_RGB);
        for (size_t i = 0; i < raster.palette.size(); ++i)
            GDALSetColorEntry(table, int(i), &raster.palette[i]);
        ok = GDALSetRasterColorTable(GDALGetRasterBand(dataset, 1), table) == CE_None;
        GDALDestroyColorTable(table);
    }
    // Values are always handed over as doubles; GDAL converts them to the band's type when
    // writing.
    std::vector<double> line(size_t(raster.width));
    for (int band = 0; band < raster.bands && ok; ++band) {
        GDALRasterBandH handle = GDALGetRasterBand(dataset, band + 1);
        for (int row = 0; row < raster.height && ok; ++row) {
            for (int column = 0; column < raster.width; ++column)
                line[size_t(column)] = raster.offset + raster.scale * cellValue(raster.bands, band, column, row);
            ok = GDALRasterIO(handle, GF_Write, 0, row, raster.width, 1, line.data(), raster.width, 1, GDT_Float64, 0,
                              0)
                == CE_None;
        }
    }
    GDALClose(dataset);
    return ok;
}

bool copy(const QString& from, const QString& to, const char* driver)
{
    GDALAllRegister();
    GDALDriverH copier = GDALGetDriverByName(driver);
    GDALDatasetH source = GDALOpen(from.toUtf8().constData(), GA_ReadOnly);
    if (!copier || !source) {
        if (source)
            GDALClose(source);
        return false;
    }
    GDALDatasetH copied = GDALCreateCopy(copier, to.toUtf8().constData(), source, FALSE, nullptr, nullptr, nullptr);
    // Closed before the result is checked, so both outcomes release the source.
    GDALClose(source);
    if (!copied)
        return false;
    GDALClose(copied);
    return true;
}

} // namespace fixture
