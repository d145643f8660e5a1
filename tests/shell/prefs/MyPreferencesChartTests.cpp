// The preferences' chart choices: each chart's pop-up stores its path and remounts its source, its open panel lists
// what that chart needs and starts where it was last chosen.
#include "PreferencesTestSupport.h"

using namespace prefs_test;

// Takes one pop-up through a new file, a cancelled panel, a path item and None twice, in that
// order: each step starts from the setting and the selection that the one before it left.
TEST_F(MyPreferencesTest, ChoosingAChartFileStoresItAndRemountsItsSource)
{
    const std::shared_ptr<MyMapEntry> ignEntry = MyMapDatabase::sharedMapDatabase().ignVFRECWMapEntry();
    auto* ignProduct = static_cast<MyMapProductEntry*>(ignEntry.get());
    ignEntry->mount(false);
    ASSERT_TRUE(test::waitUntil([&] { return ignEntry->mountState() == MyMountStateMounted; }));
    // The watcher starts once the first mount has ended, so that the states it records come from
    // the choices below and not from this preparation.
    MountWatcher watcher(ignEntry);
    MyPreferencesWindowController* preferences = open();
    QComboBox* ign = preferences->ignVFRFranceButtonController()->popUpButton();

    const QString france = makeFile(QStringLiteral("IGN/France.ecw"));
    panels.answers = {france};
    // Choose… and None are counted from the end, at count() - 3 and count() - 1, because the path
    // items at the front vary with the chart. With six items they would be 3 and 5.
    choose(ign, ign->count() - 3);
    EXPECT_EQ(MySettings::stringForKey(MyUserDefaultKeyIGNVFRMapFolder), france);
    EXPECT_EQ(watcher.statesOfOneRemount(), (QList<int> {MyMountStateUnmounted, MyMountStateMounting, MyMountStateMounted}));
    // Mounted only says that the mount has ended; the result says how. Corrupted shows that the
    // file was found and opened, since a chart with no file gives NotInstalled, as None does
    // below.
    EXPECT_EQ(ignProduct->mountResult(), MyMapMountResultCorrupted) << "the new file was read";
    EXPECT_EQ(ign->currentText(), QStringLiteral("France.ecw"));

    // A cancelled panel: nothing changes and nothing mounts again.
    panels.answers = {QString()};
    choose(ign, ign->count() - 3);
    // The count covers both panels so far, the one that gave France.ecw and the cancelled one,
    // which shows that Choose… did ask again.
    EXPECT_EQ(panels.panels.size(), 2);
    EXPECT_TRUE(watcher.takeStates().isEmpty());
    // The pop-up must not stay on Choose…: it goes back to its first item, the chart still in use.
    EXPECT_EQ(ign->currentIndex(), 0);
    EXPECT_EQ(MySettings::stringForKey(MyUserDefaultKeyIGNVFRMapFolder), france);

    // A path item keeps the path.
    choose(ign, 1);
    EXPECT_TRUE(watcher.takeStates().isEmpty());
    EXPECT_EQ(ign->currentIndex(), 0);

    // None removes the setting and remounts: the source reports a missing chart. None again does it again.
    for (int i = 0; i < 2; ++i) {
        choose(ign, ign->count() - 1);
        EXPECT_FALSE(MySettings::contains(MyUserDefaultKeyIGNVFRMapFolder));
        EXPECT_EQ(watcher.statesOfOneRemount(),
                  (QList<int> {MyMountStateUnmounted, MyMountStateMounting, MyMountStateMounted}));
        // The states are the same as for a real file, so only the result tells that no chart is
        // there.
        EXPECT_EQ(ignProduct->mountResult(), MyMapMountResultNotInstalled);
        EXPECT_EQ(ign->currentText(), noneItem());
    }
}

// The chart the status calls unreadable is replaced by a sound one at the same path: choosing that file again
// reads it afresh.
TEST_F(MyPreferencesTest, ChoosingTheSameChartFileAgainMountsItAgain)
{
    const std::shared_ptr<MyMapEntry> ignEntry = MyMapDatabase::sharedMapDatabase().ignVFRECWMapEntry();
    auto* ignProduct = static_cast<MyMapProductEntry*>(ignEntry.get());
    const QString france = makeFile(QStringLiteral("IGN/France.ecw"));
    // The setting is written before the mount, which reads it, and before the window opens, whose
    // pop-up then starts from this path.
    MySettings::setString(MyUserDefaultKeyIGNVFRMapFolder, france);
    ignEntry->mount(false);
    ASSERT_TRUE(test::waitUntil([&] { return ignEntry->mountState() == MyMountStateMounted; }));
    // The unreadable chart has to be seen as such first, or the success at the end would not prove
    // a second reading.
    ASSERT_EQ(ignProduct->mountResult(), MyMapMountResultCorrupted);
    EXPECT_EQ(ignEntry->lastMountStatusMsg(), MyLocalizedString(QStringLiteral("map-mount-status-msg-corrupted")));

    // A GeoTIFF in Lambert II étendu under the chart's name: GDAL reads it by its contents.
    QFile::remove(france);
    // The six numbers are in GDAL's geotransform order: left edge, pixel width, skew, top edge,
    // skew, pixel height, negative as rows go down. 64 pixels of 100 reach from 500000 to 506400
    // eastwards and from 2300000 down to 2293600.
    ASSERT_TRUE(chart_test::makeRaster(france, 64, 64, 27572, {500000, 100, 0, 2300000, 0, -100}));

    MountWatcher watcher(ignEntry);
    MyPreferencesWindowController* preferences = open();
    MyOpenPanelRunner::setShared(nullptr); // the real dialog
    QComboBox* ign = preferences->ignVFRFranceButtonController()->popUpButton();
    // The dialog's user has to be there before the choice, which does not return until the dialog
    // is closed.
    test::FileDialogUser user({{QString(), QStringLiteral("France.ecw")}});
    choose(ign, ign->count() - 3);
    ASSERT_EQ(user.startFolders, QStringList {folder.filePath(QStringLiteral("IGN"))});
    // The path is the same before and after, so a remount made only when the setting's value
    // changes would leave the chart corrupted.
    EXPECT_EQ(MySettings::stringForKey(MyUserDefaultKeyIGNVFRMapFolder), france);
    EXPECT_EQ(watcher.statesOfOneRemount(),
              (QList<int> {MyMountStateUnmounted, MyMountStateMounting, MyMountStateMounted}));
    EXPECT_EQ(ignProduct->mountResult(), MyMapMountResultSuccess);
    EXPECT_EQ(ign->currentText(), QStringLiteral("France.ecw"));
}

// The Swiss chart that its status says cannot be placed gets its world file beside it: choosing the file already
// listed in its pop-up reads it again, and places it. A folder above it in the pop-up keeps the chart as it is.
TEST_F(MyPreferencesTest, ChoosingTheListedChartAgainMountsItAgain)
{
    const std::shared_ptr<MyMapEntry> swissEntry = MyMapDatabase::sharedMapDatabase().swissICAOMapEntry();
    auto* swissProduct = static_cast<MyMapProductEntry*>(swissEntry.get());
    const QString icao = folder.filePath(QStringLiteral("Swiss/icao.tif"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(icao).absolutePath()));
    // 80 columns of 500 reach from 480000 to 520000, and 60 rows from 300000 down to 270000. Both
    // rasters below use this place, so the world file written with the second one fits the first.
    const std::vector<double> place {480000, 500, 0, 300000, 0, -500};
    ASSERT_TRUE(chart_test::makeRaster(icao, 80, 60, 0, place));
    MySettings::setString(MyUserDefaultKeySwissICAOPath, icao);
    swissEntry->mount(false);
    ASSERT_TRUE(test::waitUntil([&] { return swissEntry->mountState() == MyMountStateMounted; }));
    ASSERT_EQ(swissProduct->mountResult(), MyMapMountResultNotPlaced);

    // TFW=YES makes GDAL write a world file named after the raster. The raster has another name so
    // that icao.tif itself stays untouched; only its world file is then renamed to go beside it.
    ASSERT_TRUE(chart_test::makeRaster(folder.filePath(QStringLiteral("Swiss/placed.tif")), 80, 60, 0, place,
                                       {"TFW=YES"}));
    ASSERT_TRUE(QFile::rename(folder.filePath(QStringLiteral("Swiss/placed.tfw")),
                              folder.filePath(QStringLiteral("Swiss/icao.tfw"))));
    MountWatcher watcher(swissEntry);
    MyPreferencesWindowController* preferences = open();
    QComboBox* swiss = preferences->swissOACIButtonController()->popUpButton();
    ASSERT_EQ(swiss->currentText(), QStringLiteral("icao.tif"));

    // The world file is already there, so a remount here would place the chart: the result staying
    // NotPlaced confirms that the folder item read nothing.
    choose(swiss, 1);
    EXPECT_TRUE(watcher.takeStates().isEmpty());
    EXPECT_EQ(swissProduct->mountResult(), MyMapMountResultNotPlaced);

    choose(swiss, 0);
    EXPECT_EQ(watcher.statesOfOneRemount(),
              (QList<int> {MyMountStateUnmounted, MyMountStateMounting, MyMountStateMounted}));
    EXPECT_EQ(swissProduct->mountResult(), MyMapMountResultSuccess);
    EXPECT_EQ(MySettings::stringForKey(MyUserDefaultKeySwissICAOPath), icao);
    EXPECT_EQ(swiss->currentText(), QStringLiteral("icao.tif"));
    // Both choices were made from items of the list, without asking for a file.
    EXPECT_TRUE(panels.panels.isEmpty());
}

// Chooses a file for two charts in turn and checks that each choice writes that chart's key and
// remounts that chart's source. The charts not chosen must keep having no setting.
TEST_F(MyPreferencesTest, EachChartHasItsOwnKeyAndSource)
{
    MyMapDatabase& maps = MyMapDatabase::sharedMapDatabase();
    MyPreferencesWindowController* preferences = open();
    const struct {
        MyPathPopUpButtonController* controller;
        QString key;
        std::shared_ptr<MyMapEntry> entry;
        QString file;
    } cases[] = {
        {preferences->cartabossyButtonController(), MyUserDefaultKeyCartabossyFolder, maps.cartabossyMapEntry(),
         makeFile(QStringLiteral("Bossy/bossy.prj"))},
        {preferences->swissOACIButtonController(), MyUserDefaultKeySwissICAOPath, maps.swissICAOMapEntry(),
         makeFile(QStringLiteral("Swiss/icao.tif"))},
    };
    for (const auto& c : cases) {
        // Each case has a watcher of its own on its own entry, so a choice that remounted another
        // chart's source would leave it without the states it expects.
        MountWatcher watcher(c.entry);
        QComboBox* popUp = c.controller->popUpButton();
        panels.answers = {c.file};
        choose(popUp, popUp->count() - 3);
        EXPECT_EQ(MySettings::stringForKey(c.key), c.file);
        EXPECT_EQ(watcher.statesOfOneRemount().last(), MyMountStateMounted) << qPrintable(c.key);
        EXPECT_EQ(static_cast<MyMapProductEntry*>(c.entry.get())->mountResult(), MyMapMountResultCorrupted);
    }
    EXPECT_FALSE(MySettings::contains(MyUserDefaultKeyIGNVFRMapFolder));
    EXPECT_FALSE(MySettings::contains(MyUserDefaultKeyAtlasFolder));
}

TEST_F(MyPreferencesTest, OpenPanelsListWhatEachPathNeeds)
{
    // Only this chart gets a file before the window opens, so that both starting folders, the
    // chart's own and Documents, are met in the loop.
    const QString france = makeFile(QStringLiteral("IGN/France.ecw"));
    MySettings::setString(MyUserDefaultKeyIGNVFRMapFolder, france);
    MyPreferencesWindowController* preferences = open();
    // These paths are judged by their ending alone, in any case: x.Ecw passes, while ecw has no
    // dot and France.ecw.txt ends otherwise. The atlas wants a folder and its filter refuses no
    // name, so it has nothing in the hidden list.
    const struct {
        MyPathPopUpButtonController* controller;
        const char* title;
        const char* message;
        bool folders;
        QStringList listed;
        QStringList hidden;
    } cases[] = {
        {preferences->ignVFRFranceButtonController(), "open-panel-title-ign", "open-panel-message-ign", false,
         {"/c/France.ecw", "/c/CORSE.ECW", "/c/x.Ecw"}, {"/c/France.tif", "/c/ecw", "/c/France.ecw.txt"}},
        {preferences->cartabossyButtonController(), "open-panel-title-bossy", "open-panel-message-bossy", false,
         {"/c/bossy.prj", "/c/BOSSY.PRJ"}, {"/c/bossy.ecw"}},
        {preferences->swissOACIButtonController(), "open-panel-title-swisstopo", "open-panel-message-swisstopo",
         false, {"/c/icao.tif", "/c/icao.TIFF"}, {"/c/icao.tfw", "/c/icao.jpg"}},
        {preferences->atlasFolderButtonController(), "open-panel-title-atlas", nullptr, true,
         {"/c/anything.pdf", "/c/x"}, {}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the one panel left is the one this choice opened.
        panels.panels.clear();
        QComboBox* popUp = c.controller->popUpButton();
        choose(popUp, popUp->count() - 3);
        ASSERT_EQ(panels.panels.size(), 1);
        const MyOpenPanel& panel = panels.panels.first();
        EXPECT_EQ(panel.title, MyLocalizedString(QString::fromLatin1(c.title)));
        EXPECT_EQ(panel.message, c.message ? MyLocalizedString(QString::fromLatin1(c.message)) : QString());
        // Files and folders exclude each other: the atlas panel takes folders and may create them,
        // the three chart panels take files only.
        EXPECT_EQ(panel.canChooseFiles, !c.folders) << c.title;
        EXPECT_EQ(panel.canChooseDirectories, c.folders) << c.title;
        EXPECT_EQ(panel.canCreateDirectories, c.folders) << c.title;
        for (const QString& path : c.listed)
            EXPECT_TRUE(panel.shouldShowFilename(path)) << c.title << " " << qPrintable(path);
        for (const QString& path : c.hidden)
            EXPECT_FALSE(panel.shouldShowFilename(path)) << c.title << " " << qPrintable(path);
        // This folder exists and has no chart's extension, so it passes for being a folder and not
        // for its name.
        EXPECT_TRUE(panel.shouldShowFilename(folder.path())) << "folders are listed to walk through";
        // The panel opens where the current file lies, or in the user's documents.
        const QString expected = c.controller == preferences->ignVFRFranceButtonController()
            ? folder.filePath(QStringLiteral("IGN"))
            : QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
        EXPECT_EQ(panel.directory, expected) << c.title;
    }
}

// Each chart's Choose… names the type of file that its panel lists, and lists those files whatever the case of
// their extension, with the folders to walk through.
TEST_F(MyPreferencesTest, EachChartsPanelNamesTheFilesItLists)
{
    // All the charts' files lie in one folder, so each panel has the other charts' files to leave
    // out, besides notes.txt.
    for (const char* name : {"France.ecw", "CORSE.ECW", "bossy.prj", "icao.tif", "icao.TIFF", "notes.txt"})
        makeFile(QStringLiteral("Charts/") + QString::fromLatin1(name));
    QDir().mkpath(folder.filePath(QStringLiteral("Charts/Sub")));
    MySettings::setString(MyUserDefaultKeyIGNVFRMapFolder, folder.filePath(QStringLiteral("Charts/France.ecw")));
    MySettings::setString(MyUserDefaultKeyCartabossyFolder, folder.filePath(QStringLiteral("Charts/bossy.prj")));
    MySettings::setString(MyUserDefaultKeySwissICAOPath, folder.filePath(QStringLiteral("Charts/icao.tif")));
    MyPreferencesWindowController* preferences = open();
    MyOpenPanelRunner::setShared(nullptr); // the real dialogs
    // The names are expected in character order, capitals before small letters: Sub comes before
    // bossy.prj, and icao.TIFF before icao.tif.
    const struct {
        MyPathPopUpButtonController* controller;
        QString type;
        QStringList listed;
    } cases[] = {
        {preferences->ignVFRFranceButtonController(), "ECW charts (*.ecw)", {"CORSE.ECW", "France.ecw", "Sub"}},
        {preferences->cartabossyButtonController(), "Projection files (*.prj)", {"Sub", "bossy.prj"}},
        {preferences->swissOACIButtonController(), "TIFF images (*.tif *.tiff)", {"Sub", "icao.TIFF", "icao.tif"}},
    };
    for (const auto& c : cases) {
        QString type;
        QStringList listed;
        // Sub is the name to wait for because all three panels list it. Escape then closes the
        // dialog without a choice, so the settings stay as they are for the next case.
        test::whenTheDialogLists(QStringLiteral("Sub"), [&](QFileDialog* dialog, const QStringList& names) {
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                type = types->currentText();
            listed = names;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QComboBox* popUp = c.controller->popUpButton();
        choose(popUp, popUp->count() - 3);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(listed, c.listed) << c.type.toStdString();
    }
}

// Choose… starts in the folder of the chart already chosen; without one, where that chart was last chosen (each
// chart its own), else in the Documents folder.
TEST_F(MyPreferencesTest, ChooseStartsInTheChartsFolderElseWhereThatChartWasLastChosen)
{
    // Two folders are needed to tell the current chart's folder from the one remembered from the
    // last choice.
    const QString alps = QFileInfo(makeFile(QStringLiteral("Alps/France.ecw"))).absolutePath();
    const QString jura = QFileInfo(makeFile(QStringLiteral("Jura/Old.ecw"))).absolutePath();
    MyPreferencesWindowController* preferences = open();
    MyOpenPanelRunner::setShared(nullptr); // the real dialogs
    QComboBox* ign = preferences->ignVFRFranceButtonController()->popUpButton();
    QComboBox* bossy = preferences->cartabossyButtonController()->popUpButton();

    // One answer for four dialogs: the first takes France.ecw in the Alps, and the later ones are
    // cancelled.
    test::FileDialogUser user({{alps, QStringLiteral("France.ecw")}});
    choose(ign, ign->count() - 3); // chosen in the Alps
    choose(ign, ign->count() - 1); // None
    choose(ign, ign->count() - 3); // cancelled
    choose(bossy, bossy->count() - 3); // cancelled
    preferences->ignVFRFranceButtonController()->setPath(QDir(jura).filePath(QStringLiteral("Old.ecw")));
    choose(ign, ign->count() - 3); // cancelled

    // In order: no chart yet, so Documents; after None, the remembered Alps; the other chart,
    // never chosen, so Documents again; then Jura, as the path just set comes before the
    // remembered Alps.
    EXPECT_EQ(user.startFolders, (QStringList {home.documents(), alps, home.documents(), jura}));
    EXPECT_EQ(user.qtsOwn, QList<bool>(4, true));
    // None removed the setting, and neither the cancelled dialogs nor setPath() wrote it again.
    EXPECT_FALSE(MySettings::contains(MyUserDefaultKeyIGNVFRMapFolder));
}
