// The IGN chart source: its file and Corsica companion, the layer tree and the status of each outcome.
#include "ChartFixtures.h"

#include "MyECWLayer.h"
#include "MyGeoMosaicLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyIGNVFRECWMapEntry.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyUserDefaults.h"

#include <gtest/gtest.h>

using namespace chart_test;

namespace {

// Mounts the IGN entry on chart files written into a folder, then checks the mount's result, its
// layer tree, its texts and its log. Most tests go through this helper, which names the file in
// the settings, creates the entry, mounts it and returns it with the outcome ready to read. The
// setting guard ends with the helper, so a test that needs the path in the settings afterwards has
// to set it again. With the default opener, layers report the ECW path plus ".tif"; passing {}
// makes the entry read the file for real.
std::shared_ptr<MyIGNVFRECWMapEntry> mounted(const QString& francePath, MyECWLayerOpener opener = standInOpener())
{
    const SettingGuard setting(MyUserDefaultKeyIGNVFRMapFolder, francePath);
    auto entry = MyIGNVFRECWMapEntry::create(std::move(opener));
    entry->mount(true);
    return entry;
}

TEST(MyIGNVFRECWMapEntry, MainlandAndCorsicaFoundWhateverTheCaseOfItsName)
{
    ChartFolder folder;
    const QString france = folder.addECW("IGN/France.ecw");
    // The next test's log shows that the name looked for is Corse.ecw, so CORSE.ECW is found only
    // by ignoring case, and the path returned keeps the spelling on disk.
    const QString corsica = folder.addECW("IGN/CORSE.ECW", 27572, 1000000, 1700000);
    ASSERT_FALSE(france.isEmpty());
    ASSERT_FALSE(corsica.isEmpty());
    EXPECT_EQ(MyIGNVFRECWMapEntry::corsePath(france), corsica);

    const auto entry = mounted(france);
    EXPECT_EQ(entry->name(), QStringLiteral("France OACI (IGN)"));
    EXPECT_EQ(entry->mountResult(), MyMapMountResultSuccess);
    EXPECT_TRUE(entry->lastMountOK());
    // The guard in mounted() is gone by now, but the first call after a mount hands over the tree
    // which that mount built, so the settings are not needed here.
    const auto tree = entry->createGeoLayer();
    EXPECT_EQ(mosaicPaths(tree), (QStringList {france + ".tif", corsica + ".tif"}));
    // The projection comes from the mainland file's header.
    ASSERT_NE(tree->projection(), nullptr);
    EXPECT_EQ(tree->projection()->name(), QStringLiteral("Lambert II Etendue"));
}

TEST(MyIGNVFRECWMapEntry, WithoutCorsicaTheMainlandAloneIsShown)
{
    ChartFolder folder;
    const QString france = folder.addECW("France.ecw");
    // The capture must exist before mounted() runs, because the line it is asked for is logged
    // during the mount.
    MyLogCapture capture;
    const auto entry = mounted(france);
    EXPECT_EQ(entry->mountResult(), MyMapMountResultSuccess);
    // A missing Corsica is only logged: the mount still succeeds, with one path in the mosaic
    // instead of two.
    EXPECT_EQ(mosaicPaths(entry->createGeoLayer()), QStringList {france + ".tif"});
    EXPECT_TRUE(capture.contains("-[MyIGNVFRECWMapEntry newLayer] did not find " + folder.path("Corse.ecw")));
}

TEST(MyIGNVFRECWMapEntry, CorsicaWithAnUnreadableMainlandIsCorrupted)
{
    ChartFolder folder;
    const QString france = folder.path("France.ecw");
    ASSERT_TRUE(writeFile(france, "not a chart"));
    ASSERT_TRUE(writeFile(france + ".tif", "not a chart either"));
    // Corsica is readable here, so the Corrupted result shows that the companion cannot stand in
    // for the mainland.
    folder.addECW("Corse.ecw");
    MyLogCapture capture;
    const auto entry = mounted(france);
    EXPECT_EQ(entry->mountResult(), MyMapMountResultCorrupted);
    EXPECT_TRUE(capture.contains("-[MyIGNVFRECWMapEntry newLayer] failed to read ECW data from " + france));
    EXPECT_EQ(entry->lastMountStatusMsg(), QStringLiteral("The chart cannot be read."));
    EXPECT_EQ(entry->lastMountStatusInfo(), MyLocalizedString("map-mount-info-corrupted"));
}

TEST(MyIGNVFRECWMapEntry, RealECWReadingOfAFileThatIsNoChartIsCorrupted)
{
    ChartFolder folder;
    const QString france = folder.path("France.ecw");
    ASSERT_TRUE(writeFile(france, QByteArray(1000, 'x')));
    EXPECT_EQ(mounted(france, {})->mountResult(), MyMapMountResultCorrupted);
}

TEST(MyIGNVFRECWMapEntry, AFileWithoutAKnownProjectionIsIncompatible)
{
    ChartFolder folder;
    // Projection code 0 leaves the chart readable but without a known projection, hence
    // Incompatible rather than Corrupted.
    const QString france = folder.addECW("France.ecw", 0);
    const auto entry = mounted(france);
    EXPECT_EQ(entry->mountResult(), MyMapMountResultIncompatible);
    EXPECT_EQ(entry->lastMountStatusInfo(),
              QStringLiteral("The projection of this IGN chart is not one that Ventrel knows. Check that the file is "
                             "the IGN aeronautical chart of France."));
    // A tree is still built on demand, from the file the settings name.
    const SettingGuard setting(MyUserDefaultKeyIGNVFRMapFolder, france);
    const auto tree = entry->createGeoLayer();
    // An incompatible chart gives a tree whose projection is null, so code using such a tree has
    // to check the projection as well as the tree.
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->projection(), nullptr);
}

// The chart file is any raster GDAL reads, placed by its own header: Lambert II étendu and Lambert 93 are charts of
// France; a GeoTIFF in any other system, WGS 84 among them, is refused.
TEST(MyIGNVFRECWMapEntry, AGeoTIFFIsAChartOnlyInTheLambertProjectionsOfFrance)
{
    const struct {
        int epsg;
        // In GDAL's order: left edge, pixel width, rotation, top edge, rotation, negative pixel
        // height. The first case covers 100 × 1000 m each way, from 500000 to 600000 east and from
        // 2400000 down to 2300000 north.
        std::vector<double> geoTransform;
        MyMapMountResult result;
    } cases[] = {
        {27572, {500000, 1000, 0, 2400000, 0, -1000}, MyMapMountResultSuccess},
        {2154, {700000, 1000, 0, 6700000, 0, -1000}, MyMapMountResultSuccess},
        {4326, {2, 0.01, 0, 49, 0, -0.01}, MyMapMountResultIncompatible},
        {3857, {200000, 1000, 0, 6200000, 0, -1000}, MyMapMountResultIncompatible},
    };
    // The refused cases lie in France too (the WGS 84 one starts at 2° E, 49° N), so it is the
    // projection that decides, not the place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.epsg);
        ChartFolder folder;
        const QString france = folder.path("France.tif");
        ASSERT_TRUE(makeRaster(france, 100, 100, c.epsg, c.geoTransform));
        EXPECT_EQ(mounted(france, {})->mountResult(), c.result);
    }
}

TEST(MyIGNVFRECWMapEntry, OnlyTheUninstalledProductOffersThePublisherAndTheSearch)
{
    const QString preferences = QStringLiteral("Open Preferences…");
    {
        // An empty path means not installed, while a path where nothing exists, as in the next
        // block, means moved. Both offer the preferences, but only the first offers the two web
        // buttons.
        const auto entry = mounted(QString());
        EXPECT_EQ(entry->mountResult(), MyMapMountResultNotInstalled);
        EXPECT_EQ(entry->lastMountStatusMsg(), QStringLiteral("This chart is not installed."));
        EXPECT_EQ(entry->preferencesButtonTitle(), preferences);
        EXPECT_EQ(entry->moreInfoButtonTitle(), QStringLiteral("www.ign.fr"));
        EXPECT_EQ(entry->searchButtonTitle(), QStringLiteral("Search the Web"));
    }
    {
        ChartFolder folder;
        const auto entry = mounted(folder.path("deleted.ecw"));
        EXPECT_EQ(entry->mountResult(), MyMapMountResultMoved);
        EXPECT_EQ(entry->lastMountStatusMsg(), QStringLiteral("The chart file cannot be found."));
        EXPECT_EQ(entry->lastMountStatusInfo(), MyLocalizedString("map-mount-info-ign-moved"));
        EXPECT_EQ(entry->preferencesButtonTitle(), preferences);
        EXPECT_EQ(entry->moreInfoButtonTitle(), std::nullopt);
        EXPECT_EQ(entry->searchButtonTitle(), std::nullopt);
    }
    // The two addresses are available from an entry that has never been mounted.
    const auto entry = MyIGNVFRECWMapEntry::create();
    EXPECT_EQ(entry->vendorURL(), QUrl("https://www.ign.fr/"));
    EXPECT_EQ(entry->googleSearchURL(), QUrl("https://www.google.com/search?q=IGN+CDROM+OACI+France"));
}

TEST(MyIGNVFRECWMapEntry, ChoosingAnotherFileRemountsTheEntry)
{
    ChartFolder folder;
    const QString flat = folder.addECW("flat/France.ecw", 0);
    const QString placed = folder.addECW("placed/France.ecw");
    // Created here rather than by mounted(), because the same entry has to go through both mounts.
    auto entry = MyIGNVFRECWMapEntry::create(standInOpener());
    {
        const SettingGuard setting(MyUserDefaultKeyIGNVFRMapFolder, flat);
        entry->mount(true);
        EXPECT_EQ(entry->mountResult(), MyMapMountResultIncompatible);
    }
    const SettingGuard setting(MyUserDefaultKeyIGNVFRMapFolder, placed);
    // The new path is already in the settings at this point. Unmounting drops the Incompatible
    // result and the tree of the first mount, so what is checked below can only come from the
    // second file.
    entry->unmount();
    entry->mount(true);
    EXPECT_EQ(entry->mountResult(), MyMapMountResultSuccess);
    EXPECT_EQ(mosaicPaths(entry->createGeoLayer()), QStringList {placed + ".tif"});
}

} // namespace
