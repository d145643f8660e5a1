// What the chart sources do with files they cannot read as charts: ECW files on a GDAL without its ECW plugin,
// rasters whose cells are not colours, and fifos chosen in place of chart files.
#include "ChartFixtures.h"

#include "MyCartabossyMapEntry.h"
#include "MyECWLayer.h"
#include "MyGeoMosaicLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyIGNVFRECWMapEntry.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MySwissICAOMapEntry.h"
#include "MyUserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gdal.h>
#include <functional>
#include <gtest/gtest.h>

using namespace chart_test;

namespace {

bool gdalReadsECW()
{
    GDALAllRegister();
    return GDALGetDriverByName("ECW") != nullptr;
}

// A GeoTIFF that GDAL reads whatever its name, "x.ecw" included.
bool makeChart(const QString& path)
{
    return makeRaster(path, 100, 100, 27572, {500000, 1000, 0, 2400000, 0, -1000});
}

TEST(MyChartSourceFiles, ECWChartsOnAGDALWithoutItsECWPluginSayThatThePluginIsMissing)
{
    if (gdalReadsECW())
        GTEST_SKIP() << "this GDAL has the ECW plugin";
    ChartFolder folder;
    const QString france = folder.path("IGN/France.ecw");
    ASSERT_TRUE(writeFile(france, ecwFileWithoutImage()));
    // GDAL itself takes the file for no format it knows.
    EXPECT_EQ(GDALIdentifyDriver(france.toUtf8().constData(), nullptr), nullptr);

    const QString needsPlugin = QStringLiteral("This chart needs GDAL's ECW plugin.");
    {
        const SettingGuard setting(MyUserDefaultKeyIGNVFRMapFolder, france);
        const auto entry = MyIGNVFRECWMapEntry::create();
        MyLogCapture capture;
        entry->mount(true);
        EXPECT_EQ(entry->mountResult(), MyMapMountResultNeedsECWPlugin);
        EXPECT_FALSE(entry->lastMountOK());
        EXPECT_EQ(entry->lastMountStatusMsg(), needsPlugin);
        EXPECT_EQ(entry->lastMountStatusInfo(), MyLocalizedString("map-mount-info-needs-ecw-plugin"));
        EXPECT_TRUE(entry->lastMountStatusInfo()->contains(QStringLiteral("ECW plugin")));
        // Choosing the chart again after installing the plugin is the way out.
        EXPECT_EQ(entry->preferencesButtonTitle(), QStringLiteral("Open Preferences…"));
        EXPECT_EQ(entry->moreInfoButtonTitle(), std::nullopt);
        EXPECT_TRUE(capture.contains("failed with NCS error 5 (ECW files need GDAL's ECW plugin, which is not installed)"));
    }

    // Cartabossy tiles: the plugin is named when no tile can be read, and unreadable ECW tiles are skipped when
    // others can.
    const QString prj = folder.path("Bossy/Charts.prj");
    ASSERT_TRUE(writeFile(prj, projectionFile));
    ASSERT_TRUE(writeFile(folder.path("Bossy/Charts/a.ecw"), ecwFileWithoutImage()));
    ASSERT_TRUE(writeFile(folder.path("Bossy/Charts/B.ECW"), ecwFileWithoutImage()));
    const SettingGuard setting(MyUserDefaultKeyCartabossyFolder, prj);
    {
        const auto entry = MyCartabossyMapEntry::create();
        entry->mount(true);
        EXPECT_EQ(entry->mountResult(), MyMapMountResultNeedsECWPlugin);
        EXPECT_EQ(entry->lastMountStatusMsg(), needsPlugin);
        EXPECT_EQ(entry->moreInfoButtonTitle(), QStringLiteral("www.cartabossy.com"));
    }
    ASSERT_TRUE(makeChart(folder.path("Bossy/Charts/c.ecw")));
    const auto entry = MyCartabossyMapEntry::create();
    entry->mount(true);
    EXPECT_EQ(entry->mountResult(), MyMapMountResultSuccess);
    EXPECT_EQ(mosaicPaths(entry->createGeoLayer()), QStringList {folder.path("Bossy/Charts/c.ecw")});
}

TEST(MyChartSourceFiles, AFileNamedLikeAnECWChartThatIsNoneIsCorruptedEvenWithoutThePlugin)
{
    ChartFolder folder;
    for (const QByteArray& contents : {QByteArray(64, '\0'), QByteArray(1000, 'x'), ecwFileWithoutImage().left(12)}) {
        const QString france = folder.path("France.ecw");
        ASSERT_TRUE(writeFile(france, contents));
        const SettingGuard setting(MyUserDefaultKeyIGNVFRMapFolder, france);
        const auto entry = MyIGNVFRECWMapEntry::create();
        entry->mount(true);
        EXPECT_EQ(entry->mountResult(), MyMapMountResultCorrupted) << contents.left(12).toHex().toStdString();
    }
}

// A raster of complex numbers is no picture: the source says so rather than that the chart is damaged, and offers the
// preferences to choose another file.
TEST(MyChartSourceFiles, ChartsWhoseCellsAreNotColoursSaySo)
{
    ChartFolder folder;
    const auto makeComplexChart = [](const QString& path) {
        return makeRaster(path, 100, 100, 27572, {500000, 1000, 0, 2400000, 0, -1000}, {}, GDT_CInt16);
    };
    const QString france = folder.path("France.tif");
    ASSERT_TRUE(makeComplexChart(france));
    const QString notColours = QStringLiteral("This chart's cells are not colours.");
    {
        const SettingGuard setting(MyUserDefaultKeyIGNVFRMapFolder, france);
        const auto entry = MyIGNVFRECWMapEntry::create();
        MyLogCapture capture;
        entry->mount(true);
        EXPECT_EQ(entry->mountResult(), MyMapMountResultUnsupportedDataType);
        EXPECT_FALSE(entry->lastMountOK());
        EXPECT_EQ(entry->lastMountStatusMsg(), notColours);
        EXPECT_EQ(entry->lastMountStatusInfo(), MyLocalizedString("map-mount-info-unsupported-data-type"));
        EXPECT_TRUE(entry->lastMountStatusInfo()->contains(QStringLiteral("complex numbers")));
        EXPECT_EQ(entry->preferencesButtonTitle(), QStringLiteral("Open Preferences…"));
        EXPECT_EQ(entry->moreInfoButtonTitle(), std::nullopt);
        EXPECT_TRUE(capture.contains(QStringLiteral("failed with NCS error 8 (The file's cells are complex numbers or "
                                                    "of another type that cannot be shown as colours)")));
    }

    // Cartabossy: said when no tile can be read; such tiles are skipped when others can.
    const QString prj = folder.path("Bossy/Charts.prj");
    ASSERT_TRUE(QDir().mkpath(folder.path("Bossy/Charts")));
    ASSERT_TRUE(writeFile(prj, projectionFile));
    ASSERT_TRUE(makeComplexChart(folder.path("Bossy/Charts/a.ecw")));
    const SettingGuard setting(MyUserDefaultKeyCartabossyFolder, prj);
    {
        const auto entry = MyCartabossyMapEntry::create();
        entry->mount(true);
        EXPECT_EQ(entry->mountResult(), MyMapMountResultUnsupportedDataType);
        EXPECT_EQ(entry->lastMountStatusMsg(), notColours);
    }
    ASSERT_TRUE(makeChart(folder.path("Bossy/Charts/b.ecw")));
    const auto entry = MyCartabossyMapEntry::create();
    entry->mount(true);
    EXPECT_EQ(entry->mountResult(), MyMapMountResultSuccess);
    EXPECT_EQ(mosaicPaths(entry->createGeoLayer()), QStringList {folder.path("Bossy/Charts/b.ecw")});
}

// A fifo blocks whoever opens it for reading until a writer comes: a chart source must not open one, or the mount
// worker is lost and the chart stays loading for good.
TEST(MyChartSourceFiles, AFifoInPlaceOfAChartFileIsRefusedWithoutBlockingTheMount)
{
    struct Case {
        const char* what;
        std::function<std::shared_ptr<MyMapEntry>()> create;
        const char* key;
        const char* mainFile;         // relative to the folder
        std::vector<const char*> fifos;
        std::vector<const char*> charts; // GeoTIFFs GDAL reads
        QByteArray projection;           // written to the main file when not empty
        MyMapMountResult result;
        const char* link = nullptr;      // a link to the first fifo

    };
    const Case cases[] = {
        {"IGN mainland", [] { return MyIGNVFRECWMapEntry::create(); }, "IGNVFRMapFolder", "IGN/France", {"IGN/France"},
         {}, {}, MyMapMountResultCorrupted},
        {"IGN Corsica", [] { return MyIGNVFRECWMapEntry::create(); }, "IGNVFRMapFolder", "IGN/France.tif",
         {"IGN/Corse.ecw"}, {"IGN/France.tif"}, {}, MyMapMountResultSuccess},
        {"Cartabossy projection file", [] { return MyCartabossyMapEntry::create(); }, "CartabossyFolder",
         "Bossy/Charts.prj", {"Bossy/Charts.prj"}, {"Bossy/Charts/a.ecw"}, {}, MyMapMountResultCorrupted},
        // A folder listing leaves fifos out, but not links to them.
        {"Cartabossy tile", [] { return MyCartabossyMapEntry::create(); }, "CartabossyFolder", "Bossy/Charts.prj",
         {"Bossy/pipe"}, {"Bossy/Charts/b.ecw"}, projectionFile, MyMapMountResultSuccess, "Bossy/Charts/a.ecw"},
        {"SwissTopo image", [] { return MySwissICAOMapEntry::create(); }, "SwissICAOPath", "Swiss/ICAO.tif",
         {"Swiss/ICAO.tif"}, {}, {}, MyMapMountResultCorrupted},
        {"SwissTopo world file", [] { return MySwissICAOMapEntry::create(); }, "SwissICAOPath", "Swiss/ICAO.tif",
         {"Swiss/ICAO.tfw"}, {"Swiss/ICAO.tif"}, {}, MyMapMountResultCorrupted},
    };
    EXPECT_EQ(MyUserDefaultKeyIGNVFRMapFolder, QStringLiteral("IGNVFRMapFolder"));
    EXPECT_EQ(MyUserDefaultKeyCartabossyFolder, QStringLiteral("CartabossyFolder"));
    EXPECT_EQ(MyUserDefaultKeySwissICAOPath, QStringLiteral("SwissICAOPath"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartFolder folder;
        QStringList fifos;
        for (const char* chart : c.charts) {
            QDir().mkpath(QFileInfo(folder.path(chart)).path());
            ASSERT_TRUE(makeChart(folder.path(chart)));
        }
        if (!c.projection.isEmpty()) {
            ASSERT_TRUE(writeFile(folder.path(c.mainFile), c.projection));
        }
        for (const char* fifo : c.fifos) {
            QDir().mkpath(QFileInfo(folder.path(fifo)).path());
            ASSERT_TRUE(makeFifo(folder.path(fifo)));
            fifos << folder.path(fifo);
        }
        if (c.link) {
            ASSERT_TRUE(QFile::link(fifos.first(), folder.path(c.link)));
        }
        const SettingGuard setting(QString::fromLatin1(c.key), folder.path(c.mainFile));
        const std::shared_ptr<MyMapEntry> entry = c.create();
        MyLogCapture capture;
        EXPECT_TRUE(mountEnds(entry, fifos)) << "the mount blocked on a fifo";
        const auto product = std::static_pointer_cast<MyMapProductEntry>(entry);
        EXPECT_EQ(product->mountResult(), c.result);
        EXPECT_TRUE(capture.contains(folder.path(c.link ? c.link : c.fifos.front()) + " is not a regular file"));
    }
}

} // namespace
