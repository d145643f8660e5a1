#include "../../maplibrary/charts/ChartFixtures.h"
#include "AlertUser.h"
#include "FileDialogUser.h"
#include "MyAirportDatabase.h"
#include "MyAppDelegate.h"
#include "MyCommandRouter.h"
#include "MyFormLayout.h"
#include "MyFileManagerAdditions.h"
#include "MyFormLayoutCatalog.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyMapDatabase.h"
#include "MyMapProductEntry.h"
#include "MyPathPopUpButtonController.h"
#include "MyPreferencesOpener.h"
#include "MyPreferencesWindowController.h"
#include "MySettings.h"
#include "MyUserDefaults.h"
#include "TestMounts.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <mutex>

namespace {

// Answers open panels from a script (an empty answer is Cancel) and keeps the panels it was shown.
class ScriptedOpenPanelRunner final : public MyOpenPanelRunner {
public:
    std::deque<QString> answers;
    QList<MyOpenPanel> panels;

    QString runModal(const MyOpenPanel& panel, QWidget*) override
    {
        panels << panel;
        if (answers.empty())
            return {};
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Every state a chart source passes through, as it changes (some changes happen on a mount worker).
class MountWatcher {
public:
    explicit MountWatcher(const std::shared_ptr<MyMapEntry>& entry)
        : _entry(entry)
    {
        _connection = QObject::connect(entry.get(), &MyMountableObject::mountNotification, entry.get(),
                                       [this](MyMountableObject* object) {
                                           std::lock_guard lock(_mutex);
                                           _states << object->mountState();
                                       },
                                       Qt::DirectConnection);
    }
    ~MountWatcher() { QObject::disconnect(_connection); }

    QList<int> takeStates()
    {
        std::lock_guard lock(_mutex);
        return std::exchange(_states, {});
    }
    // Waits for the mount under way to end, then answers every state seen since the last call.
    QList<int> statesOfOneRemount()
    {
        test::waitUntil([this] {
            std::lock_guard lock(_mutex);
            return !_states.isEmpty() && _states.last() == MyMountStateMounted;
        });
        return takeStates();
    }

private:
    std::shared_ptr<MyMapEntry> _entry;
    QMetaObject::Connection _connection;
    std::mutex _mutex;
    QList<int> _states;
};

MyAirportRecordArray airports()
{
    auto airport = [](const char* code, const char* name) {
        return std::make_shared<const MyAirportRecord>(QString::fromLatin1(code), QString::fromLatin1(name),
                                                       QString::fromLatin1(name), QStringLiteral("P"), 0, 0.8, 0.1);
    };
    return {airport("LFAA", "Alpha"), airport("LFLP", "Annecy"), airport("LFLG", "Grenoble"),
            airport("LFLS", "Grenoble Isere")};
}

// Picks a pop-up item as a user does: opens the menu, moves to the item and presses Return. The pop-up reports
// the choice even when the item was already selected.
void choose(QComboBox* popUp, int index)
{
    popUp->showPopup();
    QAbstractItemView* view = popUp->view();
    ASSERT_TRUE(test::waitUntil([view] { return view->isVisible(); }));
    view->setCurrentIndex(popUp->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

QStringList itemTexts(const QComboBox* popUp)
{
    QStringList texts;
    for (int i = 0; i < popUp->count(); ++i)
        texts << popUp->itemText(i);
    return texts;
}

class MyPreferencesTest : public ::testing::Test {
protected:
    test::TemporaryHome home;
    ScriptedOpenPanelRunner panels;
    QTemporaryDir folder;
    std::unique_ptr<MyAppDelegate> delegate;

    void SetUp() override
    {
        QSettings().clear();
        MyOpenPanelRunner::setShared(&panels);
        MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete(airports());
        delegate = std::make_unique<MyAppDelegate>();
        delegate->awakeFromNib();
    }

    void TearDown() override
    {
        delegate.reset();
        MyOpenPanelRunner::setShared(nullptr);
        for (const auto& entry : MyMapDatabase::sharedMapDatabase().mapEntryArray())
            entry->unmount();
        MyMountableObject::operationQueue().waitForDone();
        QSettings().clear();
    }

    MyPreferencesWindowController* open()
    {
        EXPECT_TRUE(MyCommandRouter::sendAction("actionOpenPreferences", nullptr));
        auto* opener = delegate->findChild<MyPreferencesOpener*>();
        return opener ? opener->preferencesWindowController() : nullptr;
    }

    QString makeFile(const QString& relativePath)
    {
        const QString path = folder.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("not a chart");
        return path;
    }

    static QString noneItem() { return MyLocalizedString(QStringLiteral("path-popup-item-none")); }
    static QString chooseItem() { return MyLocalizedString(QStringLiteral("path-popup-item-choose")); }
};

} // namespace

TEST_F(MyPreferencesTest, WindowOpensOnceAndShowsTheSettings)
{
    const QString france = makeFile(QStringLiteral("Charts/IGN/France.ECW"));
    MySettings::setString(MyUserDefaultKeyIGNVFRMapFolder, france);
    MySettings::setString(MyUserDefaultKeyCartabossyFolder, folder.filePath(QStringLiteral("gone/bossy.prj")));
    MySetAtlasFolder(folder.filePath(QStringLiteral("Charts")), nullptr);
    MySetHomeAirportCode(QStringLiteral("LFLG"));
    MySettings::setBool(MyUserDefaultKeyDoNotCheckForUpdate, true);
    MySetUpdateCheckPeriod(2);
    MySetPreferredFormLayout(MyFormLayoutArray().at(3));

    MyPreferencesWindowController* preferences = open();
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->window()->isVisible());
    EXPECT_EQ(open(), preferences) << "one window for the application";

    // The file's name first, then its folders up to the volume; a separator, Choose, a separator and None.
    const QComboBox* ign = preferences->ignVFRFranceButtonController()->popUpButton();
    const QStringList ignItems = itemTexts(ign);
    ASSERT_GE(ignItems.size(), 8);
    EXPECT_EQ(ignItems.mid(0, 3), (QStringList {QStringLiteral("France.ECW"), QStringLiteral("IGN"),
                                                QStringLiteral("Charts")}));
    EXPECT_EQ(ignItems.mid(ignItems.size() - 4),
              (QStringList {QString(), chooseItem(), QString(), noneItem()}));
    EXPECT_EQ(ign->currentIndex(), 0);
    EXPECT_EQ(preferences->ignVFRFranceButtonController()->path(), france);

    // A path that no longer exists shows as None, and the setting keeps it.
    const QComboBox* bossy = preferences->cartabossyButtonController()->popUpButton();
    EXPECT_EQ(itemTexts(bossy), (QStringList {chooseItem(), QString(), noneItem()}));
    EXPECT_EQ(bossy->currentIndex(), 2);
    EXPECT_TRUE(MySettings::contains(MyUserDefaultKeyCartabossyFolder));
    EXPECT_EQ(preferences->swissOACIButtonController()->path(), QString());
    EXPECT_EQ(preferences->atlasFolderButtonController()->popUpButton()->currentText(), QStringLiteral("Charts"));

    EXPECT_EQ(itemTexts(preferences->homeAirportButton()),
              (QStringList {QStringLiteral("LFAA - Alpha"), QStringLiteral("LFLP - Annecy"),
                            QStringLiteral("LFLG - Grenoble"), QStringLiteral("LFLS - Grenoble Isere")}));
    EXPECT_EQ(preferences->homeAirportButton()->currentIndex(), 2);
    QStringList titles;
    for (const MyFormLayout* formLayout : MyFormLayoutArray())
        titles << formLayout->title();
    EXPECT_EQ(itemTexts(preferences->preferredFormLayoutButton()), titles);
    EXPECT_EQ(preferences->preferredFormLayoutButton()->currentIndex(), 3);
    EXPECT_FALSE(preferences->checkForUpdateButton()->isChecked());
    EXPECT_TRUE(preferences->checkForUpdateButton()->isEnabled());
    EXPECT_EQ(preferences->checkPeriodPopUpButton()->currentIndex(), 2);
    EXPECT_TRUE(preferences->checkPeriodPopUpButton()->isEnabled());

    // Shown again, the window reads the settings afresh.
    preferences->window()->close();
    MySettings::remove(MyUserDefaultKeyIGNVFRMapFolder);
    MySettings::remove(MyUserDefaultKeyDoNotCheckForUpdate);
    MySetUpdateCheckPeriod(0);
    open();
    EXPECT_EQ(ign->currentText(), noneItem());
    EXPECT_TRUE(preferences->checkForUpdateButton()->isChecked());
    EXPECT_EQ(preferences->checkPeriodPopUpButton()->currentIndex(), 0);
}

TEST_F(MyPreferencesTest, ChoosingAChartFileStoresItAndRemountsItsSource)
{
    const std::shared_ptr<MyMapEntry> ignEntry = MyMapDatabase::sharedMapDatabase().ignVFRECWMapEntry();
    auto* ignProduct = static_cast<MyMapProductEntry*>(ignEntry.get());
    ignEntry->mount(false);
    ASSERT_TRUE(test::waitUntil([&] { return ignEntry->mountState() == MyMountStateMounted; }));
    MountWatcher watcher(ignEntry);
    MyPreferencesWindowController* preferences = open();
    QComboBox* ign = preferences->ignVFRFranceButtonController()->popUpButton();

    const QString france = makeFile(QStringLiteral("IGN/France.ecw"));
    panels.answers = {france};
    choose(ign, ign->count() - 3);
    EXPECT_EQ(MySettings::stringForKey(MyUserDefaultKeyIGNVFRMapFolder), france);
    EXPECT_EQ(watcher.statesOfOneRemount(), (QList<int> {MyMountStateUnmounted, MyMountStateMounting, MyMountStateMounted}));
    EXPECT_EQ(ignProduct->mountResult(), MyMapMountResultCorrupted) << "the new file was read";
    EXPECT_EQ(ign->currentText(), QStringLiteral("France.ecw"));

    // A cancelled panel: nothing changes and nothing mounts again.
    panels.answers = {QString()};
    choose(ign, ign->count() - 3);
    EXPECT_EQ(panels.panels.size(), 2);
    EXPECT_TRUE(watcher.takeStates().isEmpty());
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
    MySettings::setString(MyUserDefaultKeyIGNVFRMapFolder, france);
    ignEntry->mount(false);
    ASSERT_TRUE(test::waitUntil([&] { return ignEntry->mountState() == MyMountStateMounted; }));
    ASSERT_EQ(ignProduct->mountResult(), MyMapMountResultCorrupted);
    EXPECT_EQ(ignEntry->lastMountStatusMsg(), MyLocalizedString(QStringLiteral("map-mount-status-msg-corrupted")));

    // A GeoTIFF in Lambert II étendu under the chart's name: GDAL reads it by its contents.
    QFile::remove(france);
    ASSERT_TRUE(chart_test::makeRaster(france, 64, 64, 27572, {500000, 100, 0, 2300000, 0, -100}));

    MountWatcher watcher(ignEntry);
    MyPreferencesWindowController* preferences = open();
    MyOpenPanelRunner::setShared(nullptr); // the real dialog
    QComboBox* ign = preferences->ignVFRFranceButtonController()->popUpButton();
    test::FileDialogUser user({{QString(), QStringLiteral("France.ecw")}});
    choose(ign, ign->count() - 3);
    ASSERT_EQ(user.startFolders, QStringList {folder.filePath(QStringLiteral("IGN"))});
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
    const std::vector<double> place {480000, 500, 0, 300000, 0, -500};
    ASSERT_TRUE(chart_test::makeRaster(icao, 80, 60, 0, place));
    MySettings::setString(MyUserDefaultKeySwissICAOPath, icao);
    swissEntry->mount(false);
    ASSERT_TRUE(test::waitUntil([&] { return swissEntry->mountState() == MyMountStateMounted; }));
    ASSERT_EQ(swissProduct->mountResult(), MyMapMountResultNotPlaced);

    ASSERT_TRUE(chart_test::makeRaster(folder.filePath(QStringLiteral("Swiss/placed.tif")), 80, 60, 0, place,
                                       {"TFW=YES"}));
    ASSERT_TRUE(QFile::rename(folder.filePath(QStringLiteral("Swiss/placed.tfw")),
                              folder.filePath(QStringLiteral("Swiss/icao.tfw"))));
    MountWatcher watcher(swissEntry);
    MyPreferencesWindowController* preferences = open();
    QComboBox* swiss = preferences->swissOACIButtonController()->popUpButton();
    ASSERT_EQ(swiss->currentText(), QStringLiteral("icao.tif"));

    choose(swiss, 1);
    EXPECT_TRUE(watcher.takeStates().isEmpty());
    EXPECT_EQ(swissProduct->mountResult(), MyMapMountResultNotPlaced);

    choose(swiss, 0);
    EXPECT_EQ(watcher.statesOfOneRemount(),
              (QList<int> {MyMountStateUnmounted, MyMountStateMounting, MyMountStateMounted}));
    EXPECT_EQ(swissProduct->mountResult(), MyMapMountResultSuccess);
    EXPECT_EQ(MySettings::stringForKey(MyUserDefaultKeySwissICAOPath), icao);
    EXPECT_EQ(swiss->currentText(), QStringLiteral("icao.tif"));
    EXPECT_TRUE(panels.panels.isEmpty());
}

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
    const QString france = makeFile(QStringLiteral("IGN/France.ecw"));
    MySettings::setString(MyUserDefaultKeyIGNVFRMapFolder, france);
    MyPreferencesWindowController* preferences = open();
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
        panels.panels.clear();
        QComboBox* popUp = c.controller->popUpButton();
        choose(popUp, popUp->count() - 3);
        ASSERT_EQ(panels.panels.size(), 1);
        const MyOpenPanel& panel = panels.panels.first();
        EXPECT_EQ(panel.title, MyLocalizedString(QString::fromLatin1(c.title)));
        EXPECT_EQ(panel.message, c.message ? MyLocalizedString(QString::fromLatin1(c.message)) : QString());
        EXPECT_EQ(panel.canChooseFiles, !c.folders) << c.title;
        EXPECT_EQ(panel.canChooseDirectories, c.folders) << c.title;
        EXPECT_EQ(panel.canCreateDirectories, c.folders) << c.title;
        for (const QString& path : c.listed)
            EXPECT_TRUE(panel.shouldShowFilename(path)) << c.title << " " << qPrintable(path);
        for (const QString& path : c.hidden)
            EXPECT_FALSE(panel.shouldShowFilename(path)) << c.title << " " << qPrintable(path);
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
    for (const char* name : {"France.ecw", "CORSE.ECW", "bossy.prj", "icao.tif", "icao.TIFF", "notes.txt"})
        makeFile(QStringLiteral("Charts/") + QString::fromLatin1(name));
    QDir().mkpath(folder.filePath(QStringLiteral("Charts/Sub")));
    MySettings::setString(MyUserDefaultKeyIGNVFRMapFolder, folder.filePath(QStringLiteral("Charts/France.ecw")));
    MySettings::setString(MyUserDefaultKeyCartabossyFolder, folder.filePath(QStringLiteral("Charts/bossy.prj")));
    MySettings::setString(MyUserDefaultKeySwissICAOPath, folder.filePath(QStringLiteral("Charts/icao.tif")));
    MyPreferencesWindowController* preferences = open();
    MyOpenPanelRunner::setShared(nullptr); // the real dialogs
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
    const QString alps = QFileInfo(makeFile(QStringLiteral("Alps/France.ecw"))).absolutePath();
    const QString jura = QFileInfo(makeFile(QStringLiteral("Jura/Old.ecw"))).absolutePath();
    MyPreferencesWindowController* preferences = open();
    MyOpenPanelRunner::setShared(nullptr); // the real dialogs
    QComboBox* ign = preferences->ignVFRFranceButtonController()->popUpButton();
    QComboBox* bossy = preferences->cartabossyButtonController()->popUpButton();

    test::FileDialogUser user({{alps, QStringLiteral("France.ecw")}});
    choose(ign, ign->count() - 3); // chosen in the Alps
    choose(ign, ign->count() - 1); // None
    choose(ign, ign->count() - 3); // cancelled
    choose(bossy, bossy->count() - 3); // cancelled
    preferences->ignVFRFranceButtonController()->setPath(QDir(jura).filePath(QStringLiteral("Old.ecw")));
    choose(ign, ign->count() - 3); // cancelled

    EXPECT_EQ(user.startFolders, (QStringList {home.documents(), alps, home.documents(), jura}));
    EXPECT_EQ(user.qtsOwn, QList<bool>(4, true));
    EXPECT_FALSE(MySettings::contains(MyUserDefaultKeyIGNVFRMapFolder));
}

TEST_F(MyPreferencesTest, AtlasFolderFollowsChangesMadeElsewhere)
{
    MyPreferencesWindowController* preferences = open();
    QList<QObject*> senders;
    QObject::connect(&MyUserDefaults::shared(), &MyUserDefaults::atlasFolderDidChange, preferences,
                     [&senders](QObject* sender) { senders << sender; });
    QComboBox* atlas = preferences->atlasFolderButtonController()->popUpButton();

    const QString mine = folder.filePath(QStringLiteral("Atlas"));
    QDir().mkpath(mine);
    panels.answers = {mine};
    choose(atlas, atlas->count() - 3);
    EXPECT_EQ(MyAtlasFolder(QString()), mine);
    EXPECT_EQ(senders, QList<QObject*> {preferences}) << "one change, made by the preferences";
    EXPECT_EQ(atlas->currentText(), QStringLiteral("Atlas"));

    // The atlas window chooses another folder: the pop-up follows.
    QObject atlasWindow;
    const QString theirs = folder.filePath(QStringLiteral("Elsewhere"));
    QDir().mkpath(theirs);
    MySetAtlasFolder(theirs, &atlasWindow);
    EXPECT_EQ(preferences->atlasFolderButtonController()->path(), theirs);
    EXPECT_EQ(atlas->currentText(), QStringLiteral("Elsewhere"));

    choose(atlas, atlas->count() - 1);
    EXPECT_FALSE(MySettings::contains(MyUserDefaultKeyAtlasFolder));
    EXPECT_EQ(senders.size(), 3);
}

// An atlas folder that cannot be written to is refused when it is chosen, with the atlas window's alert: the folder
// stored stays, and "Choose Folder…" there runs the panel again, where a writable folder is taken.
TEST_F(MyPreferencesTest, AnAtlasFolderOnAReadOnlyVolumeIsRefusedWhenChosen)
{
    for (const char* name : {"Atlas", "ReadOnly", "Writable"})
        ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromLatin1(name)));
    const QString readOnlyPath = folder.filePath(QStringLiteral("ReadOnly"));
    const test::ReadOnlyMount readOnly(readOnlyPath);
    if (!readOnly.isReadOnly())
        GTEST_SKIP() << "a read-only mount needs the right to mount";
    const QString previous = folder.filePath(QStringLiteral("Atlas"));
    MySetAtlasFolder(previous, nullptr);
    MyPreferencesWindowController* preferences = open();
    QList<QObject*> senders;
    QObject::connect(&MyUserDefaults::shared(), &MyUserDefaults::atlasFolderDidChange, preferences,
                     [&senders](QObject* sender) { senders << sender; });
    QComboBox* atlas = preferences->atlasFolderButtonController()->popUpButton();
    MyOpenPanelRunner::setShared(nullptr); // the real dialogs
    test::FileDialogUser user({{folder.path(), QStringLiteral("ReadOnly")}, {folder.path(), QStringLiteral("Writable")}});

    choose(atlas, atlas->count() - 3);
    EXPECT_EQ(MyAtlasFolder(QString()), previous);
    EXPECT_TRUE(senders.isEmpty());
    EXPECT_EQ(preferences->atlasFolderButtonController()->path(), previous);
    EXPECT_EQ(atlas->currentText(), QStringLiteral("Atlas"));
    QMessageBox* refusal = test::shownAlert(preferences->window());
    ASSERT_NE(refusal, nullptr);
    auto text = [](const char* key) { return MyLocalizedString(QString::fromLatin1(key)); };
    EXPECT_EQ(refusal->text(), MyFormatWithObjects(text("atlas-folder-error-permission-message"), {"ReadOnly"}));
    EXPECT_EQ(refusal->informativeText(),
              MyFormatWithObjects(text("atlas-folder-error-read-only-information"),
                                  {MyFileManagerAdditions::volumeDisplaNameAtPath(readOnlyPath)}));
    EXPECT_EQ(test::sortedButtonTitles(refusal),
              (QStringList {text("button-title-cancel"), text("button-title-choose-folder")}));

    ASSERT_TRUE(test::press(refusal, text("button-title-choose-folder")));
    ASSERT_TRUE(test::waitUntil([&] { return user.startFolders.size() == 2; }));
    EXPECT_EQ(MyAtlasFolder(QString()), folder.filePath(QStringLiteral("Writable")));
    EXPECT_EQ(senders, QList<QObject*> {preferences});
    EXPECT_EQ(atlas->currentText(), QStringLiteral("Writable"));
}

TEST_F(MyPreferencesTest, HomeAirportFormAndUpdateChoicesAreStored)
{
    MySetHomeAirportCode(QStringLiteral("ZZZZ"));
    MyPreferencesWindowController* preferences = open();
    QComboBox* home = preferences->homeAirportButton();
    EXPECT_EQ(home->currentIndex(), 0) << "an unknown code selects the first airport";
    EXPECT_EQ(MyHomeAirportCode(QString()), QStringLiteral("ZZZZ")) << "and keeps the stored code";

    int homeChanges = 0;
    QObject::connect(&MyUserDefaults::shared(), &MyUserDefaults::homeAirportDidChange, preferences,
                     [&homeChanges] { ++homeChanges; });
    QTest::keyClick(home, Qt::Key_Down);
    EXPECT_EQ(MyHomeAirportCode(QString()), QStringLiteral("LFLP"));
    EXPECT_EQ(homeChanges, 1);
    choose(home, 1);
    EXPECT_EQ(homeChanges, 1) << "the same airport again changes nothing";

    QComboBox* form = preferences->preferredFormLayoutButton();
    QTest::keyClick(form, Qt::Key_End);
    EXPECT_EQ(MyPreferredFormLayout(), MyFormLayoutArray().last());
    QTest::keyClick(form, Qt::Key_Home);
    EXPECT_EQ(MyPreferredFormLayout(), MyFormLayoutArray().first());

    QTest::mouseClick(preferences->checkForUpdateButton(), Qt::LeftButton);
    EXPECT_TRUE(MySettings::boolForKey(MyUserDefaultKeyDoNotCheckForUpdate));
    QTest::mouseClick(preferences->checkForUpdateButton(), Qt::LeftButton);
    EXPECT_FALSE(MySettings::boolForKey(MyUserDefaultKeyDoNotCheckForUpdate));

    QComboBox* period = preferences->checkPeriodPopUpButton();
    EXPECT_EQ(period->currentIndex(), 1) << "weekly unless chosen otherwise";
    QTest::keyClick(period, Qt::Key_Up);
    EXPECT_EQ(MyUpdateCheckPeriod(), 0);
    QTest::keyClick(period, Qt::Key_End);
    EXPECT_EQ(MyUpdateCheckPeriod(), 2);
}

TEST_F(MyPreferencesTest, HomeAirportsFillWhenTheTableLoads)
{
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete({});
    MySetHomeAirportCode(QStringLiteral("LFLS"));
    MyPreferencesWindowController* preferences = open();
    EXPECT_EQ(preferences->homeAirportButton()->count(), 0);
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete(airports());
    EXPECT_EQ(preferences->homeAirportButton()->count(), 4);
    EXPECT_EQ(preferences->homeAirportButton()->currentText(), QStringLiteral("LFLS - Grenoble Isere"));
}

TEST(MyPathPopUpButtonController, ComponentsRunFromTheVolumeToTheItem)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath(QStringLiteral("a b/c")));
    const QStringList components =
        MyPathPopUpButtonController::componentsToDisplayForPath(folder.filePath(QStringLiteral("a b/c/")));
    ASSERT_GE(components.size(), 3);
    EXPECT_EQ(components.mid(components.size() - 2), (QStringList {QStringLiteral("a b"), QStringLiteral("c")}));
    EXPECT_TRUE(MyPathPopUpButtonController::componentsToDisplayForPath(folder.filePath(QStringLiteral("none")))
                    .isEmpty());
    EXPECT_TRUE(MyPathPopUpButtonController::componentsToDisplayForPath(QString()).isEmpty());
    EXPECT_EQ(MyPathPopUpButtonController::componentsToDisplayForPath(QStringLiteral("/")).size(), 1);
}
