// Our NCS layer over GDAL with colour tables: a band drawn alone in its table's colours, whatever the format and the
// width of its cells, and reduced by the means of its colours as its RGB twin is; tables other than RGB.
#include "MyNCSCells.h"
#include "NCSTestSupport.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <gdal.h>
#include <gtest/gtest.h>
#include <vector>

using namespace ncstest;

namespace {

Colour pixelAt(const std::vector<uint8_t>& pixels, size_t i)
{
    return Colour {pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]};
}

// A chart kept small as indices into a colour table draws in the table's colours, whatever the format holding it
// and the width of its cells. An index past the end of a short table draws neutral grey. Halved, each pixel is the
// mean of its four cells' colours; read from an overview, which GDAL made of entries of the table, an entry.
TEST_F(NCSTest, PalettedBandsDrawInTheirColours)
{
    const auto colour = [](int index) {
        return Colour {uint8_t(index), uint8_t(255 - index), uint8_t((37 * index) & 0xFF)};
    };
    const auto paletted = [&](GDALDataType type, int entries) {
        fixture::Raster r {300, 200, 1, 0, {}};
        r.type = type;
        for (int i = 0; i < entries; ++i) {
            const Colour c = colour(i);
            r.palette.push_back({c.red, c.green, c.blue, 255});
        }
        return r;
    };
    const QString bytes = raster(QStringLiteral("palette.tif"), paletted(GDT_Byte, 256));
    const QString jp2 = _dir.filePath(QStringLiteral("palette.jp2"));
    const bool hasJp2 = fixture::copy(bytes, jp2, "JP2OpenJPEG");
    EXPECT_TRUE(hasJp2) << "GDAL's JP2OpenJPEG driver writes no paletted JPEG 2000 here";
    // A table shorter than the indices, which a GeoTIFF cannot hold (its tables have 2^bits entries).
    const QString shortTable = _dir.filePath(QStringLiteral("short.vrt"));
    {
        QFile vrt(shortTable);
        ASSERT_TRUE(vrt.open(QIODevice::WriteOnly));
        vrt.write("<VRTDataset rasterXSize=\"300\" rasterYSize=\"200\">\n"
                  " <VRTRasterBand dataType=\"Byte\" band=\"1\">\n  <ColorInterp>Palette</ColorInterp>\n"
                  "  <ColorTable>\n");
        for (int i = 0; i < 200; ++i) {
            const Colour c = colour(i);
            vrt.write(QStringLiteral("   <Entry c1=\"%1\" c2=\"%2\" c3=\"%3\" c4=\"255\"/>\n")
                          .arg(c.red).arg(c.green).arg(c.blue).toUtf8());
        }
        vrt.write("  </ColorTable>\n  <SimpleSource>\n"
                  "   <SourceFilename relativeToVRT=\"1\">palette.tif</SourceFilename>\n"
                  "   <SourceBand>1</SourceBand>\n  </SimpleSource>\n </VRTRasterBand>\n</VRTDataset>\n");
    }
    // Halved reads come from the overview that GDAL made by averaging colours.
    const QString overviews = raster(QStringLiteral("overviews.tif"), paletted(GDT_Byte, 256));
    {
        GDALDatasetH dataset = GDALOpen(overviews.toUtf8().constData(), GA_Update);
        ASSERT_NE(dataset, nullptr);
        int factor = 2;
        ASSERT_EQ(GDALBuildOverviews(dataset, "AVERAGE", 1, &factor, 0, nullptr, nullptr, nullptr), CE_None);
        GDALClose(dataset);
    }
    const struct {
        QString path;
        int entries;
    } cases[] = {
        {bytes, 256},
        {overviews, 256},
        {jp2, 256},
        {raster(QStringLiteral("palette16.tif"), paletted(GDT_UInt16, 256)), 256},
        {shortTable, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (c.path == jp2 && !hasJp2)
            continue;
        NCSFileView* view = open(c.path);
        ASSERT_NE(view, nullptr);
        const auto expected = [&](int index) { return index < c.entries ? colour(index) : outsidePalette; };
        const auto pixels = readRegion(view, 1, 10, 20, 289, 179, 280, 160);
        int mismatches = 0;
        for (int row = 0; row < 160; ++row)
            for (int column = 0; column < 280; ++column)
                mismatches += pixelAt(pixels, size_t(row * 280 + column))
                    != expected(fixture::cellValue(1, 0, 10 + column, 20 + row));
        EXPECT_EQ(mismatches, 0);

        std::vector<Colour> table;
        for (int i = 0; i < 256; ++i)
            table.push_back(expected(i));
        const auto reduced = readRegion(view, 1, 0, 0, 299, 199, 150, 100);
        int unlike = 0;
        for (int row = 0; row < 100; ++row)
            for (int column = 0; column < 150; ++column) {
                const Colour pixel = pixelAt(reduced, size_t(row * 150 + column));
                if (c.path == overviews) {
                    unlike += std::find(table.begin(), table.end(), pixel) == table.end();
                    continue;
                }
                int sum[3] = {};
                for (int cell = 0; cell < 4; ++cell) {
                    const Colour colour = expected(fixture::cellValue(1, 0, 2 * column + cell % 2, 2 * row + cell / 2));
                    sum[0] += colour.red;
                    sum[1] += colour.green;
                    sum[2] += colour.blue;
                }
                const uint8_t drawn[3] = {pixel.red, pixel.green, pixel.blue};
                for (int channel = 0; channel < 3; ++channel)
                    unlike += std::abs(4 * drawn[channel] - sum[channel]) > 4;
            }
        EXPECT_EQ(unlike, 0);
        NCScbmCloseFileViewEx(view, true);
    }
}

// Reduced, a table of any length is averaged by its colours: neither by its indices, nor taken to the entry nearest
// the mean (GDAL's own way, which seeks through all 65536 entries of a 16-bit table for each pixel), nor to the
// nearest cell. Cells that alternate between black and white, with red between them in the table, tell them apart
// when halved: the mean is grey, the mean index red, the entry nearest grey red too, a cell black or white.
TEST_F(NCSTest, ReducedTablesOfAnyLengthAverageTheirColours)
{
    const Colour black {0, 0, 0}, red {200, 0, 0}, white {240, 240, 240}, grey {120, 120, 120};
    const struct {
        GDALDataType type;
        int entries; // of the table as the GeoTIFF holds it: one per cell value
    } cases[] = {
        {GDT_Byte, 256},
        {GDT_UInt16, 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GDALGetDataTypeName(c.type));
        fixture::Raster r {40, 30, 1, 0, {}};
        r.type = c.type;
        for (const Colour& colour : {black, red, white})
            r.palette.push_back({colour.red, colour.green, colour.blue, 255});
        const QString path = raster(QStringLiteral("checkerboard-%1.tif").arg(GDALGetDataTypeName(c.type)), r);
        {
            // Cells 0 and 2 in a checkerboard: each 2 × 2 block holds two of each, whose mean is 1.
            GDALDatasetH dataset = GDALOpen(path.toUtf8().constData(), GA_Update);
            ASSERT_NE(dataset, nullptr);
            GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
            EXPECT_EQ(GDALGetColorEntryCount(GDALGetRasterColorTable(band)), c.entries);
            std::vector<uint16_t> cells(40 * 30);
            for (int row = 0; row < 30; ++row)
                for (int column = 0; column < 40; ++column)
                    cells[size_t(row * 40 + column)] = uint16_t((row + column) % 2 * 2);
            EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, 0, 40, 30, cells.data(), 40, 30, GDT_UInt16, 0, 0), CE_None);
            GDALClose(dataset);
        }
        NCSFileView* view = open(path);
        ASSERT_NE(view, nullptr);
        const auto halved = readRegion(view, 1, 0, 0, 39, 29, 20, 15);
        int unlike = 0;
        for (size_t i = 0; i < size_t(20 * 15); ++i)
            unlike += pixelAt(halved, i) != grey;
        EXPECT_EQ(unlike, 0);
        NCScbmCloseFileViewEx(view, true);
    }
}

// A chart kept as indices draws, reduced, as its twin kept as red, green and blue bands, from the file or from its
// overviews. Red and green areas with thin blue and black lines across them, and the white margin, in a table that
// also holds yellow and cyan: averaged as entries of the table, the lines and the edges come out in whatever entry is
// nearest their mean, or vanish.
TEST_F(NCSTest, AReducedPalettedChartLooksLikeItsRGBTwin)
{
    const std::vector<Colour> table {{255, 255, 255}, {230, 20, 30}, {250, 240, 0}, {20, 200, 40},
                                     {0, 230, 230},   {20, 40, 220}, {0, 0, 0}};
    constexpr int width = 240, height = 180;
    const auto cellAt = [](int column, int row) -> uint16_t {
        if (column == 41 || column == 181)
            return 5; // blue
        if (row == 61 || row == 62 || row == 121)
            return 6; // black
        if (row < 3)
            return 0; // white
        return column < 121 ? 1 : 3;
    };
    const auto write = [&](const QString& path, int band, const std::vector<uint16_t>& cells) {
        GDALDatasetH dataset = GDALOpen(path.toUtf8().constData(), GA_Update);
        ASSERT_NE(dataset, nullptr);
        EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(dataset, band), GF_Write, 0, 0, width, height,
                               const_cast<uint16_t*>(cells.data()), width, height, GDT_UInt16, 0, 0),
                  CE_None);
        GDALClose(dataset);
    };
    const auto overviews = [](const QString& path, const char* resampling) {
        GDALDatasetH dataset = GDALOpen(path.toUtf8().constData(), GA_Update);
        ASSERT_NE(dataset, nullptr);
        int levels[] = {2, 4};
        EXPECT_EQ(GDALBuildOverviews(dataset, resampling, 2, levels, 0, nullptr, nullptr, nullptr), CE_None);
        GDALClose(dataset);
    };
    // The twin, and the paletted chart in byte and 16-bit cells; with overviews that keep whole cells of each.
    std::vector<uint16_t> indices(width * height);
    std::vector<uint16_t> components[3];
    for (auto& component : components)
        component.resize(indices.size());
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const size_t i = size_t(row * width + column);
            indices[i] = cellAt(column, row);
            const Colour c = table[indices[i]];
            components[0][i] = c.red;
            components[1][i] = c.green;
            components[2][i] = c.blue;
        }
    const auto files = [&](const QString& suffix, const char* resampling) {
        const QString twin = raster(QStringLiteral("twin%1.tif").arg(suffix), {width, height, 3});
        for (int band = 0; band < 3; ++band)
            write(twin, band + 1, components[band]);
        std::vector<QString> paletted;
        for (const GDALDataType type : {GDT_Byte, GDT_UInt16}) {
            fixture::Raster r {width, height, 1};
            r.type = type;
            for (const Colour& c : table)
                r.palette.push_back({c.red, c.green, c.blue, 255});
            paletted.push_back(raster(QStringLiteral("chart-%1%2.tif").arg(GDALGetDataTypeName(type), suffix), r));
            write(paletted.back(), 1, indices);
        }
        if (resampling) {
            overviews(twin, resampling);
            for (const QString& path : paletted)
                overviews(path, resampling);
        }
        return std::pair {twin, paletted};
    };
    const struct {
        uint32_t tlx, tly, brx, bry, sizeX, sizeY;
    } regions[] = {
        {0, 0, 239, 179, 120, 90}, // halved
        {0, 0, 239, 179, 80, 60},  // a third
        {3, 2, 230, 171, 97, 71},  // cells cut by the output pixels
        {0, 0, 239, 179, 50, 40},  // from the overviews, when there are
    };
    for (const auto& [suffix, resampling] : {std::pair {QString(), (const char*)nullptr},
                                             std::pair {QStringLiteral("-overviews"), "NEAREST"}}) {
        const auto [twinPath, palettedPaths] = files(suffix, resampling);
        NCSFileView* twin = open(twinPath);
        ASSERT_NE(twin, nullptr);
        for (const QString& path : palettedPaths) {
            NCSFileView* view = open(path);
            ASSERT_NE(view, nullptr);
            for (const auto& r : regions) {
                SCOPED_TRACE(testing::Message() << path.toStdString() << " " << r.tlx << "," << r.tly << " to "
                                                << r.brx << "," << r.bry << " at " << r.sizeX << " x " << r.sizeY);
                const auto expected = readRegion(twin, 3, r.tlx, r.tly, r.brx, r.bry, r.sizeX, r.sizeY);
                const auto pixels = readRegion(view, 1, r.tlx, r.tly, r.brx, r.bry, r.sizeX, r.sizeY);
                int unlike = 0, firstUnlike = -1;
                for (size_t i = 0; i < expected.size(); ++i)
                    if (std::abs(int(pixels[i]) - int(expected[i])) > 1 && unlike++ == 0)
                        firstUnlike = int(i / 3);
                EXPECT_EQ(unlike, 0) << "first at pixel " << firstUnlike % int(r.sizeX) << ", "
                                     << firstUnlike / int(r.sizeX);
            }
            NCScbmCloseFileViewEx(view, true);
        }
        NCScbmCloseFileViewEx(twin, true);
    }
}

// Grey tables give their grey levels; CMYK and HLS ones, whose components GDAL gives no scale, are not guessed at
// and leave the band grey.
TEST(NCSPaletteTest, TablesOtherThanRGB)
{
    const GDALColorEntry entries[] = {{10, 20, 30, 255}, {200, 0, 0, 0}};
    const struct {
        GDALPaletteInterp interpretation;
        Palette palette;
    } cases[] = {
        {GPI_RGB, {{10, 20, 30}, {200, 0, 0}}},
        {GPI_Gray, {{10, 10, 10}, {200, 200, 200}}},
        {GPI_CMYK, {}},
        {GPI_HLS, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GDALGetPaletteInterpretationName(c.interpretation));
        GDALColorTableH table = GDALCreateColorTable(c.interpretation);
        for (int i = 0; i < 2; ++i)
            GDALSetColorEntry(table, i, &entries[i]);
        EXPECT_EQ(paletteOf(table), c.palette);
        GDALDestroyColorTable(table);
    }
    EXPECT_TRUE(paletteOf(nullptr).empty());
    const Palette two {{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(colourOf(1, two), (Colour {4, 5, 6}));
    for (const double outside : {2.0, -1.0, std::nan("")})
        EXPECT_EQ(colourOf(outside, two), outsidePalette) << outside;
}

} // namespace
