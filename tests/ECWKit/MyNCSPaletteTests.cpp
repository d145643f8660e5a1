// Our NCS layer over GDAL with colour tables: a band drawn alone in its table's colours, whatever the format and the
// width of its cells, and reduced by the means of its colours or by its nearest cells; tables other than RGB.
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
// and the width of its cells. An index past the end of a short table draws neutral grey. Reduced, every pixel is still
// a colour of the table (or the neutral one).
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
        int strangers = 0;
        for (size_t i = 0; i < size_t(150 * 100); ++i)
            strangers += std::find(table.begin(), table.end(), pixelAt(reduced, i)) == table.end();
        EXPECT_EQ(strangers, 0);
        NCScbmCloseFileViewEx(view, true);
    }
}

// Reduced, a table of up to 256 colours is averaged by GDAL, which takes the entry nearest the mean; for a longer
// one (16-bit cells) GDAL would seek through all its entries for each pixel, so each pixel takes the colour of its
// nearest cell instead. Cells that alternate between black and white, with the grey between them in the table,
// tell the two apart when halved: the mean is grey, a cell black or white.
TEST_F(NCSTest, ReducedTablesOfMoreThan256ColoursTakeTheNearestCell)
{
    const Colour black {0, 0, 0}, grey {120, 120, 120}, white {240, 240, 240};
    const struct {
        GDALDataType type;
        int entries;               // of the table as the GeoTIFF holds it: one per cell value
        std::vector<Colour> drawn; // the colours that a halved pixel may take
    } cases[] = {
        {GDT_Byte, 256, {grey}},
        {GDT_UInt16, 65536, {black, white}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GDALGetDataTypeName(c.type));
        fixture::Raster r {40, 30, 1, 0, {}};
        r.type = c.type;
        for (const Colour& colour : {black, grey, white})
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
        int strangers = 0;
        for (size_t i = 0; i < size_t(20 * 15); ++i)
            strangers += std::find(c.drawn.begin(), c.drawn.end(), pixelAt(halved, i)) == c.drawn.end();
        EXPECT_EQ(strangers, 0);
        NCScbmCloseFileViewEx(view, true);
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
