// The preferences window: what it shows, the atlas folder, the home airport, form and update choices, and the
// names a path pop-up shows. Chart choices: MyPreferencesChartTests.
#include "PreferencesTestSupport.h"

using namespace prefs_test;

// Drives the preferences window through its pop-ups, keys and clicks, and compares what it shows
// with what the settings hold. Each fixture test opens the window through the application's
// command on cleared settings and four known airports; choices then go from widget to setting, and
// changes made in code come back from setting to widget. Most atlas folder tests also record the
// sender of each change notification, to tell who made it and how often. The last test needs no
// window: it checks how a path is split into the names a pop-up shows.
TEST_F(MyPreferencesTest, WindowOpensOnceAndShowsTheSettings)
{
    // Creating the file also creates the Charts and IGN folders above it, so Charts exists when it
    // becomes the atlas folder below.
    const QString france = makeFile(QStringLiteral("Charts/IGN/France.ECW"));
    MySettings::setString(MyUserDefaultKeyIGNVFRMapFolder, france);
    MySettings::setString(MyUserDefaultKeyCartabossyFolder, folder.filePath(QStringLiteral("gone/bossy.prj")));
    MySetAtlasFolder(folder.filePath(QStringLiteral("Charts")), nullptr);
    MySetHomeAirportCode(QStringLiteral("LFLG"));
    MySettings::setBool(MyUserDefaultKeyDoNotCheckForUpdate, true);
    // 2 is neither the first item nor the default period, which is 1, so a pop-up that ignored the
    // setting would fail the check below.
    MySetUpdateCheckPeriod(2);
    MySetPreferredFormLayout(MyFormLayoutArray().at(3));

    MyPreferencesWindowController* preferences = open();
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->window()->isVisible());
    EXPECT_EQ(open(), preferences) << "one window for the application";

    // The file's name first, then its folders up to the volume; a separator, Choose, a separator and None.
    const QComboBox* ign = preferences->ignVFRFranceButtonController()->popUpButton();
    const QStringList ignItems = itemTexts(ign);
    // Three names from the test's own folders plus four closing items make seven; the eighth is at
    // least one folder above them, whose name depends on the machine.
    ASSERT_GE(ignItems.size(), 8);
    EXPECT_EQ(ignItems.mid(0, 3), (QStringList {QStringLiteral("France.ECW"), QStringLiteral("IGN"),
                                                QStringLiteral("Charts")}));
    EXPECT_EQ(ignItems.mid(ignItems.size() - 4),
              (QStringList {QString(), chooseItem(), QString(), noneItem()}));
    EXPECT_EQ(ign->currentIndex(), 0);
    EXPECT_EQ(preferences->ignVFRFranceButtonController()->path(), france);

    // A path that no longer exists shows as None, and the setting keeps it.
    const QComboBox* bossy = preferences->cartabossyButtonController()->popUpButton();
    // With no path to show there are no names and no separator before Choose, so None sits at
    // index 2 instead of at the end of a longer list.
    EXPECT_EQ(itemTexts(bossy), (QStringList {chooseItem(), QString(), noneItem()}));
    EXPECT_EQ(bossy->currentIndex(), 2);
    EXPECT_TRUE(MySettings::contains(MyUserDefaultKeyCartabossyFolder));
    EXPECT_EQ(preferences->swissOACIButtonController()->path(), QString());
    EXPECT_EQ(preferences->atlasFolderButtonController()->popUpButton()->currentText(), QStringLiteral("Charts"));

    EXPECT_EQ(itemTexts(preferences->homeAirportButton()),
              (QStringList {QStringLiteral("LFAA - Alpha"), QStringLiteral("LFLP - Annecy"),
                            QStringLiteral("LFLG - Grenoble"), QStringLiteral("LFLS - Grenoble Isere")}));
    // The list runs by name, not by code: LFLG (Grenoble) comes after LFLP (Annecy), at index 2.
    EXPECT_EQ(preferences->homeAirportButton()->currentIndex(), 2);
    QStringList titles;
    for (const MyFormLayout* formLayout : MyFormLayoutArray())
        titles << formLayout->title();
    EXPECT_EQ(itemTexts(preferences->preferredFormLayoutButton()), titles);
    EXPECT_EQ(preferences->preferredFormLayoutButton()->currentIndex(), 3);
    // The setting is the negative of the box: "do not check" stored as true leaves the box
    // unchecked. The box and the period pop-up both stay enabled all the same.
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
    // This is the pop-up fetched before the window was closed: the window is reused and refilled,
    // not built again.
    EXPECT_EQ(ign->currentText(), noneItem());
    // With the key removed, "do not check" reads as false, so the box is checked.
    EXPECT_TRUE(preferences->checkForUpdateButton()->isChecked());
    EXPECT_EQ(preferences->checkPeriodPopUpButton()->currentIndex(), 0);
}

// Checks both directions: a folder chosen here is stored and announced with the preferences as
// sender, and a folder set by another sender shows up in the pop-up.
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
    // The menu ends with Choose, a separator and None, so count - 3 is Choose however many folder
    // names come before it. The scripted panel then answers with the folder queued above.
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
    // None removes the key altogether; it does not store an empty path.
    EXPECT_FALSE(MySettings::contains(MyUserDefaultKeyAtlasFolder));
    // One change each for the folder chosen here, the one set elsewhere and None.
    EXPECT_EQ(senders.size(), 3);
}

// An atlas folder that cannot be written to is refused when it is chosen, with the atlas window's alert: the folder
// stored stays, and "Choose Folder…" there runs the panel again, where a writable folder is taken.
TEST_F(MyPreferencesTest, AnAtlasFolderOnAReadOnlyVolumeIsRefusedWhenChosen)
{
    for (const char* name : {"Atlas", "ReadOnly", "Writable"})
        ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromLatin1(name)));
    const QString readOnlyPath = folder.filePath(QStringLiteral("ReadOnly"));
    // A named local, so it is destroyed when the test body ends, before the fixture deletes the
    // temporary folder that contains the mount point.
    const test::ReadOnlyMount readOnly(readOnlyPath);
    if (!readOnly.isReadOnly())
        GTEST_SKIP() << "a read-only mount needs the right to mount";
    const QString previous = folder.filePath(QStringLiteral("Atlas"));
    // Set before the signal is connected below, so that the list of senders starts empty and a
    // refusal can be seen to add nothing.
    MySetAtlasFolder(previous, nullptr);
    MyPreferencesWindowController* preferences = open();
    QList<QObject*> senders;
    QObject::connect(&MyUserDefaults::shared(), &MyUserDefaults::atlasFolderDidChange, preferences,
                     [&senders](QObject* sender) { senders << sender; });
    QComboBox* atlas = preferences->atlasFolderButtonController()->popUpButton();
    MyOpenPanelRunner::setShared(nullptr); // the real dialogs
    // One pick for each dialog, in order: ReadOnly answers the pop-up's Choose, Writable the panel
    // that the alert's button opens.
    test::FileDialogUser user({{folder.path(), QStringLiteral("ReadOnly")}, {folder.path(), QStringLiteral("Writable")}});

    choose(atlas, atlas->count() - 3);
    EXPECT_EQ(MyAtlasFolder(QString()), previous);
    EXPECT_TRUE(senders.isEmpty());
    EXPECT_EQ(preferences->atlasFolderButtonController()->path(), previous);
    EXPECT_EQ(atlas->currentText(), QStringLiteral("Atlas"));
    // The alert is still up after the choice has returned, so the stored folder and the pop-up are
    // checked while the user has yet to answer it.
    QMessageBox* refusal = test::shownAlert(preferences->window());
    ASSERT_NE(refusal, nullptr);
    auto text = [](const char* key) { return MyLocalizedString(QString::fromLatin1(key)); };
    // The message names the folder, while the informative text names the volume it is on.
    EXPECT_EQ(refusal->text(), MyFormatWithObjects(text("atlas-folder-error-permission-message"), {"ReadOnly"}));
    EXPECT_EQ(refusal->informativeText(),
              MyFormatWithObjects(text("atlas-folder-error-read-only-information"),
                                  {MyFileManagerAdditions::volumeDisplaNameAtPath(readOnlyPath)}));
    EXPECT_EQ(test::sortedButtonTitles(refusal),
              (QStringList {text("button-title-cancel"), text("button-title-choose-folder")}));

    ASSERT_TRUE(test::press(refusal, text("button-title-choose-folder")));
    // Two start folders mean that both dialogs have been shown, the second one after the alert's
    // button.
    ASSERT_TRUE(test::waitUntil([&] { return user.startFolders.size() == 2; }));
    EXPECT_EQ(MyAtlasFolder(QString()), folder.filePath(QStringLiteral("Writable")));
    // A single entry: the refused folder was never announced, only the writable one.
    EXPECT_EQ(senders, QList<QObject*> {preferences});
    EXPECT_EQ(atlas->currentText(), QStringLiteral("Writable"));
}

// Each control is worked by keyboard, menu or mouse, and the stored value is read back after each
// step.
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
    // From index 0, the fallback for the unknown code, Down goes to index 1, LFLP, and this
    // replaces ZZZZ in the settings.
    QTest::keyClick(home, Qt::Key_Down);
    EXPECT_EQ(MyHomeAirportCode(QString()), QStringLiteral("LFLP"));
    EXPECT_EQ(homeChanges, 1);
    // Index 1 is already current, but picking it from the menu still reports a choice; the count
    // stays at 1 only if an unchanged code is not announced.
    choose(home, 1);
    EXPECT_EQ(homeChanges, 1) << "the same airport again changes nothing";

    QComboBox* form = preferences->preferredFormLayoutButton();
    QTest::keyClick(form, Qt::Key_End);
    EXPECT_EQ(MyPreferredFormLayout(), MyFormLayoutArray().last());
    QTest::keyClick(form, Qt::Key_Home);
    EXPECT_EQ(MyPreferredFormLayout(), MyFormLayoutArray().first());

    // The box starts checked because the settings were cleared, so the first click unchecks it and
    // stores true; the second stores false again.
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
    // Replaces the airports loaded by the fixture with an empty table, as if the window opened
    // before any had arrived.
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete({});
    MySetHomeAirportCode(QStringLiteral("LFLS"));
    MyPreferencesWindowController* preferences = open();
    EXPECT_EQ(preferences->homeAirportButton()->count(), 0);
    // The window is already open here: the load alone must fill the pop-up, then select the stored
    // LFLS, which is the last row and not the first-row fallback.
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete(airports());
    EXPECT_EQ(preferences->homeAirportButton()->count(), 4);
    EXPECT_EQ(preferences->homeAirportButton()->currentText(), QStringLiteral("LFLS - Grenoble Isere"));
}

TEST(MyPathPopUpButtonController, ComponentsRunFromTheVolumeToTheItem)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath(QStringLiteral("a b/c")));
    // The trailing slash must not add an empty last name, and the space in "a b" must come through
    // unchanged.
    const QStringList components =
        MyPathPopUpButtonController::componentsToDisplayForPath(folder.filePath(QStringLiteral("a b/c/")));
    ASSERT_GE(components.size(), 3);
    // The order is the reverse of the pop-up's, which puts the item itself first.
    EXPECT_EQ(components.mid(components.size() - 2), (QStringList {QStringLiteral("a b"), QStringLiteral("c")}));
    EXPECT_TRUE(MyPathPopUpButtonController::componentsToDisplayForPath(folder.filePath(QStringLiteral("none")))
                    .isEmpty());
    EXPECT_TRUE(MyPathPopUpButtonController::componentsToDisplayForPath(QString()).isEmpty());
    // The root has no folders below it to list, so the volume is its only component.
    EXPECT_EQ(MyPathPopUpButtonController::componentsToDisplayForPath(QStringLiteral("/")).size(), 1);
}
