// The Cartabossy chart source: the projection file, the tiles' folder beside it, the order of the tiles and what
// is left out.
#include "ChartFixtures.h"

#include "MyCartabossyMapEntry.h"
#include "MyCartabossyProjData.h"
#include "MyECWLayer.h"
#include "MyGeoMosaicLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyUserDefaults.h"

#include <gtest/gtest.h>

using namespace chart_test;

namespace {

// Each test gets its own temporary folder and must write its files before calling mount(), which
// points the setting at prj() whether or not that file exists.
class MyCartabossyMapEntryTest : public ::testing::Test {
protected:
    // The projection file "Bossy/Charts.prj" and its tiles in "Bossy/Charts".
    QString prj() const { return folder.path("Bossy/Charts.prj"); }
    QString tile(const QString& name) const { return folder.path("Bossy/Charts/" + name); }

    std::shared_ptr<MyCartabossyMapEntry> mount(MyECWLayerOpener opener = standInOpener())
    {
        // The setting lasts only until this function returns. That is enough because mount(true)
        // has its result ready on return, as the tests read it straight away.
        const SettingGuard setting(MyUserDefaultKeyCartabossyFolder, prj());
        auto entry = MyCartabossyMapEntry::create(std::move(opener));
        entry->mount(true);
        return entry;
    }

    ChartFolder folder;
};

TEST_F(MyCartabossyMapEntryTest, TilesAreMosaickedInCaseInsensitiveOrderWithTheFilesProjection)
{
    ASSERT_TRUE(writeFile(prj(), projectionFile));
    // Plain byte order would put "B.ECW" before "a.ecw"; ignoring case gives a, B, c. The rasters
    // have no coordinate system (epsg 0), so the projection checked below can only come from the
    // projection file.
    for (const char* name : {"B.ECW", "a.ecw", "c.Ecw"})
        ASSERT_FALSE(folder.addECW("Bossy/Charts/" + QString(name), 0).isEmpty());
    ASSERT_TRUE(writeFile(tile("notes.txt"), "read me"));

    const auto entry = mount();
    EXPECT_EQ(entry->name(), QStringLiteral("Cartabossy"));
    ASSERT_EQ(entry->mountResult(), MyMapMountResultSuccess);
    const auto tree = entry->createGeoLayer();
    // The stand-ins "X.ecw.tif" beside the tiles are not tiles either.
    EXPECT_EQ(mosaicPaths(tree), (QStringList {tile("a.ecw.tif"), tile("B.ECW.tif"), tile("c.Ecw.tif")}));
    const auto mosaic = std::static_pointer_cast<MyGeoMosaicLayer>(tree->sublayer());
    for (const auto& sheet : mosaic->sublayerArray()) {
        ASSERT_NE(sheet->projection(), nullptr);
        EXPECT_EQ(sheet->projection()->name(), QStringLiteral("Lambert Cartabossy"));
    }
    // Never "installed": the publisher and the search are offered even now.
    EXPECT_EQ(entry->moreInfoButtonTitle(), QStringLiteral("www.cartabossy.com"));
    EXPECT_EQ(entry->searchButtonTitle(), QStringLiteral("Search the Web"));
    EXPECT_EQ(entry->preferencesButtonTitle(), std::nullopt);
    EXPECT_EQ(entry->googleSearchURL(), QUrl("https://www.google.com/search?q=CDROM+Cartabossy"));
}

TEST_F(MyCartabossyMapEntryTest, TheTilesFolderIsFoundWhateverTheCaseOfItsName)
{
    ASSERT_TRUE(writeFile(prj(), projectionFile));
    folder.addECW("Bossy/CHARTS/a.ecw", 0);
    // The derived name would be "Bossy/Charts"; the path returned carries the spelling found on
    // disk.
    EXPECT_EQ(MyCartabossyMapEntry::ecwFolderPath(prj()), folder.path("Bossy/CHARTS"));
    EXPECT_EQ(mosaicPaths(mount()->createGeoLayer()), QStringList {folder.path("Bossy/CHARTS/a.ecw.tif")});
}

TEST_F(MyCartabossyMapEntryTest, UnreadableTilesAreSkippedAndWithoutAnyTheChartIsCorrupted)
{
    ASSERT_TRUE(writeFile(prj(), projectionFile));
    folder.addECW("Bossy/Charts/a.ecw", 0);
    ASSERT_TRUE(writeFile(tile("b.ecw"), "not a tile")); // no stand-in: it cannot be opened
    {
        // The capture ends with this block, so it holds the messages of the first mount alone.
        MyLogCapture capture;
        const auto entry = mount();
        EXPECT_EQ(entry->mountResult(), MyMapMountResultSuccess);
        EXPECT_EQ(mosaicPaths(entry->createGeoLayer()), QStringList {tile("a.ecw.tif")});
        EXPECT_TRUE(capture.contains("-[MyCartabossyMapEntry newLayer] failed to read ECW data from " + tile("b.ecw")));
    }
    QFile::remove(tile("a.ecw"));
    EXPECT_EQ(mount()->mountResult(), MyMapMountResultCorrupted);
}

TEST_F(MyCartabossyMapEntryTest, ProjectionFilesThatCannotBeUsedAreCorrupted)
{
    // A readable tile is in place, so each failure below comes from the projection file alone.
    folder.addECW("Bossy/Charts/a.ecw", 0);
    struct Case {
        QByteArray contents;
        const char* log;
    };
    QByteArray lfOnly = projectionFile;
    lfOnly.replace("\r\n", "\n");
    QByteArray oversized = projectionFile;
    // Blanks after the last record would not change what the file says. Adding the maximum size on
    // top of the good contents puts it over the limit, so its size is the one reason to refuse it.
    oversized += QByteArray(MyCartabossyProjData::maximumDataSize, ' ');
    // The oversized file fails while being read, before its records are looked at. The empty one
    // is read but yields no projection name, so its message ends right after the word
    // "projection".
    const Case cases[] = {
        {lfOnly, "geoProjection] unexpected projection"},
        {QByteArray(projectionFile).replace("WGE", "NTF"), "geoProjection] unexpected datum NTF"},
        {oversized, "-[MyCartabossyMapEntry newLayer] failed to read data from "},
        {QByteArray(), "geoProjection] unexpected projection "},
    };
    for (const Case& c : cases) {
        // Replaces the file of the previous round completely, so the empty contents do not inherit
        // the oversized ones.
        ASSERT_TRUE(writeFile(prj(), c.contents));
        MyLogCapture capture;
        const auto entry = mount();
        EXPECT_EQ(entry->mountResult(), MyMapMountResultCorrupted) << c.log;
        EXPECT_TRUE(capture.contains(c.log)) << c.log;
        EXPECT_EQ(entry->lastMountStatusInfo(), MyLocalizedString("map-mount-info-corrupted"));
    }
}

TEST_F(MyCartabossyMapEntryTest, AProjectionFileWithoutItsFolderIsCorrupted)
{
    // No tile is added, so the folder "Bossy/Charts" is never created. The projection file itself
    // is good.
    ASSERT_TRUE(writeFile(prj(), projectionFile));
    EXPECT_EQ(mount()->mountResult(), MyMapMountResultCorrupted);
}

TEST_F(MyCartabossyMapEntryTest, AMovedProjectionFileOffersEveryButton)
{
    // Nothing has been written: the setting names a projection file that is not there. This counts
    // as moved, while a file that is present but unusable counts as corrupted.
    const auto entry = mount();
    EXPECT_EQ(entry->mountResult(), MyMapMountResultMoved);
    EXPECT_EQ(entry->lastMountStatusInfo(), MyLocalizedString("map-mount-info-bossy-moved"));
    EXPECT_EQ(entry->preferencesButtonTitle(), QStringLiteral("Open Preferences…"));
    EXPECT_EQ(entry->moreInfoButtonTitle(), QStringLiteral("www.cartabossy.com"));
    EXPECT_EQ(entry->searchButtonTitle(), QStringLiteral("Search the Web"));
}

TEST(MyCartabossyMapEntry, FileNames)
{
    for (const auto& [path, expected] : std::vector<std::pair<QString, bool>> {
             {"a.ecw", true}, {".ecw", true}, {"x.ECW", true}, {"/d/t.Ecw", true}, {"ecw", false},
             {"x.ecw.tif", false}, {"x.ecw2", false}, {"", false}})
        EXPECT_EQ(MyCartabossyMapEntry::hasEcwSuffix(path), expected) << path.toStdString();
    // With no such folder on disk to supply a spelling, the result is the path without its last
    // extension. A dot in a parent folder ("b.c") or at the start of the file name (".prj") does
    // not begin an extension, and "a.b.prj" loses only ".prj".
    EXPECT_EQ(MyCartabossyMapEntry::ecwFolderPath("/none/b.c/Charts.prj"), QStringLiteral("/none/b.c/Charts"));
    EXPECT_EQ(MyCartabossyMapEntry::ecwFolderPath("/none/b.c/Charts"), QStringLiteral("/none/b.c/Charts"));
    EXPECT_EQ(MyCartabossyMapEntry::ecwFolderPath("/none/.prj"), QStringLiteral("/none/.prj"));
    EXPECT_EQ(MyCartabossyMapEntry::ecwFolderPath("/none/a.b.prj"), QStringLiteral("/none/a.b"));
}

} // namespace
