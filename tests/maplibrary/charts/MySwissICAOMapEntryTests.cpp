// The SwissTopo chart source: a georeferenced TIFF in the Swiss projection.
#include "ChartFixtures.h"

#include "MyGeoImageLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MySwissICAOMapEntry.h"
#include "MyUserDefaults.h"

#include <QtMath>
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

// Swiss charts are published in the newer Swiss grid, the same projection with 2,000,000 m added to the eastings and
// 1,000,000 m to the northings: such a world file places the chart where the older grid's would. A world file that
// places the image nowhere near Switzerland (another grid, the image's own pixels) leaves it unplaced, as a missing
// one does.
TEST(MySwissICAOMapEntry, AWorldFileIsReadInEitherSwissGridAndPlacesTheChartInSwitzerland)
{
    const struct {
        const char* name;
        std::vector<double> geoTransform; // of the top-left corner, as GDAL writes it into the world file
        bool placed;
    } cases[] = {
        {"older grid", {580000, 500, 0, 220000, 0, -500}, true},
        {"newer grid", {2580000, 500, 0, 1220000, 0, -500}, true},
        {"Lambert 93", {700000, 500, 0, 6600000, 0, -500}, false},
        {"UTM 32", {400000, 500, 0, 5200000, 0, -500}, false},
        {"pixels", {0, 1, 0, 0, 0, -1}, false},
        {"newer grid, 600 km west", {2000000, 500, 0, 1200000, 0, -500}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartFolder folder;
        const QString tiff = folder.path("ICAO.tif");
        ASSERT_TRUE(makeRaster(tiff, 80, 60, 0, c.geoTransform, {"TFW=YES"}));
        MyLogCapture capture;
        const auto entry = mounted(tiff);
        if (!c.placed) {
            EXPECT_EQ(entry->mountResult(), MyMapMountResultNotPlaced);
            EXPECT_EQ(entry->lastMountStatusMsg(), MyLocalizedString("map-mount-status-msg-not-placed"));
            EXPECT_EQ(entry->createGeoLayer(), nullptr);
            EXPECT_TRUE(capture.contains("-[MySwissICAOMapEntry newLayer] found no place in Switzerland for " + tiff));
            continue;
        }
        ASSERT_EQ(entry->mountResult(), MyMapMountResultSuccess);
        const auto tree = entry->createGeoLayer();
        ASSERT_NE(tree, nullptr);
        const auto image = std::dynamic_pointer_cast<MyGeoImageLayer>(tree->sublayer());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->convertToWorldPoint(QPointF(0, 0)), QPointF(580250, 189750));
        // The origin of both grids, near Bern, where the projection's parallel meets its meridian, is at pixel
        // (39.5, 20.5) counted from the bottom.
        double latitude = 0, longitude = 0;
        ASSERT_TRUE(image->convertPointToLatitudeLongitude(QPointF(39.5, 20.5), latitude, longitude));
        EXPECT_NEAR(qRadiansToDegrees(latitude), 46.9524, 0.0005);
        EXPECT_NEAR(qRadiansToDegrees(longitude), 7.4396, 0.0005);
    }
}

TEST(MySwissICAOMapEntry, NotInstalled)
{
    const auto entry = mounted(QString());
    EXPECT_EQ(entry->mountResult(), MyMapMountResultNotInstalled);
    EXPECT_EQ(entry->lastMountStatusInfo(), MyLocalizedString("map-mount-info-swisstopo-not-installed"));
    EXPECT_EQ(entry->preferencesButtonTitle(), QStringLiteral("Open Preferences…"));
}

} // namespace
