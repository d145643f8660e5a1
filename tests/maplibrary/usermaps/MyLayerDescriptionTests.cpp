// The layer descriptions of the user's map folder and the chart sources made from them: what a scan keeps of each
// file, the layers they build (placed by their .grf, drawn from the files), and the sources' status.
#include "MyBITInfoFile.h"
#include "MyCustomMapEntry.h"
#include "MyGeoImageLayer.h"
#include "MyGeoMosaicLayer.h"
#include "MyGeoRasterPlusLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyImageLayerInfo.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyMapFolder.h"
#include "MyPrecondition.h"
#include "MyRasterPlusLayerInfo.h"
#include "UserMapFixtures.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace usermaps_test;

namespace {

// Builds small chart folders on disk and checks them from scan to drawn pixels. A test either
// describes one file directly or goes through scannedEntry(), which mounts the folder with
// waiting, so the entry list is ready when it is searched, and gives null when no name matches.
// The entry then builds a layer from its description, and drawNow() renders that layer so colours
// can be compared. Descriptions are made during the scan, while layers are built on request, so
// files must still be readable at that later moment.
std::shared_ptr<MyCustomMapEntry> scannedEntry(const QString& root, const QString& name)
{
    auto folder = MyMapFolder::create();
    folder->setPath(root);
    folder->mount(true);
    for (const auto& entry : folder->mapEntryArray()) {
        if (entry->name() == name)
            return entry;
    }
    return nullptr;
}

// The whole layer drawn one layer pixel per image pixel, decoding now; image row 0 is the top of the layer.
QImage drawNow(MyGeoLayer& layer)
{
    // Layer y grows upwards and image rows grow downwards, so the painter is shifted by the top
    // edge and then flipped. A layer point (x, y) lands at column x - bounds.x() and row
    // bounds.y() + height - y. With bounds (0, 0, 200, 50), the point (150, 40) is drawn at column
    // 150, row 10.
    const QRectF bounds = layer.bounds();
    QImage target(int(bounds.width()), int(bounds.height()), QImage::Format_RGB32);
    // Parts that no chart covers stay black, so a missing sheet cannot pass for a red or blue one.
    target.fill(Qt::black);
    QPainter painter(&target);
    painter.translate(-bounds.x(), bounds.y() + bounds.height());
    painter.scale(1, -1);
    // Without loading now, the pixels could be read back before the chart is decoded.
    layer.drawInRect(painter, bounds, bounds, bounds, MyGeoLayerOptionLoadNow);
    return target;
}

TEST(MyLayerDescription, ImageKeepsItsSizeAndThePlaceItsGrfGives)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addChart("A.tif", Qt::red, 0.8, 0.03));
    // The cast gives null for a description of another kind, so the check below also proves that a
    // .tif is described as a plain image.
    const auto info = std::dynamic_pointer_cast<const MyImageLayerInfo>(
        MyMapFolder::newImageLayerInfoAtPath(charts.path("A.tif")));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->path(), charts.path("A.tif"));
    EXPECT_EQ(info->size(), QSizeF(100, 50));
    ASSERT_NE(info->reference(), nullptr);
    ASSERT_NE(info->projection(), nullptr);
    // 1 000 000 m per radian, 100 m per pixel: pixel (0, 0) at 0.8, 0.03 rad; pixel (100, 50) 0.01 east, 0.005 north.
    const QPointF origin = info->reference()->convertToWorldPoint(QPointF(0, 0));
    EXPECT_NEAR(origin.x(), 30000, 1e-3);
    EXPECT_NEAR(origin.y(), 800000, 1e-3);
    const QPointF corner = info->reference()->convertToWorldPoint(QPointF(100, 50));
    EXPECT_NEAR(corner.x(), 40000, 1e-3);
    EXPECT_NEAR(corner.y(), 805000, 1e-3);
}

TEST(MyLayerDescription, FolderMosaicPlacesEachChartByItsGrfAndDrawsIt)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addChart("Pair/A-West.tif", Qt::red, 0.8, 0.03));
    // A sheet is 100 pixels of 100 m, or 0.01 rad, wide. Starting at 0.04 instead of 0.03, this
    // one begins at pixel 100 of the first.
    ASSERT_TRUE(charts.addChart("Pair/B-East.tif", Qt::blue, 0.8, 0.04));
    const auto entry = scannedEntry(charts.root(), "Pair");
    ASSERT_NE(entry, nullptr);
    const auto layer = entry->createGeoLayer();
    ASSERT_NE(layer, nullptr);
    // In the pixels of the first sheet, the eastern one lies just right of it.
    EXPECT_EQ(layer->bounds(), QRectF(0, 0, 200, 50));
    ASSERT_NE(layer->projection(), nullptr);
    double latitude = 0, longitude = 0;
    // Pixel (150, 25) is 15 000 m east and 2 500 m north of the origin: 0.03 + 0.015 = 0.045 and
    // 0.8 + 0.0025 = 0.8025. The point falls in the eastern sheet, so this covers the whole mosaic
    // and not just the sheet that sets the grid.
    ASSERT_TRUE(layer->convertPointToLatitudeLongitude(QPointF(150, 25), latitude, longitude));
    EXPECT_NEAR(latitude, 0.8025, 1e-9);
    EXPECT_NEAR(longitude, 0.045, 1e-9);
    QPointF point;
    ASSERT_TRUE(layer->convertLatitudeLongitudeToPoint(0.8, 0.04, point));
    EXPECT_NEAR(point.x(), 100, 1e-6);
    EXPECT_NEAR(point.y(), 0, 1e-6);

    const QImage image = drawNow(*layer);
    // Both samples are sheet centres, far from the seam at column 100.
    EXPECT_EQ(image.pixel(50, 25), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(150, 25), qRgb(0, 0, 255));
}

TEST(MyLayerDescription, TiledChartDrawsItsTilesWhereItsGrfPlacesThem)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addTiledChart("Tiles.bit", Qt::red, Qt::blue, "Tiles.tib", "Tiles.grf"));
    const auto entry = scannedEntry(charts.root(), "Tiles");
    ASSERT_NE(entry, nullptr);
    const auto info = std::dynamic_pointer_cast<const MyRasterPlusLayerInfo>(entry->layerInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->infoFile()->size(), QSizeF(100, 50));
    EXPECT_EQ(info->infoFile()->tileIndexCount(), 2);

    const auto layer = entry->createGeoLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(dynamic_cast<MyGeoRasterPlusLayer*>(layer->sublayer().get()), nullptr);
    EXPECT_EQ(layer->bounds(), QRectF(0, 0, 100, 50));
    // From the origin at (30000, 800000), 75 pixels east adds 7 500 m and 25 north adds 2 500 m.
    const QPointF world = layer->convertToWorldPoint(QPointF(75, 25));
    EXPECT_NEAR(world.x(), 37500, 1e-3);
    EXPECT_NEAR(world.y(), 802500, 1e-3);
    const QImage image = drawNow(*layer);
    // The two tiles lie side by side, and each sample is taken well inside one half. Swapped tiles
    // would swap the colours.
    EXPECT_EQ(image.pixel(25, 25), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(75, 25), qRgb(0, 0, 255));
}

TEST(MyLayerDescription, RPLIndexIsPreferredToTIB)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addTiledChart("D.bit", Qt::red, Qt::blue, "D.tib", "D.grf"));
    // The two indexes disagree on purpose: the .tib describes 100 by 50, this one 300 by 200, so
    // the size alone tells which was read. Nothing is drawn here, so the index need not fit the
    // tiles.
    ASSERT_TRUE(writeFile(charts.path("D.RPL"), rpl(300, 200, {0, 10})));
    const auto info = std::dynamic_pointer_cast<const MyRasterPlusLayerInfo>(
        MyMapFolder::newImageLayerInfoAtPath(charts.path("D.bit")));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->infoFile()->size(), QSizeF(300, 200));
}

TEST(MyLayerDescription, ChartsThatCanNoLongerBeReadBuildNoLayer)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addTiledChart("Set/Tiles.bit", Qt::red, Qt::blue, "Set/Tiles.tib", "Set/Tiles.grf"));
    ASSERT_TRUE(charts.addTiledChart("Mixed/Tiles.bit", Qt::red, Qt::blue, "Mixed/Tiles.tib", "Mixed/Tiles.grf"));
    ASSERT_TRUE(charts.addChart("Mixed/A.tif"));
    auto folder = MyMapFolder::create();
    folder->setPath(charts.root());
    folder->mount(true);
    // Two folders and three charts make five entries. The tests below index into this list, so a
    // wrong count has to stop here.
    ASSERT_EQ(folder->mapEntryArray().size(), 5u);
    // Removed only after the scan, so the entries exist and the failure comes when a layer is
    // built.
    ASSERT_TRUE(QFile::remove(charts.path("Set/Tiles.bit")));
    ASSERT_TRUE(QFile::remove(charts.path("Mixed/Tiles.bit")));

    MyLogCapture log;
    const auto& entries = folder->mapEntryArray();
    // Mixed, then its two charts; Set, then its one.
    EXPECT_EQ(entries[2]->name(), "  Tiles");
    EXPECT_EQ(entries[2]->createGeoLayer(), nullptr);
    // The failure is reported twice, by the description that could not read the file and by the
    // entry left without a layer, both naming the path.
    EXPECT_TRUE(log.contains("-[MyRasterPlusLayerInfo newGeoLayer] failed to read " + charts.path("Mixed/Tiles.bit")));
    EXPECT_TRUE(log.contains("-[MyCustomMapEntry createGeoLayer] failed to build geo layer for "
                             + charts.path("Mixed/Tiles.bit")));
    EXPECT_EQ(entries[3]->name(), "Set");
    // With its only chart unreadable, the folder gives null and not an empty mosaic.
    EXPECT_EQ(entries[3]->createGeoLayer(), nullptr);
    // The folder still shows what it can.
    const auto mixed = entries[0]->createGeoLayer();
    ASSERT_NE(mixed, nullptr);
    const auto* mosaic = dynamic_cast<MyGeoMosaicLayer*>(mixed->sublayer().get());
    ASSERT_NE(mosaic, nullptr);
    // Only A.tif is left, and it is still wrapped in a mosaic: the failed chart is left out and
    // does not make the whole folder fail.
    EXPECT_EQ(mosaic->sublayerArray().size(), 1u);
}

TEST(MyCustomMapEntry, MountsAtOnceAndAlwaysCountsAsMountedWithSuccess)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addChart("A.tif"));
    const auto entry = scannedEntry(charts.root(), "A");
    ASSERT_NE(entry, nullptr);
    MyLogCapture log;
    // The success flag is already true before any mount, so only the message tells the two moments
    // apart: on-going before, success after.
    EXPECT_TRUE(entry->lastMountOK());
    EXPECT_EQ(entry->lastMountStatusMsg(), MyLocalizedString("map-mount-status-msg-on-going"));
    entry->mount(true);
    EXPECT_EQ(entry->mountState(), MyMountStateMounted);
    EXPECT_EQ(entry->lastMountStatusMsg(), MyLocalizedString("map-mount-status-msg-success"));
    EXPECT_EQ(entry->preferencesButtonTitle(), std::nullopt);
    EXPECT_EQ(entry->searchButtonTitle(), std::nullopt);
    EXPECT_TRUE(entry->vendorURL().isEmpty());
    entry->unmount();
    EXPECT_EQ(entry->mountState(), MyMountStateUnmounted);
    // The capture spans both mount and unmount, so a warning from either would show here.
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(u'\n').toStdString();

    // Every map view gets a tree of its own.
    const auto first = entry->createGeoLayer();
    const auto second = entry->createGeoLayer();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Two different outer layers could still share one sublayer, so the inner ones are compared
    // too.
    EXPECT_NE(first->sublayer(), second->sublayer());
}

TEST(MyCustomMapEntry, NeedsADescriptionAndTheBaseDescriptionBuildsNothing)
{
    EXPECT_THROW(MyCustomMapEntry::create("X", nullptr), MyPreconditionError);
    // No chart is needed at this path, because the base description only logs and returns null.
    const auto entry = MyCustomMapEntry::create("X", std::make_shared<const MyGeoLayerInfo>("/charts/x"));
    MyLogCapture log;
    EXPECT_EQ(entry->createGeoLayer(), nullptr);
    EXPECT_TRUE(log.contains("-[MyGeoLayerInfo newGeoLayer] should be subclassed"));
    EXPECT_EQ(entry->name(), "X");
}

} // namespace
