// The SwissTopo chart source: a georeferenced TIFF in the Swiss projection.
#include "ChartFixtures.h"

#include "MyGeoImageLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MySwissICAOMapEntry.h"
#include "MyUserDefaults.h"

#include <gtest/gtest.h>

using namespace chart_test;

namespace {

std::shared_ptr<MySwissICAOMapEntry> mounted(const QString& path)
{
    const SettingGuard setting(MyUserDefaultKeySwissICAOPath, path);
    auto entry = MySwissICAOMapEntry::create();
    entry->mount(true);
    return entry;
}

TEST(MySwissICAOMapEntry, AGeoreferencedTiffIsDrawnInTheSwissProjection)
{
    ChartFolder folder;
    const QString tiff = folder.path("ICAO.tif");
    // Swiss metres, 500 m per pixel, with its world file.
    ASSERT_TRUE(makeRaster(tiff, 80, 60, 0, {480000, 500, 0, 300000, 0, -500}, {"TFW=YES"}));
    const auto entry = mounted(tiff);
    EXPECT_EQ(entry->name(), QStringLiteral("Suisse OACI (SwissTopo)"));
    ASSERT_EQ(entry->mountResult(), MyMapMountResultSuccess);
    const auto tree = entry->createGeoLayer();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->projection(), MyGeoProjection::swissProjection());
    const auto image = std::dynamic_pointer_cast<MyGeoImageLayer>(tree->sublayer());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bounds(), QRectF(0, 0, 80, 60));
    // Placed by its world file: GDAL writes the centre of the top-left pixel, (480250, 299750); the layer's
    // bottom-up pixel (0, 0) is that point moved down the image's height, 60 × 500 m.
    EXPECT_EQ(image->convertToWorldPoint(QPointF(0, 0)), QPointF(480250, 269750));
    // A successful mount still names the publisher and the search: the pane is not shown then anyway.
    EXPECT_EQ(entry->moreInfoButtonTitle(), QStringLiteral("www.swisstopo.admin.ch"));
    EXPECT_EQ(entry->searchButtonTitle(), QStringLiteral("Search the Web"));
    EXPECT_EQ(entry->googleSearchURL(),
              QUrl("https://www.google.com/search?q=Carte+numerique+aeronautique+oaci+site:www.swisstopo.admin.ch"));
}

TEST(MySwissICAOMapEntry, AFileThatIsNotAnImageIsCorrupted)
{
    ChartFolder folder;
    const QString path = folder.path("ICAO.tif");
    ASSERT_TRUE(writeFile(path, "This is not an image."));
    MyLogCapture capture;
    const auto entry = mounted(path);
    EXPECT_EQ(entry->mountResult(), MyMapMountResultCorrupted);
    EXPECT_EQ(entry->lastMountStatusMsg(), QStringLiteral("The chart cannot be read."));
    EXPECT_TRUE(capture.contains("-[MySwissICAOMapEntry newLayer] failed to read image data from " + path));
    EXPECT_EQ(entry->moreInfoButtonTitle(), QStringLiteral("www.swisstopo.admin.ch"));
}

// A GeoTIFF keeps its place in tags of its own, which are not read: without a world file or a .grf beside it the
// image would be drawn with its pixels taken for Swiss metres, far from Switzerland. The chart is not drawn at all,
// and the status says why and what to do.
TEST(MySwissICAOMapEntry, AnImageWithoutWorldFileOrGRFIsNotPlacedAnywhere)
{
    ChartFolder folder;
    const QString tiff = folder.path("ICAO.tif");
    // Swiss metres in the GeoTIFF's tags only.
    ASSERT_TRUE(makeRaster(tiff, 80, 60, 21781, {480000, 500, 0, 300000, 0, -500}));
    {
        MyLogCapture capture;
        const auto entry = mounted(tiff);
        EXPECT_EQ(entry->mountResult(), MyMapMountResultNotPlaced);
        EXPECT_FALSE(entry->lastMountOK());
        EXPECT_EQ(entry->lastMountStatusMsg(), MyLocalizedString("map-mount-status-msg-not-placed"));
        EXPECT_EQ(entry->lastMountStatusInfo(), MyLocalizedString("map-mount-info-not-placed"));
        EXPECT_TRUE(entry->lastMountStatusInfo()->contains(QStringLiteral("world file")));
        EXPECT_EQ(entry->preferencesButtonTitle(), QStringLiteral("Open Preferences…"));
        EXPECT_EQ(entry->moreInfoButtonTitle(), QStringLiteral("www.swisstopo.admin.ch"));
        EXPECT_EQ(entry->createGeoLayer(), nullptr) << "nothing to draw";
        EXPECT_TRUE(
            capture.contains("-[MySwissICAOMapEntry newLayer] found no world file or .grf file to place " + tiff));
        EXPECT_FALSE(capture.contains(QStringLiteral("no .tfw or .grf file for")));
    }
    // A .grf beside it is what places it: one that cannot be read leaves the image unreadable, not unplaced.
    ASSERT_TRUE(writeFile(folder.path("ICAO.grf"), "not a property list"));
    EXPECT_EQ(mounted(tiff)->mountResult(), MyMapMountResultCorrupted);
}

TEST(MySwissICAOMapEntry, NotInstalled)
{
    const auto entry = mounted(QString());
    EXPECT_EQ(entry->mountResult(), MyMapMountResultNotInstalled);
    EXPECT_EQ(entry->lastMountStatusInfo(), MyLocalizedString("map-mount-info-swisstopo-not-installed"));
    EXPECT_EQ(entry->preferencesButtonTitle(), QStringLiteral("Open Preferences…"));
}

} // namespace
