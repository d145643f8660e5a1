// The scan of the user's map folder: which files and folders become chart sources, their names and order, what is
// left out (and said), links and depth, and the result of each mount.
#include "MyCustomMapEntry.h"
#include "MyGeoImageLayer.h"
#include "MyGeoMosaicLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyImageLayerInfo.h"
#include "MyLog.h"
#include "MyMapDatabase.h"
#include "MyMapFolder.h"
#include "MyMosaicLayerInfo.h"
#include "MyRasterPlusLayerInfo.h"
#include "TestSupport.h"
#include "UserMapFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace usermaps_test;

namespace {

// The synchronous mount(true) has finished the scan by the time it returns, so callers can read
// the entries at once. A path that cannot be scanned still gives a folder object, never null; the
// tests look at lastMountOK() and the entries to tell the difference.
std::shared_ptr<MyMapFolder> scannedFolder(const QString& path)
{
    auto folder = MyMapFolder::create();
    folder->setPath(path);
    folder->mount(true);
    return folder;
}

// The names carry their indentation, two spaces for each folder level, so comparing this list
// checks the order and the nesting in one go.
QStringList names(const MyMapFolder& folder)
{
    QStringList result;
    for (const auto& entry : folder.mapEntryArray())
        result << entry->name();
    return result;
}

// The match is exact and includes the leading spaces, so C two folders down is found as "    C"
// only. Callers dereference the result directly, which is why names() is checked first: a wrong
// name would give null here.
std::shared_ptr<MyCustomMapEntry> entryNamed(const MyMapFolder& folder, const QString& name)
{
    for (const auto& entry : folder.mapEntryArray()) {
        if (entry->name() == name)
            return entry;
    }
    return nullptr;
}

// QFile::link() does not ask whether the target exists, and one case below uses this to make a
// dangling link. The folder that is to hold the link must exist already.
bool makeLink(const QString& target, const QString& link)
{
    return QFile::link(target, link);
}

TEST(MyMapFolder, FoldersBecomeMosaicsFollowedByTheirChartsIndented)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addChart("A.tif"));
    ASSERT_TRUE(charts.addChart("Alps/B.tif"));
    ASSERT_TRUE(charts.addChart("Alps/Valais/C.tif"));
    const auto folder = scannedFolder(charts.root());

    EXPECT_EQ(folder->mountState(), MyMountStateMounted);
    EXPECT_TRUE(folder->lastMountOK());
    // Depth first: each folder is followed at once by its own contents, one level further in.
    // Charts and folders are sorted together, so "B" comes before "Valais" by name and not because
    // it is a file.
    EXPECT_EQ(names(*folder), (QStringList {"A", "Alps", "  B", "  Valais", "    C"}));

    // A chart is an image layer under the scale layer.
    const auto a = entryNamed(*folder, "A")->createGeoLayer();
    ASSERT_NE(a, nullptr);
    const auto* image = dynamic_cast<MyGeoImageLayer*>(a->sublayer().get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->path(), charts.path("A.tif"));
    // The rectangle is the pixel size that addChart() gives its TIFFs, 100 × 50.
    EXPECT_EQ(image->bounds(), QRectF(0, 0, 100, 50));

    // Valais draws C alone, as a one-sheet mosaic; Alps draws B and the Valais mosaic.
    const auto valais = entryNamed(*folder, "  Valais")->createGeoLayer();
    ASSERT_NE(valais, nullptr);
    const auto* mosaic = dynamic_cast<MyGeoMosaicLayer*>(valais->sublayer().get());
    ASSERT_NE(mosaic, nullptr);
    // An assertion that stops the test, because the next line indexes the array.
    ASSERT_EQ(mosaic->sublayerArray().size(), 1u);
    const auto* sheet = dynamic_cast<MyGeoImageLayer*>(mosaic->sublayerArray()[0].get());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->path(), charts.path("Alps/Valais/C.tif"));

    const auto alps = entryNamed(*folder, "Alps")->createGeoLayer();
    ASSERT_NE(alps, nullptr);
    const auto* alpsMosaic = dynamic_cast<MyGeoMosaicLayer*>(alps->sublayer().get());
    ASSERT_NE(alpsMosaic, nullptr);
    ASSERT_EQ(alpsMosaic->sublayerArray().size(), 2u);
    // The sheets keep the order of the entry list: B's image first, then the nested mosaic of
    // Valais.
    EXPECT_NE(dynamic_cast<MyGeoImageLayer*>(alpsMosaic->sublayerArray()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<MyGeoMosaicLayer*>(alpsMosaic->sublayerArray()[1].get()), nullptr);

    // Each entry is a chart source of its own, not mounted yet.
    for (const auto& entry : folder->mapEntryArray()) {
        EXPECT_EQ(entry->mountState(), MyMountStateUnmounted);
        EXPECT_TRUE(entry->lastMountOK());
    }
}

TEST(MyMapFolder, NamesSortCaseSensitivelyAndLoseOnlyTheirLastExtension)
{
    ChartTree charts;
    // addChart() writes GeoTIFF bytes whatever the extension says, so this loop gives Beta.png its
    // .grf and the write below replaces the image with a real PNG. Its 100 × 50 size keeps to the
    // width for which the .grf was made.
    for (const char* name : {"alpha.tif", "Zeta.tif", "Beta.png", "a.b.tif", "My.Charts/C.tif"})
        ASSERT_TRUE(charts.addChart(name)) << name;
    // A PNG is read by the platform too.
    ASSERT_TRUE(writeFile(charts.path("Beta.png"), pngTile(100, 50, Qt::green)));
    const auto folder = scannedFolder(charts.root());
    // Capitals sort before small letters, so Zeta precedes alpha, and "a.b" precedes "alpha"
    // because a full stop sorts before "l". The folder My.Charts loses ".Charts" just as a file
    // loses its extension.
    EXPECT_EQ(names(*folder), (QStringList {"Beta", "My", "  C", "Zeta", "a.b", "alpha"}));
}

// Each case puts one thing the scan cannot use beside a good chart. The scan has to drop that item
// alone, keep Good and still count as a successful mount.
TEST(MyMapFolder, UndescribableFilesAreLeftOutWithTheirDiagnostic)
{
    struct Case {
        const char* name;
        // Returns whether the files could be written, so that a failure to set up the case is not
        // mistaken for a result of the scan.
        std::function<bool(ChartTree&)> make;
        QString message; // relative paths inside are made absolute; empty: left out without a word
    };
    const std::vector<Case> cases {
        {"tiff without .grf", [](ChartTree& t) { return makeTiff(t.path("NoGrf.tif"), 10, 10, Qt::red); },
         "-[MyMapFolder newImageLayerInfoAtPath:] no .grf for @NoGrf.tif"},
        {"unreadable .grf",
         [](ChartTree& t) { return t.addChart("Bad.tif") && writeFile(t.path("Bad.grf"), "not a property list"); },
         "-[MyMapFolder newImageLayerInfoAtPath:] failed to parse @Bad.grf"},
        {".grf with one tie point",
         [](ChartTree& t) {
             // addChart() has already written a One.grf with two tie points; the second write
             // replaces it with a single one.
             return t.addChart("One.tif") && writeFile(t.path("One.grf"), grf(tiePoint(0, 0, 0.8, 0.03)));
         },
         "-[MyMapFolder newImageLayerInfoAtPath:] failed to parse @One.grf"},
        {".grf that is a folder",
         [](ChartTree& t) {
             // makeTiff() and not addChart(), which would write Odd.grf as a file and leave no
             // room for a folder of that name.
             return makeTiff(t.path("Odd.tif"), 10, 10, Qt::red) && QDir().mkpath(t.path("Odd.grf"));
         },
         "-[MyMapFolder newImageLayerInfoAtPath:] failed to parse @Odd.grf"},
        {"image that does not decode",
         [](ChartTree& t) {
             // The .grf is a good one, which leaves the image as the only reason to refuse the
             // chart.
             return writeFile(t.path("Junk.tif"), "II*\0garbage") && writeFile(t.path("Junk.grf"), grfAt(10, 0.8, 0));
         },
         "-[MyMapFolder newImageLayerInfoAtPath:] failed to get size from image @Junk.tif"},
        {"tiled raster without index",
         [](ChartTree& t) {
             // Image and .grf are both there; the missing index alone makes the chart unusable.
             return writeFile(t.path("Tiles.bit"), pngTile(50, 50, Qt::red))
                 && writeFile(t.path("Tiles.grf"), grfAt(50, 0.8, 0));
         },
         "-[MyMapFolder newImageLayerInfoAtPath:] no .tib or .rpl for @Tiles.bit"},
        {"damaged TIB index",
         [](ChartTree& t) {
             // The valid index written by addTiledChart() is overwritten with a property list that
             // breaks off.
             return t.addTiledChart("Tiles.bit", Qt::red, Qt::blue, "Tiles.tib", "Tiles.grf")
                 && writeFile(t.path("Tiles.tib"), "<plist><dict>");
         },
         "-[MyMapFolder newImageLayerInfoAtPath:] failed to parse @Tiles.tib"},
        {"TIB index of tiles without size",
         [](ChartTree& t) {
             // Two tiles need three offsets, two starts and the end, and three are given, so the
             // count agrees and the zero tile size is what makes the index unusable.
             return t.addTiledChart("Tiles.bit", Qt::red, Qt::blue, "Tiles.tib", "Tiles.grf")
                 && writeFile(t.path("Tiles.tib"), tib("{100, 50}", "{0, 0}", "{2, 1}", {0, 10, 20}));
         },
         "-[MyMapFolder newImageLayerInfoAtPath:] failed to parse @Tiles.tib"},
        {"RPL index too short",
         [](ChartTree& t) {
             // One tile gives 1148 + 22 = 1170 bytes; cut to 1000, the file ends before the tile
             // count at 1130. The valid Tiles.tib stays beside it, so the case also shows that an
             // .rpl is preferred and that the scan does not fall back on the .tib when it fails.
             return t.addTiledChart("Tiles.bit", Qt::red, Qt::blue, "Tiles.tib", "Tiles.grf")
                 && writeFile(t.path("Tiles.rpl"), rpl(200, 200, {0}).left(1000));
         },
         "-[MyMapFolder newImageLayerInfoAtPath:] failed to parse @Tiles.rpl"},
        {"link to nothing",
         [](ChartTree& t) { return makeLink(t.path("Gone.tif"), t.path("Dangling.tif")); },
         "-[MyMapFolder newLayerInfoAtPath:] fileExistsAtPath:isDirectory: return NO for @Dangling.tif"},
        {"fifo named like an image",
         [](ChartTree& t) {
             // Opening a fifo for reading normally blocks until a writer appears, so the scan has
             // to recognise it by its file type; otherwise this test would hang instead of
             // failing.
             return mkfifo(QFile::encodeName(t.path("Pipe.tif")).constData(), 0600) == 0
                 && writeFile(t.path("Pipe.grf"), grfAt(10, 0.8, 0));
         },
         "-[MyMapFolder newImageLayerInfoAtPath:] @Pipe.tif is not a regular file"},
        {"other kinds of file", [](ChartTree& t) { return writeFile(t.path("notes.txt"), "hello"); }, {}},
        {"folder without charts",
         [](ChartTree& t) { return writeFile(t.path("Empty/readme.txt"), "x") && QDir().mkpath(t.path("Void")); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartTree charts;
        // This chart proves that the scan carries on past the bad item, and a fresh tree for each
        // case keeps the cases apart.
        ASSERT_TRUE(charts.addChart("Good.tif"));
        ASSERT_TRUE(c.make(charts));
        MyLogCapture log;
        const auto folder = scannedFolder(charts.root());
        EXPECT_EQ(names(*folder), QStringList {"Good"});
        EXPECT_TRUE(folder->lastMountOK());
        if (!c.message.isEmpty()) {
            QString message = c.message;
            // Each @ becomes the root and a slash, so "@Bad.grf" turns into the full path of
            // Bad.grf. The temporary root differs from case to case, so the table cannot hold it.
            message.replace(u'@', charts.root() + u'/');
            EXPECT_TRUE(log.contains(message)) << log.messages().join(u'\n').toStdString();
        } else {
            // Silence means that no captured message mentions the class at all, not just that a
            // particular one is absent.
            EXPECT_EQ(log.count("MyMapFolder"), 0) << log.messages().join(u'\n').toStdString();
        }
    }
}

TEST(MyMapFolder, FoldersThatCannotBeListedGiveNothingWithTheirDiagnostic)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addChart("A.tif"));
    {
        // The chosen "folder" is a file: it exists, but holds no charts.
        MyLogCapture log;
        const auto folder = scannedFolder(charts.path("A.tif"));
        EXPECT_TRUE(folder->mapEntryArray().empty());
        EXPECT_TRUE(log.contains("-[MyMapFolder newMosaicLayerInfoAtPath:] failed to read content of directory "
                                 + charts.path("A.tif")));
    }
    // Permission bits do not stop the superuser, so the chmod below would hide nothing. The skip
    // comes after the first half, which has been checked by then.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every folder";
    ASSERT_TRUE(charts.addChart("Locked/Hidden.tif"));
    const QByteArray locked = QFile::encodeName(charts.path("Locked"));
    ASSERT_EQ(chmod(locked.constData(), 0), 0);
    MyLogCapture log;
    const auto folder = scannedFolder(charts.root());
    // Restored straight after the scan, before the result is examined, because the temporary tree
    // cannot be removed while the files in Locked are out of reach.
    chmod(locked.constData(), 0700);
    // The locked folder gets no entry of its own either, and the chart beside it is kept.
    EXPECT_EQ(names(*folder), QStringList {"A"});
    EXPECT_TRUE(log.contains("-[MyMapFolder newMosaicLayerInfoAtPath:] failed to read content of directory "
                             + charts.path("Locked")));
}

// The names differ from their companions in the base name as well as in the extension, so both
// parts have to be compared without case. The entries still show the image's own spelling.
TEST(MyMapFolder, CompanionFilesAreFoundWithoutRegardToCase)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addChart("CHART.TIF", Qt::red, 0.8, 0.03, "chart.Grf"));
    ASSERT_TRUE(charts.addTiledChart("Tiles.BIT", Qt::red, Qt::blue, "tiles.TIB", "TILES.GRF"));
    const auto folder = scannedFolder(charts.root());
    ASSERT_EQ(names(*folder), (QStringList {"CHART", "Tiles"}));
    // The type of the layer info tells how the chart will be read: a plain image for the TIFF, an
    // indexed raster for the BIT file. A missed .tib would have left the second entry out
    // altogether.
    EXPECT_NE(std::dynamic_pointer_cast<const MyImageLayerInfo>(folder->mapEntryArray()[0]->layerInfo()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<const MyRasterPlusLayerInfo>(folder->mapEntryArray()[1]->layerInfo()), nullptr);
}

// Folders count once however they are reached, while chart files count once for each name. Without
// the first rule the link Back would send the scan round in a circle.
TEST(MyMapFolder, LinksThatLeadBackToAScannedFolderAreLeftOut)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addChart("A.tif"));
    ASSERT_TRUE(charts.addChart("Alps/B.tif"));
    ASSERT_TRUE(makeLink(charts.root(), charts.path("Alps/Back")));  // a loop
    ASSERT_TRUE(makeLink(charts.path("Alps"), charts.path("Mirror"))); // the same folder twice
    ASSERT_TRUE(makeLink(charts.path("A.tif"), charts.path("Copy.tif"))); // a chart twice is two charts
    ASSERT_TRUE(makeLink(charts.path("A.grf"), charts.path("Copy.grf")));
    MyLogCapture log;
    const auto folder = scannedFolder(charts.root());
    // Alps sorts before Mirror and is reached first under its real name, so the link is the one
    // left out. Copy stays, though it leads to the same image as A.
    EXPECT_EQ(names(*folder), (QStringList {"A", "Alps", "  B", "Copy"}));
    EXPECT_TRUE(log.contains("left out " + charts.path("Alps/Back") + ": its folder"));
    EXPECT_TRUE(log.contains("left out " + charts.path("Mirror") + ": its folder"));
}

// Builds a chain one folder deeper than allowed, with a chart in the last permitted folder and
// another one below it. Names and counts derive from maximumFolderDepth, so the test follows a
// change of the limit.
TEST(MyMapFolder, FoldersNestedTooDeeplyAreLeftOut)
{
    ChartTree charts;
    QString deepest;
    for (int level = 1; level <= MyMapFolder::maximumFolderDepth + 1; ++level)
        deepest += QStringLiteral("L%1/").arg(level);
    // Takes the first maximumFolderDepth parts of the chain. With a limit of 3, "L1/L2/L3/L4/"
    // gives "L1/L2/L3", and the slash is put back for the file name.
    const QString lastKept = deepest.section(u'/', 0, MyMapFolder::maximumFolderDepth - 1) + u'/';
    ASSERT_TRUE(charts.addChart(lastKept + "Kept.tif"));
    ASSERT_TRUE(charts.addChart(deepest + "Lost.tif"));
    MyLogCapture log;
    const auto folder = scannedFolder(charts.root());
    const QStringList found = names(*folder);
    // One entry for each permitted folder and one for Kept; neither the folder that is too deep
    // nor its chart adds another.
    ASSERT_EQ(found.size(), MyMapFolder::maximumFolderDepth + 1);
    EXPECT_EQ(found.front(), "L1");
    // The outermost folder is not indented, so the one at level n has 2 × (n − 1) spaces: 4 for
    // level 3. Kept lies inside it and gets two more.
    const QString indent(2 * (MyMapFolder::maximumFolderDepth - 1), u' ');
    EXPECT_EQ(found[found.size() - 2], indent + QStringLiteral("L%1").arg(MyMapFolder::maximumFolderDepth));
    EXPECT_EQ(found.back(), indent + "  Kept");
    // The message names the folder without the slash that ends the chain, hence chopped(1).
    EXPECT_TRUE(log.contains(QStringLiteral("left out %1: more than %2 folders deep")
                                 .arg(charts.path(deepest.chopped(1)))
                                 .arg(MyMapFolder::maximumFolderDepth)));
}

TEST(MyMapFolder, EachScanSaysWhetherTheFolderExistsAndReplacesTheEntries)
{
    ChartTree charts;
    const QString path = charts.path("Mine");
    auto folder = MyMapFolder::create();
    EXPECT_TRUE(folder->lastMountOK()); // before any scan
    EXPECT_TRUE(folder->path().isEmpty());

    folder->mount(true); // no folder chosen
    // The state says only that the scan has run. Whether there was a folder to scan is told by
    // mountResult() and lastMountOK(), so both have to be looked at.
    EXPECT_EQ(folder->mountState(), MyMountStateMounted);
    EXPECT_EQ(folder->mountResult(), MyMapFolder::MountResultMoved);
    EXPECT_FALSE(folder->lastMountOK());

    folder->setPath(path); // chosen but not there
    folder->unmount();
    folder->mount(true);
    EXPECT_FALSE(folder->lastMountOK());
    EXPECT_TRUE(folder->mapEntryArray().empty());

    ASSERT_TRUE(charts.addChart("Mine/A.tif"));
    folder->unmount();
    folder->mount(true);
    EXPECT_TRUE(folder->lastMountOK());
    EXPECT_EQ(names(*folder), QStringList {"A"});

    // An unmount keeps the entries; the next scan replaces them.
    folder->unmount();
    EXPECT_EQ(names(*folder), QStringList {"A"});
    ASSERT_TRUE(charts.addChart("Mine/B.tif"));
    folder->mount(true);
    // A appears once, which shows that the new scan's entries take the place of the old ones and
    // are not appended to them.
    EXPECT_EQ(names(*folder), (QStringList {"A", "B"}));

    // The folder has gone: no entries that point into it remain.
    ASSERT_TRUE(QDir(path).removeRecursively());
    folder->unmount();
    folder->mount(true);
    EXPECT_FALSE(folder->lastMountOK());
    EXPECT_TRUE(folder->mapEntryArray().empty());
}

TEST(MyMapFolder, ScansOnTheMountQueueAndHandsItsEntriesToTheMainThread)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addChart("A.tif"));
    ASSERT_TRUE(charts.addChart("Alps/B.tif"));
    auto folder = MyMapFolder::create();
    folder->setPath(charts.root());
    // Declared before the context object, so the counter that the callback refers to is destroyed
    // after it.
    int notifications = 0;
    QObject context;
    // Observing has to start before mount(false), or the first notification could be missed.
    MyMountableObject::observeMountNotification(folder.get(), &context, [&](MyMountableObject*) { ++notifications; });
    folder->mount(false);
    // mount(false) does not wait for the scan, so the entries may be read only after this. The
    // state alone is not enough: both notifications must have arrived as well.
    ASSERT_TRUE(test::waitUntil([&] { return folder->mountState() == MyMountStateMounted && notifications == 2; }));
    EXPECT_EQ(names(*folder), (QStringList {"A", "Alps", "  B"}));
    // A QObject belongs to the thread that created it until it is moved, so entries made on the
    // scanning thread must be handed over before the main thread uses them.
    for (const auto& entry : folder->mapEntryArray())
        EXPECT_EQ(entry->thread(), QCoreApplication::instance()->thread());
}

TEST(MyMapFolder, DescriptionListsThePathAndEntries)
{
    ChartTree charts;
    ASSERT_TRUE(charts.addChart("A.tif"));
    ASSERT_TRUE(charts.addChart("B.tif"));
    const auto folder = scannedFolder(charts.root());
    // A comma separates the entries and none follows the last one. State 0 with lastMountOK=1 is
    // what an entry shows before its first mount.
    EXPECT_EQ(folder->description(),
              QStringLiteral("<MyMapFolder: _path=%1, _mapEntryArray=(\n"
                             "    MyCustomMapEntry: A, mountState=0, lastMountOK=1,\n"
                             "    MyCustomMapEntry: B, mountState=0, lastMountOK=1\n)>")
                  .arg(charts.root()));
    EXPECT_EQ(MyMapFolder::create()->description(), "<MyMapFolder: _path=, _mapEntryArray=(\n)>");
}

// Works on the object shared by the whole process, so it holds only while no other test has given
// that folder a path or mounted it.
TEST(MyMapFolder, TheMapDatabaseOwnsOneUnmountedFolderWithoutPath)
{
    MyMapDatabase& database = MyMapDatabase::sharedMapDatabase();
    const auto folder = database.userMapFolder();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder, database.userMapFolder());
    EXPECT_EQ(folder->mountState(), MyMountStateUnmounted);
    EXPECT_TRUE(folder->path().isEmpty());
    EXPECT_EQ(database.mapEntryArray().size(), 4u);
}

} // namespace
