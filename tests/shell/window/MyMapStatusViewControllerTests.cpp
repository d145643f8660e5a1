#include "../FakeMapEntry.h"
#include "../ShellTestFixtures.h"
#include "MyCommandRouter.h"
#include "MyIGNVFRECWMapEntry.h"
#include "MyMapStatusViewController.h"
#include "MyNCS.h"
#include "MySettings.h"
#include "MyToolbar.h"
#include "MyUserDefaults.h"
#include "MyWorkspace.h"

#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

class RecordingWorkspace : public MyWorkspace {
public:
    QList<QUrl> opened;
    bool answer = true;
    bool openURL(const QUrl& url) override
    {
        opened << url;
        return answer;
    }
};

// The application delegate's preferences command.
class PreferencesOpener : public QObject {
    Q_OBJECT
public:
    int opened = 0;
    Q_INVOKABLE void actionOpenPreferences(QObject*) { ++opened; }
};

class StatusPaneTest : public ::testing::Test {
protected:
    BeepCounter beeper;
    RecordingWorkspace workspace;
    QWidget window;
    QStackedWidget* tabView = new QStackedWidget;
    MyToolbar toolbar;
    QLabel statusLabel;
    MyMapStatusViewController controller;

    void SetUp() override
    {
        MyWorkspace::setShared(&workspace);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(tabView);
        tabView->addWidget(new QWidget); // another pane, shown first
        controller.setTabView(tabView);
        controller.setToolbar(&toolbar);
        controller.setStatusLabel(&statusLabel);
        tabView->addWidget(controller.makeView(tabView));
        controller.awakeFromNib();
        window.resize(700, 500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { MyWorkspace::setShared(nullptr); }
};

} // namespace

// Mounting: the progress turns, the texts are the entry's, and its row has no image; the window's status label
// no longer shows what the map pane put there.
TEST_F(StatusPaneTest, MountingShowsProgress)
{
    auto entry = FakeMapEntry::create(QStringLiteral("IGN"));
    statusLabel.setText(QStringLiteral("2 routes"));
    controller.setupWithMapEntry(entry);
    EXPECT_TRUE(statusLabel.text().isEmpty());
    EXPECT_EQ(tabView->currentWidget(), controller.tabViewItem());
    EXPECT_EQ(toolbar.textFieldTarget(), &controller);
    EXPECT_TRUE(controller.progressIndicator()->isVisible());
    EXPECT_EQ(controller.progressIndicator()->maximum(), 0); // turning
    EXPECT_EQ(controller.statusTextField()->text(), "Mounting IGN");
    EXPECT_FALSE(controller.infoTextView()->isVisible());
    for (QPushButton* button : {controller.moreInfoButton(), controller.searchButton(), controller.preferencesButton()})
        EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(MyMapStatusViewController::statusImageForMapEntry(*entry).isNull());
}

// A failed mount: no progress, the warning image, the explanation and the buttons that the entry names.
TEST_F(StatusPaneTest, FailedMountShowsWhyAndTheButtons)
{
    auto entry = FakeMapEntry::create(QStringLiteral("IGN"));
    entry->willSucceed = false;
    entry->info = QStringLiteral("Not installed.");
    entry->moreInfoTitle = QStringLiteral("ign.fr");
    entry->preferencesTitle = QStringLiteral("Preferences…");
    entry->vendor = QUrl(QStringLiteral("https://www.ign.fr/"));
    entry->mount(true);
    ASSERT_EQ(entry->mountState(), MyMountStateMounted);
    controller.setupWithMapEntry(entry);
    EXPECT_FALSE(controller.progressIndicator()->isVisible());
    EXPECT_EQ(controller.statusTextField()->text(), "IGN failed");
    EXPECT_TRUE(controller.infoTextView()->isVisible());
    EXPECT_EQ(controller.infoTextView()->toPlainText(), "Not installed.");
    EXPECT_TRUE(controller.moreInfoButton()->isVisible());
    EXPECT_EQ(controller.moreInfoButton()->text(), "ign.fr");
    EXPECT_FALSE(controller.searchButton()->isVisible());
    EXPECT_TRUE(controller.preferencesButton()->isVisible());
    const QIcon warning = MyMapStatusViewController::statusImageForMapEntry(*entry);
    ASSERT_FALSE(warning.isNull());
    EXPECT_FALSE(warning.pixmap(16, 16).isNull());

    QTest::mouseClick(controller.moreInfoButton(), Qt::LeftButton);
    EXPECT_EQ(workspace.opened, QList<QUrl>({QUrl(QStringLiteral("https://www.ign.fr/"))}));
    EXPECT_EQ(beeper.beeps, 0);
    // The browser cannot open it: a beep. No address at all: a beep too, and nothing asked of the browser.
    workspace.answer = false;
    QTest::mouseClick(controller.moreInfoButton(), Qt::LeftButton);
    EXPECT_EQ(beeper.beeps, 1);
    controller.actionSearchGoogle(nullptr);
    EXPECT_EQ(beeper.beeps, 2);
    EXPECT_EQ(workspace.opened.size(), 2);

    // The preferences button asks the application delegate.
    PreferencesOpener opener;
    MyCommandRouter::addApplicationResponder(&opener);
    QTest::mouseClick(controller.preferencesButton(), Qt::LeftButton);
    EXPECT_EQ(opener.opened, 1);
    MyCommandRouter::removeApplicationResponder(&opener);
    QTest::mouseClick(controller.preferencesButton(), Qt::LeftButton);
    EXPECT_EQ(beeper.beeps, 3);
}

// The IGN chart given as an ECW file, on a GDAL without its ECW plugin: the pane says that the plugin is missing
// rather than that the chart is damaged, and offers the preferences to choose the chart again once it is installed.
TEST_F(StatusPaneTest, AnECWChartWithoutGDALsPluginNamesThePlugin)
{
    QTemporaryDir folder;
    const QString france = folder.filePath(QStringLiteral("France.ecw"));
    QFile file(france);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An ECW header (version 2, one level, 128 × 128 cells in 3 bands) and no image data.
    file.write(QByteArray::fromHex("65020102010400000080000000800003") + QByteArray(200, '\0'));
    file.close();
    if (!MyNCS::NCSecwNeedsMissingPlugin(france.toUtf8().constData()))
        GTEST_SKIP() << "this GDAL has the ECW plugin";
    MySettings::setString(MyUserDefaultKeyIGNVFRMapFolder, france);
    auto entry = MyIGNVFRECWMapEntry::create();
    entry->mount(true);
    MySettings::remove(MyUserDefaultKeyIGNVFRMapFolder);
    controller.setupWithMapEntry(entry);
    EXPECT_EQ(controller.statusTextField()->text(), QStringLiteral("This chart needs GDAL's ECW plugin."));
    EXPECT_TRUE(controller.infoTextView()->isVisible());
    EXPECT_TRUE(controller.infoTextView()->toPlainText().contains(QStringLiteral("Install GDAL's ECW plugin")));
    EXPECT_TRUE(controller.preferencesButton()->isVisible());
    EXPECT_FALSE(controller.searchButton()->isVisible());
    EXPECT_FALSE(MyMapStatusViewController::statusImageForMapEntry(*entry).isNull());
}

// The first warning image of a run reads its file: the image reader must be handed the file as it is, and libtiff
// must find nothing wrong with what it is given (it writes its complaints on stderr). A fresh child process, as the
// image is read once per run; it ends with _Exit, as nothing of it needs cleaning up, and a leak check at its exit
// (AddressSanitizer builds) would find the font cache that Qt never frees and change its exit code.
using StatusPaneDeathTest = StatusPaneTest;
TEST_F(StatusPaneDeathTest, TheWarningImageReadsWithoutComplaint)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto entry = FakeMapEntry::create(QStringLiteral("IGN"));
    entry->willSucceed = false;
    entry->mount(true);
    ASSERT_EQ(entry->mountState(), MyMountStateMounted);
    EXPECT_EXIT(std::_Exit(MyMapStatusViewController::statusImageForMapEntry(*entry).pixmap(16, 16).isNull() ? 1 : 0),
                testing::ExitedWithCode(0), testing::Not(testing::ContainsRegex("TIFF|foo: ")));
}

TEST_F(StatusPaneTest, SuccessfulMountHasNoWarning)
{
    auto entry = FakeMapEntry::create(QStringLiteral("Built-in"));
    entry->mount(true);
    EXPECT_TRUE(MyMapStatusViewController::statusImageForMapEntry(*entry).isNull());
    controller.setupWithMapEntry(entry);
    EXPECT_EQ(controller.statusTextField()->text(), "Built-in ready");
    EXPECT_FALSE(controller.progressIndicator()->isVisible());
}

#include "MyMapStatusViewControllerTests.moc"
