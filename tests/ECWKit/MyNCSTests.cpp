// Our NCS layer over GDAL: file information from GeoTIFFs and an ER Mapper header, reads at 1:1 (byte-exact, odd
// width, right edge) and reduced 2:1 (block means), one band as grey, cells of other types than bytes scaled to 8
// bits or refused, every error path, two views in parallel. Colour tables: MyNCSPaletteTests.
#include "NCSTestSupport.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <gdal.h>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

using namespace ncstest;

namespace {

TEST_F(NCSTest, FileInformationFromTheHeader)
{
    const struct {
        const char* name;
        fixture::Raster raster;
        const char* datum;
        const char* projection;
    } cases[] = {
        {"lambert2e.tif", {101, 51, 3, 27572, {600000, 50, 0, 2500000, 0, -50}}, "NTF", "LM2FRANC"},
        {"lambert93.tif", {101, 51, 3, 2154, {700000, 25, 0, 6600000, 0, -25}}, "RGF93", "LMFRANC93"},
        {"mercator.tif", {101, 51, 3, 3857, {-20000, 10, 0, 40000, 0, -10}}, "RAW", "RAW"},
        {"plain.tif", {101, 51, 1, 0, {}}, "RAW", "RAW"},
        {"ermapper.ers",
         {101, 51, 3, 0, {1000, 2, 0, 5000, 0, -2}, "ERS", {"DATUM=NTF", "PROJ=LM1FRA2D"}},
         "NTF",
         "LM1FRA2D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NCSFileView* view = open(raster(c.name, c.raster));
        ASSERT_NE(view, nullptr);
        NCSFileViewFileInfoEx* info = nullptr;
        ASSERT_EQ(NCScbmGetViewFileInfoEx(view, &info), NCS_SUCCESS);
        EXPECT_EQ(info->nSizeX, 101u);
        EXPECT_EQ(info->nSizeY, 51u);
        EXPECT_EQ(info->nBands, c.raster.bands);
        const std::vector<double> expected =
            c.raster.geoTransform.empty() ? std::vector<double> {0, 1, 0, 0, 0, 1} : c.raster.geoTransform;
        EXPECT_EQ(info->fOriginX, expected[0]);
        EXPECT_EQ(info->fCellIncrementX, expected[1]);
        EXPECT_EQ(info->fOriginY, expected[3]);
        EXPECT_EQ(info->fCellIncrementY, expected[5]);
        EXPECT_STREQ(info->szDatum, c.datum);
        EXPECT_STREQ(info->szProjection, c.projection);
        EXPECT_EQ(NCScbmCloseFileViewEx(view, true), NCS_SUCCESS);
    }
}

TEST_F(NCSTest, OneToOneReadsAreByteExactUpToTheRightEdge)
{
    // Odd width, tiled, so the region crosses block edges and ends on the last, partial column of blocks.
    const fixture::Raster r {1001, 301, 3, 27572, {0, 1, 0, 0, 0, -1}, "GTiff", {"TILED=YES", "BLOCKXSIZE=64",
                                                                                  "BLOCKYSIZE=64"}};
    NCSFileView* view = open(raster("odd.tif", r));
    ASSERT_NE(view, nullptr);
    const uint32_t tlx = 700, tly = 37, brx = 1000, bry = 299, width = brx - tlx + 1, height = bry - tly + 1;
    const auto pixels = readRegion(view, 3, tlx, tly, brx, bry, width, height);
    int mismatches = 0;
    for (uint32_t row = 0; row < height; ++row)
        for (uint32_t column = 0; column < width; ++column)
            for (int band = 0; band < 3; ++band)
                if (pixels[3 * (row * width + column) + band]
                    != fixture::cellValue(3, band, int(tlx + column), int(tly + row)))
                    ++mismatches;
    EXPECT_EQ(mismatches, 0);
    // Past the last line there is nothing more.
    std::vector<uint8_t> line(size_t(3) * width);
    EXPECT_EQ(NCScbmReadViewLineRGB(view, line.data()), NCSECW_READ_FAILED);
    NCScbmCloseFileViewEx(view, true);
}

TEST_F(NCSTest, HalfSizeReadsAverageTwoByTwoBlocks)
{
    const fixture::Raster r {800, 700, 3, 0, {}, "GTiff", {"TILED=YES"}};
    NCSFileView* view = open(raster("half.tif", r));
    ASSERT_NE(view, nullptr);
    // Columns 100..699 and rows 50..649 into 300 × 300.
    const auto pixels = readRegion(view, 3, 100, 50, 699, 649, 300, 300);
    double worst = 0;
    for (int row = 0; row < 300; ++row)
        for (int column = 0; column < 300; ++column)
            for (int band = 0; band < 3; ++band) {
                const double expected = fixture::blockMean(3, band, 100 + 2 * column, 50 + 2 * row, 2, 2);
                worst = std::max(worst, std::abs(pixels[3 * size_t(row * 300 + column) + band] - expected));
            }
    EXPECT_LE(worst, 1.0);
    NCScbmCloseFileViewEx(view, true);
}

TEST_F(NCSTest, ReadsInStripsMatchOneReadOfTheWholeRegion)
{
    // At a ratio that is no whole number, each strip starts inside a cell; together they must give what GDAL gives
    // for the region read at once.
    const QString path = raster("ratio.tif", {1000, 800, 3, 0, {}, "GTiff", {"TILED=YES"}});
    NCSFileView* view = open(path);
    ASSERT_NE(view, nullptr);
    const int tlx = 13, tly = 7, width = 977, height = 791, outWidth = 950, outHeight = 567; // two strips
    const auto pixels = readRegion(view, 3, tlx, tly, tlx + width - 1, tly + height - 1, outWidth, outHeight);
    NCScbmCloseFileViewEx(view, true);

    GDALDatasetH dataset = GDALOpen(path.toUtf8().constData(), GA_ReadOnly);
    ASSERT_NE(dataset, nullptr);
    std::vector<uint8_t> expected(pixels.size());
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.eResampleAlg = GRIORA_Average;
    int bands[] = {1, 2, 3};
    ASSERT_EQ(GDALDatasetRasterIOEx(dataset, GF_Read, tlx, tly, width, height, expected.data(), outWidth, outHeight,
                                    GDT_Byte, 3, bands, 3, 3 * outWidth, 1, &extra),
              CE_None);
    GDALClose(dataset);
    EXPECT_EQ(pixels, expected);
}

TEST_F(NCSTest, ReducedReadsInStripsMatchOneReadOfTheOverviews)
{
    // GDAL reads a reduction from an overview. One read of the whole region starts on a row of the overview; each
    // strip must too, or GDAL shifts it by part of an overview row. 3000 output bytes a line make strips of an odd
    // number of lines, which at 3:1 start inside a row of the 2:1 overview.
    const QString path = raster("overviews.tif", {3000, 1300, 3, 0, {}, "GTiff", {"TILED=YES"}});
    {
        GDALDatasetH dataset = GDALOpen(path.toUtf8().constData(), GA_Update);
        ASSERT_NE(dataset, nullptr);
        int levels[] = {2, 4};
        ASSERT_EQ(GDALBuildOverviews(dataset, "AVERAGE", 2, levels, 0, nullptr, nullptr, nullptr), CE_None);
        GDALClose(dataset);
    }
    const struct {
        int tlx, tly, width, height, outWidth, outHeight;
    } cases[] = {
        {0, 0, 3000, 1200, 1000, 400},  // 3:1 from the 2:1 overview
        {0, 100, 3000, 1200, 1000, 480}, // 2.5:1, from a row of every overview
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tly);
        NCSFileView* view = open(path);
        ASSERT_NE(view, nullptr);
        const auto pixels = readRegion(view, 3, c.tlx, c.tly, c.tlx + c.width - 1, c.tly + c.height - 1, c.outWidth,
                                       c.outHeight);
        NCScbmCloseFileViewEx(view, true);

        GDALDatasetH dataset = GDALOpen(path.toUtf8().constData(), GA_ReadOnly);
        ASSERT_NE(dataset, nullptr);
        std::vector<uint8_t> expected(pixels.size());
        GDALRasterIOExtraArg extra;
        INIT_RASTERIO_EXTRA_ARG(extra);
        extra.eResampleAlg = GRIORA_Average;
        int bands[] = {1, 2, 3};
        ASSERT_EQ(GDALDatasetRasterIOEx(dataset, GF_Read, c.tlx, c.tly, c.width, c.height, expected.data(),
                                        c.outWidth, c.outHeight, GDT_Byte, 3, bands, 3, 3 * c.outWidth, 1, &extra),
                  CE_None);
        GDALClose(dataset);
        int mismatchedLines = 0;
        for (int row = 0; row < c.outHeight; ++row) {
            const size_t line = size_t(3) * c.outWidth;
            mismatchedLines += !std::equal(pixels.begin() + row * line, pixels.begin() + (row + 1) * line,
                                           expected.begin() + row * line);
        }
        EXPECT_EQ(mismatchedLines, 0);
    }
}

TEST_F(NCSTest, OneBandReadsAsGrey)
{
    NCSFileView* view = open(raster("grey.tif", {300, 200, 1, 0, {}}));
    ASSERT_NE(view, nullptr);
    const auto pixels = readRegion(view, 1, 10, 20, 109, 69, 100, 50);
    int mismatches = 0;
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 100; ++column) {
            const uint8_t expected = fixture::cellValue(1, 0, 10 + column, 20 + row);
            for (int channel = 0; channel < 3; ++channel)
                mismatches += pixels[3 * size_t(row * 100 + column) + channel] != expected;
        }
    EXPECT_EQ(mismatches, 0);
    NCScbmCloseFileViewEx(view, true);
}

// Cells of more than 8 bits are scaled to 8 from the range they are coded in: the type's range for unsigned
// integers, or the bits that NBITS declares; for signed integers and floating point, the range of GDAL's statistics
// of the file's bands, one range for all so that colours keep their balance. Each file holds 8-bit values scaled up,
// and reads as the same values (times `gain` where the statistics stored with the file declare a wider range).
TEST_F(NCSTest, WiderCellsReadAsTheirEightBitValues)
{
    const auto wide = [](int bands, GDALDataType type, double scale, double offset = 0,
                         std::vector<QString> options = {}) {
        fixture::Raster r {300, 200, bands, 0, {}, "GTiff", std::move(options)};
        r.type = type;
        r.scale = scale;
        r.offset = offset;
        return r;
    };
    const struct {
        const char* name;
        fixture::Raster raster;
        std::optional<std::pair<double, double>> storedRange = std::nullopt;
        double gain = 1;
    } cases[] = {
        {"uint16.tif", wide(3, GDT_UInt16, 257)},
        {"grey16.tif", wide(1, GDT_UInt16, 257)},
        {"nbits12.tif", wide(3, GDT_UInt16, 4095 / 255.0, 0, {"NBITS=12"})},
        {"uint32.tif", wide(3, GDT_UInt32, 4294967295.0 / 255)},
        {"int16.tif", wide(3, GDT_Int16, 10, -1000)},
        {"float32.tif", wide(3, GDT_Float32, 1 / 255.0)},
        {"stored.tif", wide(3, GDT_Int16, 10, -1000), std::pair(-1000.0, 4100.0), 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = raster(c.name, c.raster);
        if (c.storedRange) {
            GDALDatasetH dataset = GDALOpen(path.toUtf8().constData(), GA_ReadOnly);
            ASSERT_NE(dataset, nullptr);
            for (int band = 1; band <= c.raster.bands; ++band)
                ASSERT_EQ(GDALSetRasterStatistics(GDALGetRasterBand(dataset, band), c.storedRange->first,
                                                  c.storedRange->second, 0, 1),
                          CE_None);
            GDALClose(dataset); // kept beside the file
        }
        EXPECT_FALSE(NCSecwHasUnsupportedDataType(path.toUtf8().constData()));
        NCSFileView* view = open(path);
        ASSERT_NE(view, nullptr);
        const int bands = c.raster.bands;
        const auto value = [&](int channel, int column, int row) {
            return std::floor(c.gain * fixture::cellValue(bands, bands == 1 ? 0 : channel, column, row) + 0.5);
        };
        // One cell per pixel: the very values.
        const auto pixels = readRegion(view, uint32_t(bands), 10, 20, 289, 179, 280, 160);
        int mismatches = 0;
        for (int row = 0; row < 160; ++row)
            for (int column = 0; column < 280; ++column)
                for (int channel = 0; channel < 3; ++channel)
                    mismatches +=
                        pixels[3 * size_t(row * 280 + column) + channel] != value(channel, 10 + column, 20 + row);
        EXPECT_EQ(mismatches, 0);
        // Halved: the means of the values.
        const auto reduced = readRegion(view, uint32_t(bands), 0, 0, 299, 199, 150, 100);
        double worst = 0;
        for (int row = 0; row < 100; ++row)
            for (int column = 0; column < 150; ++column)
                for (int channel = 0; channel < 3; ++channel) {
                    const double expected =
                        c.gain * fixture::blockMean(bands, bands == 1 ? 0 : channel, 2 * column, 2 * row, 2, 2);
                    worst = std::max(worst, std::abs(reduced[3 * size_t(row * 150 + column) + channel] - expected));
                }
        EXPECT_LE(worst, 1.0);
        NCScbmCloseFileViewEx(view, true);
    }
}

// The range of wider cells comes from the bands drawn alone: a band beside them (an alpha of 255s, a mask with no
// value) neither dims the colours nor makes the file unreadable.
TEST_F(NCSTest, WiderCellsTakeTheirRangeFromTheBandsDrawn)
{
    const struct {
        const char* name;
        int bands;
        double undrawn; // the value of every cell of the last band, which is not drawn
    } cases[] = {
        {"alpha.tif", 4, 255},
        {"grey.tif", 2, 255}, // two bands: the first alone, as grey
        {"nan.tif", 4, std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::Raster r {300, 200, c.bands, 0, {}};
        r.type = GDT_Float32;
        r.scale = 1 / 255.0;
        const QString path = raster(c.name, r);
        GDALDatasetH dataset = GDALOpen(path.toUtf8().constData(), GA_Update);
        ASSERT_NE(dataset, nullptr);
        ASSERT_EQ(GDALFillRaster(GDALGetRasterBand(dataset, c.bands), c.undrawn, 0), CE_None);
        GDALClose(dataset);

        NCSFileView* view = open(path);
        ASSERT_NE(view, nullptr);
        const auto pixels = readRegion(view, uint32_t(std::min(c.bands, 4)), 10, 20, 289, 179, 280, 160);
        int mismatches = 0;
        for (int row = 0; row < 160; ++row)
            for (int column = 0; column < 280; ++column)
                for (int channel = 0; channel < 3; ++channel)
                    mismatches += pixels[3 * size_t(row * 280 + column) + channel]
                        != fixture::cellValue(c.bands, c.bands >= 3 ? channel : 0, 10 + column, 20 + row);
        EXPECT_EQ(mismatches, 0);
        NCScbmCloseFileViewEx(view, true);
    }
    // Drawn alone, a band with no value has no range; the colours still read after it.
    NCSFileView* view = open(_dir.filePath(QStringLiteral("nan.tif")));
    ASSERT_NE(view, nullptr);
    static const uint32_t fourth[] = {3};
    EXPECT_EQ(NCScbmSetFileView(view, 1, fourth, 0, 0, 9, 9, 10, 10), NCS_FILE_OPEN_FAILED);
    const auto pixels = readRegion(view, 4, 200, 0, 200, 0, 1, 1);
    EXPECT_EQ(pixels, (std::vector<uint8_t> {200, 0, 0}));
    NCScbmCloseFileViewEx(view, true);
}

// Complex numbers are no colours: such a file is refused with its own error, which the chart sources can name.
TEST_F(NCSTest, ComplexCellsAreRefused)
{
    for (const GDALDataType type : {GDT_CInt16, GDT_CFloat32}) {
        SCOPED_TRACE(GDALGetDataTypeName(type));
        fixture::Raster r {50, 40, 3, 0, {}};
        r.type = type;
        const QString path = raster(QStringLiteral("complex.tif"), r);
        NCSFileView* view = nullptr;
        EXPECT_EQ(NCScbmOpenFileView(path.toUtf8().constData(), &view), NCS_UNSUPPORTED_DATA_TYPE);
        EXPECT_EQ(view, nullptr);
        EXPECT_TRUE(NCSecwHasUnsupportedDataType(path.toUtf8().constData()));
    }
    EXPECT_STREQ(NCSGetErrorText(NCS_UNSUPPORTED_DATA_TYPE),
                 "The file's cells are complex numbers or of another type that cannot be shown as colours");
    const QString bytes = raster(QStringLiteral("bytes.tif"), {50, 40, 3, 0, {}});
    EXPECT_FALSE(NCSecwHasUnsupportedDataType(bytes.toUtf8().constData()));
    EXPECT_FALSE(NCSecwHasUnsupportedDataType(_dir.filePath(QStringLiteral("missing.tif")).toUtf8().constData()));
}

TEST_F(NCSTest, ErrorsAreCodesWithTexts)
{
    NCSFileView* view = nullptr;
    EXPECT_EQ(NCScbmOpenFileView(_dir.filePath("missing.tif").toUtf8().constData(), &view), NCS_FILE_NOT_FOUND);
    EXPECT_EQ(view, nullptr);

    QFile text(_dir.filePath("text.tif"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("This is a text file, not a GeoTIFF.\n");
    text.close();
    EXPECT_EQ(NCScbmOpenFileView(text.fileName().toUtf8().constData(), &view), NCS_FILE_OPEN_FAILED);

    if (GDALGetDriverByName("ECW") == nullptr) {
        // An ECW header: tag, version 2, blocked by level, YUV, one level, four sidebands, 128 × 128 cells, 3 bands.
        const QByteArray header = QByteArray::fromHex("65020102010400000080000000800003");
        QFile ecw(_dir.filePath("Chart.ECW"));
        ASSERT_TRUE(ecw.open(QIODevice::WriteOnly));
        ecw.write(header + QByteArray(64, '\0'));
        ecw.close();
        EXPECT_TRUE(NCSecwNeedsMissingPlugin(ecw.fileName().toUtf8().constData()));
        EXPECT_EQ(NCScbmOpenFileView(ecw.fileName().toUtf8().constData(), &view), NCS_ECW_PLUGIN_MISSING);
        EXPECT_STREQ(NCSGetErrorText(NCS_ECW_PLUGIN_MISSING), "ECW files need GDAL's ECW plugin, which is not installed");
        // Named like one, but no ECW file: an unreadable file, whatever plugin is missing.
        QFile zeros(_dir.filePath("Zeros.ecw"));
        ASSERT_TRUE(zeros.open(QIODevice::WriteOnly));
        zeros.write(QByteArray(64, '\0'));
        zeros.close();
        EXPECT_FALSE(NCSecwNeedsMissingPlugin(zeros.fileName().toUtf8().constData()));
        EXPECT_EQ(NCScbmOpenFileView(zeros.fileName().toUtf8().constData(), &view), NCS_FILE_OPEN_FAILED);
        // An ECW header under another name is not what GDAL's plugin would read either.
        QFile renamed(_dir.filePath("Chart.bin"));
        ASSERT_TRUE(renamed.open(QIODevice::WriteOnly));
        renamed.write(header + QByteArray(64, '\0'));
        renamed.close();
        EXPECT_FALSE(NCSecwNeedsMissingPlugin(renamed.fileName().toUtf8().constData()));
    }
    EXPECT_EQ(NCScbmOpenFileView(nullptr, &view), NCS_INVALID_PARAMETER);

    view = open(raster("small.tif", {50, 40, 3, 0, {}}));
    ASSERT_NE(view, nullptr);
    const uint32_t bands[] = {0, 1, 2, 3};
    EXPECT_EQ(NCScbmSetFileView(view, 3, bands, 0, 0, 50, 39, 10, 10), NCS_INVALID_SETVIEW);  // past the right edge
    EXPECT_EQ(NCScbmSetFileView(view, 3, bands, 0, 0, 49, 40, 10, 10), NCS_INVALID_SETVIEW);  // past the bottom
    EXPECT_EQ(NCScbmSetFileView(view, 3, bands, 20, 0, 10, 39, 10, 10), NCS_INVALID_SETVIEW); // left of its left
    EXPECT_EQ(NCScbmSetFileView(view, 4, bands, 0, 0, 49, 39, 10, 10), NCS_INVALID_SETVIEW);  // no fourth band
    EXPECT_EQ(NCScbmSetFileView(view, 3, bands, 0, 0, 49, 39, 0, 10), NCS_INVALID_SETVIEW);   // no output
    EXPECT_EQ(NCScbmSetFileView(view, 0, bands, 0, 0, 49, 39, 10, 10), NCS_INVALID_PARAMETER);
    std::vector<uint8_t> line(30);
    EXPECT_EQ(NCScbmReadViewLineRGB(view, line.data()), NCSECW_READ_FAILED); // no valid view set
    EXPECT_EQ(NCSecwSetConfig(NCSCFG_TEXTURE_DITHER, true), NCS_SUCCESS);
    NCScbmCloseFileViewEx(view, true);

    NCSecwShutdown();
    const QString path = _dir.filePath("small.tif");
    EXPECT_EQ(NCScbmOpenFileView(path.toUtf8().constData(), &view), NCS_NOT_INITIALISED);
    EXPECT_STRNE(NCSGetErrorText(NCS_NOT_INITIALISED), "");
}

TEST_F(NCSTest, TwoViewsReadInParallel)
{
    const QString first = raster("first.tif", {640, 480, 3, 0, {}, "GTiff", {"TILED=YES"}});
    const QString second = raster("second.tif", {480, 640, 1, 0, {}});
    auto readAll = [this](const QString& path, int bands, int width, int height, int& mismatches) {
        NCSFileView* view = open(path);
        if (!view)
            return;
        for (int pass = 0; pass < 3; ++pass) {
            const auto pixels = readRegion(view, uint32_t(bands), 0, 0, uint32_t(width - 1), uint32_t(height - 1),
                                           uint32_t(width), uint32_t(height));
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column)
                    for (int channel = 0; channel < 3; ++channel)
                        mismatches += pixels[3 * size_t(row * width + column) + channel]
                            != fixture::cellValue(bands, bands == 1 ? 0 : channel, column, row);
        }
        NCScbmCloseFileViewEx(view, true);
    };
    int firstMismatches = 0, secondMismatches = 0;
    std::thread a([&] { readAll(first, 3, 640, 480, firstMismatches); });
    std::thread b([&] { readAll(second, 1, 480, 640, secondMismatches); });
    a.join();
    b.join();
    EXPECT_EQ(firstMismatches, 0);
    EXPECT_EQ(secondMismatches, 0);
}

} // namespace
