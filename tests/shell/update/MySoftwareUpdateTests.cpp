/*
 * Runs the software update check from its start to its conclusion against a local HTTP server. The
 * controller starts an operation, which fetches the release description or reads it from a local
 * file; when it ends, the controller drops it and, depending on the outcome and on who asked,
 * shows a window. The tests wait for the operation to disappear and then look at the window, the
 * stored check date, the requests and the opened addresses. Settings, shared workspace, beep
 * handler, environment variable and file delay belong to the whole process, so the tests set them
 * first and put them back afterwards.
 */
#include "MyAirportDatabase.h"
#include "MyAppDelegate.h"
#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyMainMenu.h"
#include "MyNavAidDatabase.h"
#include "MyReleaseDescription.h"
#include "MySettings.h"
#include "MySoftwareUpdateController.h"
#include "MySoftwareUpdateOperation.h"
#include "MySoftwareUpdateWindowController.h"
#include "MyUserDefaults.h"
#include "MyWorkspace.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// The application's own release in these tests is "1.0".
QByteArray releasePage(const QByteArray& releaseNumber, const QByteArray& downloadURL = QByteArray())
{
    // A null argument leaves its entry out of the dictionary. An empty array that is not null
    // would still write the entry, with an empty text.
    QByteArray entries;
    if (!releaseNumber.isNull())
        entries += "<key>ReleaseNumber</key><string>" + releaseNumber + "</string>";
    if (!downloadURL.isNull())
        entries += "<key>DownloadURL</key><string>" + downloadURL + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

// Expected texts come from the same localized strings that the window uses, so the tests hold in
// whatever language they run.
QString text(const char* key, const QStringList& arguments = {})
{
    return MyFormatWithObjects(MyLocalizedString(QString::fromLatin1(key)), arguments);
}

// Stands in for the desktop: it notes each address and reports success, so that no browser starts
// and a test can see exactly what would have been opened.
class RecordingWorkspace final : public MyWorkspace {
public:
    QList<QUrl> opened;
    bool openURL(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};

// Gives each test its own server and controller and redirects page opening and beeps to members
// that can be inspected. The release server in the settings is the local one, so a check that goes
// astray shows up as a missing or surplus request.
class MySoftwareUpdateTest : public ::testing::Test {
protected:
    TestHttpServer server;
    RecordingWorkspace workspace;
    int beeps = 0;
    QTemporaryDir folder;
    std::unique_ptr<MySoftwareUpdateController> updates;

    void SetUp() override
    {
        // Clearing comes first, because it would also remove the server address set on the next
        // line.
        QSettings().clear();
        MySettings::setString(MyUserDefaultKeyReleaseServerURL, server.address());
        // The shared workspace is a pointer to a member and the beep handler captures this
        // fixture, so both have to be taken back before the fixture is destroyed.
        MyWorkspace::setShared(&workspace);
        MySetBeepHandler([this] { ++beeps; });
        // The variable would make the operation read a file in place of asking the server.
        qunsetenv("VentrelReleaseFilePath");
        updates = std::make_unique<MySoftwareUpdateController>();
    }

    void TearDown() override
    {
        // The controller goes first, while the workspace and the beep handler that it may use are
        // still in place.
        updates.reset();
        MyWorkspace::setShared(nullptr);
        MySetBeepHandler({});
        qunsetenv("VentrelReleaseFilePath");
        // The delay outlives the test that shortened it; the cancellation test counts on a wait of
        // ten seconds.
        MySoftwareUpdateOperation::setReleaseFileDelay(10s);
        QSettings().clear();
    }

    // The controller holds its operation just as long as the check is under way. This is true at
    // once if no check was started, so it says nothing about whether one ran.
    bool checkEnds() { return test::waitUntil([this] { return !updates->softwareUpdateOperation(); }); }
    // Null until a check has had something to show; the automatic checks rely on that.
    MySoftwareUpdateWindowController* window() const { return updates->softwareUpdateWindowController(); }

    QString writeReleaseFile(const QByteArray& contents)
    {
        // The file is closed when it goes out of scope at the return, so its contents are written
        // out before the caller uses the path.
        const QString path = folder.filePath(QStringLiteral("release.plist"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        return path;
    }
};

} // namespace

// Releases are compared character by character, not number by number. "1.10" does not follow
// "1.9", because '1' sorts before '9' at the third character, and "10.0" does not follow "2.0" for
// the same reason at the first. A release that merely extends another, such as "1.0.1" or "1.0b"
// after "1.0", is newer; equal ones are not.
TEST(MySoftwareUpdateOperation, ReleasesOrderAsPlainText)
{
    const struct {
        const char* installed;
        const char* current;
        bool newer;
    } cases[] = {
        {"1.9", "1.10", false}, {"1.10", "1.9", true}, {"1.0", "1.0", false}, {"1.0", "1.0.1", true},
        {"1.0", "1.1", true},   {"2.0", "10.0", false}, {"1.0", "0.9", false}, {"1.0", "", false},
        {"1.0", "1.0b", true},  {"1.0b", "1.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MySoftwareUpdateOperation::isReleaseBefore(QString::fromLatin1(c.installed),
                                                             QString::fromLatin1(c.current)),
                  c.newer)
            << c.installed << " against " << c.current;
}

// Follows one check by hand through its stages: the window with its progress sheet while the check
// runs, the announcement of the release, and the button that opens the page and closes the window.
TEST_F(MySoftwareUpdateTest, ManualCheckShowsANewReleaseAndOpensItsDownloadPage)
{
    server.setPage(releasePage("1.1", "https://downloads.example.net/ventrel/"));
    updates->actionSoftwareUpdate(nullptr);
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->isWindowVisible());
    EXPECT_TRUE(window()->progressSheet()->isVisible());
    // Qt draws a progress bar as busy when its minimum and maximum are both 0; the maximum of 1
    // further down ends that state.
    EXPECT_EQ(window()->progressIndicator()->maximum(), 0) << "the indicator runs";
    EXPECT_EQ(window()->messageLabel()->text(), text("update-status-message-on-going"));

    ASSERT_TRUE(checkEnds());
    EXPECT_EQ(server.requestedPaths(), QStringList {QStringLiteral("/Ventrel/release.plist")});
    EXPECT_FALSE(window()->progressSheet()->isVisible());
    EXPECT_EQ(window()->progressIndicator()->maximum(), 1) << "the indicator stops";
    EXPECT_EQ(window()->messageLabel()->text(),
              text("update-status-message-new-update", {QStringLiteral("Ventrel"), QStringLiteral("1.1")}));
    // The two texts take different arguments: the message names the application and the new
    // release, the detail the installed release and then the application.
    EXPECT_EQ(window()->detailLabel()->text(),
              text("update-status-detail-new-update", {QStringLiteral("1.0"), QStringLiteral("Ventrel")}));
    EXPECT_EQ(window()->conclusionButton()->text(), text("button-title-goto-download"));
    const QDateTime checked = MyLastUpdateCheckDate();
    ASSERT_TRUE(checked.isValid());
    // The date is the moment of the check, so the comparison allows a minute for a slow run.
    EXPECT_LE(std::abs(checked.secsTo(QDateTime::currentDateTime())), 60);

    QTest::mouseClick(window()->conclusionButton(), Qt::LeftButton);
    EXPECT_EQ(workspace.opened, QList<QUrl> {QUrl(QStringLiteral("https://downloads.example.net/ventrel/"))});
    EXPECT_FALSE(window()->isWindowVisible());
    EXPECT_EQ(beeps, 0);
}

TEST_F(MySoftwareUpdateTest, ManualCheckConcludesWithEveryOutcome)
{
    // The page is a regular description of a newer release apart from its size, so without the
    // size limit this check would announce 1.1 and not fail.
    const QByteArray tooLarge = releasePage("1.1") + "<!--" + QByteArray(MyReleaseDescription::maximumSize, ' ') + "-->";
    // A description that lacks a release number still counts as a successful answer and ends as no
    // update. Missing pages, server errors, unreadable pages and oversized ones are failures.
    enum class Outcome { Failure, NoUpdate };
    const struct {
        const char* what;
        // The page is set when the case runs, not when the table is built, because the server
        // holds one page at a time. The last case sends no length, so the limit has to hold for
        // the received bytes as well.
        std::function<void()> serve;
        Outcome outcome;
    } cases[] = {
        {"the same release", [&] { server.setPage(releasePage("1.0")); }, Outcome::NoUpdate},
        {"an older release", [&] { server.setPage(releasePage("0.9")); }, Outcome::NoUpdate},
        {"no release number", [&] { server.setPage(releasePage(QByteArray(), "https://example.net")); },
         Outcome::NoUpdate},
        {"a missing page", [&] { server.setPage("<html>Not Found</html>", "404 Not Found"); }, Outcome::Failure},
        {"a server error", [&] { server.setPage(QByteArray(), "500 Internal Server Error"); }, Outcome::Failure},
        {"a page that is not a description", [&] { server.setPage("<html><body>Hello</body></html>"); },
         Outcome::Failure},
        {"a page too large", [&] { server.setPage(tooLarge); }, Outcome::Failure},
        {"a page too large, without length", [&] { server.setPageWithoutLength(tooLarge); }, Outcome::Failure},
    };
    for (const auto& c : cases) {
        // Without this the date stored by an earlier successful case would still be there, and the
        // check for a missing date after a failure would not hold.
        MySettings::remove(MyUserDefaultKeyLastUpdateCheckDate);
        c.serve();
        updates->actionSoftwareUpdate(nullptr);
        ASSERT_TRUE(checkEnds()) << c.what;
        if (c.outcome == Outcome::Failure) {
            EXPECT_EQ(window()->messageLabel()->text(), text("update-status-message-failure")) << c.what;
            EXPECT_EQ(window()->detailLabel()->text(), text("update-status-detail-failure")) << c.what;
            EXPECT_FALSE(MyLastUpdateCheckDate().isValid()) << c.what << ": the next launch checks again";
        } else {
            EXPECT_EQ(window()->messageLabel()->text(), text("update-status-message-no-update", {"Ventrel"}))
                << c.what;
            EXPECT_EQ(window()->detailLabel()->text(), text("update-status-detail-no-update", {"1.0"})) << c.what;
            EXPECT_TRUE(MyLastUpdateCheckDate().isValid()) << c.what;
        }
        EXPECT_EQ(window()->conclusionButton()->text(), text("button-title-close")) << c.what;
        // The window is closed in each round, so the next case has to show it again. In these
        // outcomes the button does nothing else, as the empty list of opened addresses confirms at
        // the end.
        QTest::mouseClick(window()->conclusionButton(), Qt::LeftButton);
        EXPECT_FALSE(window()->isWindowVisible()) << c.what;
    }
    EXPECT_TRUE(workspace.opened.isEmpty());
}

// An automatic check has no user waiting for it, so it stays silent unless there is a release to
// announce. The case with a window comes last, because the window controller remains once it has
// been made and the null checks before it would then fail.
TEST_F(MySoftwareUpdateTest, AutomaticCheckShowsAWindowOnlyForANewRelease)
{
    server.setPage(releasePage("1.0"));
    updates->startSoftwareUpdateOperation();
    ASSERT_TRUE(checkEnds());
    EXPECT_EQ(window(), nullptr) << "nothing to tell";
    EXPECT_TRUE(MyLastUpdateCheckDate().isValid());

    // The successful check above stored a date; it is removed so that the failed check can be seen
    // to store none.
    MySettings::remove(MyUserDefaultKeyLastUpdateCheckDate);
    server.setPage("not a description", "404 Not Found");
    updates->startSoftwareUpdateOperation();
    ASSERT_TRUE(checkEnds());
    EXPECT_EQ(window(), nullptr) << "a failure shows nothing";
    EXPECT_FALSE(MyLastUpdateCheckDate().isValid());

    server.setPage(releasePage("1.1"));
    updates->startSoftwareUpdateOperation();
    ASSERT_TRUE(checkEnds());
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->isWindowVisible());
    // The window appears with the result and without the progress sheet that a check by hand
    // shows.
    EXPECT_FALSE(window()->progressSheet()->isVisible());
    EXPECT_EQ(window()->messageLabel()->text(), text("update-status-message-new-update", {"Ventrel", "1.1"}));
    // One request for each of the three starts, the failed one included: a failure is not tried
    // again by itself.
    EXPECT_EQ(server.requestedPaths().size(), 3);
}

TEST_F(MySoftwareUpdateTest, OnlyAWebDownloadPageIsOpened)
{
    // A description without a download address falls back to the page on the release server. An
    // address given but not acceptable does not fall back: nothing is opened, and a path such as
    // "/Ventrel/Ventrel.tar.gz" is not completed with the server's address.
    const struct {
        QByteArray downloadURL;
        QUrl opened; // empty: a beep instead
    } cases[] = {
        {QByteArray(), QUrl(server.address() + QStringLiteral("/Ventrel"))},
        {"http://downloads.example.net/v", QUrl(QStringLiteral("http://downloads.example.net/v"))},
        {"file:///usr/bin/xterm", QUrl()},
        {"javascript:alert(1)", QUrl()},
        {"/Ventrel/Ventrel.tar.gz", QUrl()},
    };
    for (const auto& c : cases) {
        // The controller, the list and the counter serve all the cases, so what the previous one
        // left has to go before the next click is judged.
        workspace.opened.clear();
        beeps = 0;
        server.setPage(releasePage("1.1", c.downloadURL));
        updates->actionSoftwareUpdate(nullptr);
        ASSERT_TRUE(checkEnds());
        QTest::mouseClick(window()->conclusionButton(), Qt::LeftButton);
        // The window closes whether or not the address could be opened.
        EXPECT_FALSE(window()->isWindowVisible()) << c.downloadURL.constData();
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(workspace.opened.isEmpty()) << c.downloadURL.constData();
            EXPECT_EQ(beeps, 1) << c.downloadURL.constData();
        } else {
            EXPECT_EQ(workspace.opened, QList<QUrl> {c.opened}) << c.downloadURL.constData();
            EXPECT_EQ(beeps, 0) << c.downloadURL.constData();
        }
    }
}

TEST_F(MySoftwareUpdateTest, LocalReleaseFileTakesThePlaceOfTheServer)
{
    const QString path = writeReleaseFile(releasePage("1.1", "https://downloads.example.net/local"));
    qputenv("VentrelReleaseFilePath", path.toUtf8());
    // Without this the check would wait ten seconds before it reads the file.
    MySoftwareUpdateOperation::setReleaseFileDelay(0ms);
    // The capture has to exist before the check starts, since the first messages come from the
    // beginning of the operation.
    MyLogCapture capture;
    updates->actionSoftwareUpdate(nullptr);
    ASSERT_TRUE(checkEnds());
    // The server is running and named in the settings, so the empty list shows that the file
    // replaced it completely.
    EXPECT_TRUE(server.requestedPaths().isEmpty());
    EXPECT_EQ(window()->messageLabel()->text(), text("update-status-message-new-update", {"Ventrel", "1.1"}));
    const QString method = QStringLiteral("-[MySoftwareUpdateOperation main] ");
    const QStringList expected {
        method + QStringLiteral("using file://") + path,
        method + QStringLiteral("in place of ") + server.address() + QStringLiteral("/Ventrel/release.plist"),
        method + QStringLiteral("sleeping for 0 seconds"),
        method + QStringLiteral("resuming"),
    };
    EXPECT_EQ(capture.messages(), expected);

    // A missing file is a failed check.
    qputenv("VentrelReleaseFilePath", folder.filePath(QStringLiteral("missing.plist")).toUtf8());
    updates->actionSoftwareUpdate(nullptr);
    ASSERT_TRUE(checkEnds());
    EXPECT_EQ(window()->messageLabel()->text(), text("update-status-message-failure"));
}

// The cancel button of the progress sheet during the ten-second wait: the check ends at once, nothing of it ever
// reaches the window, and the next check is a new one.
TEST_F(MySoftwareUpdateTest, CancellingDuringTheWaitDropsTheCheck)
{
    // The delay is left at ten seconds here, which gives the cancel button a wait to interrupt.
    qputenv("VentrelReleaseFilePath", writeReleaseFile(releasePage("1.1")).toUtf8());
    MyLogCapture capture;
    updates->actionSoftwareUpdate(nullptr);
    // This copy keeps the operation alive after the controller has dropped it, so that its
    // cancelled state can still be read.
    const std::shared_ptr<MySoftwareUpdateOperation> cancelled = updates->softwareUpdateOperation();
    ASSERT_TRUE(cancelled);
    // The click must not come before the operation has entered its wait, or the test would cancel
    // a check that had not got that far.
    ASSERT_TRUE(test::waitUntil(
        [&] { return capture.contains(QStringLiteral("-[MySoftwareUpdateOperation main] sleeping for 10 seconds")); }));
    QTest::mouseClick(window()->progressCancelButton(), Qt::LeftButton);
    EXPECT_EQ(updates->softwareUpdateOperation(), nullptr);
    EXPECT_FALSE(window()->isWindowVisible());
    EXPECT_FALSE(window()->progressSheet()->isVisible());
    EXPECT_TRUE(cancelled->isCancelled());
    // The limit of three seconds is well below the ten of the wait, so the queue can be done in
    // time only if the cancellation ended the wait.
    EXPECT_TRUE(updates->operationQueue().waitForDone(3000)) << "the wait is cut short";
    // A late notice of the operation's end would be delivered here; the window must stay hidden
    // and the check date unset even then.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window()->isWindowVisible());
    EXPECT_FALSE(MyLastUpdateCheckDate().isValid());

    MySoftwareUpdateOperation::setReleaseFileDelay(0ms);
    updates->actionSoftwareUpdate(nullptr);
    // The old operation is still held by this test, so its address cannot have been used again and
    // the comparison proves that a new one was made.
    EXPECT_NE(updates->softwareUpdateOperation(), cancelled);
    ASSERT_TRUE(checkEnds());
    EXPECT_EQ(window()->messageLabel()->text(), text("update-status-message-new-update", {"Ventrel", "1.1"}));
}

// The same cancellation at another stage: the request has reached the server, which sends no
// answer, so the operation would otherwise keep waiting for the transfer.
TEST_F(MySoftwareUpdateTest, CancellingAStalledTransferEndsIt)
{
    server.setSilent(true);
    updates->actionSoftwareUpdate(nullptr);
    // Once the server has seen the request, the transfer is known to be under way.
    ASSERT_TRUE(test::waitUntil([&] { return !server.requestedPaths().isEmpty(); }));
    // Escape on the sheet has to do the same as its cancel button.
    QTest::keyClick(window()->progressSheet(), Qt::Key_Escape);
    EXPECT_EQ(updates->softwareUpdateOperation(), nullptr);
    EXPECT_FALSE(window()->isWindowVisible());
    EXPECT_TRUE(updates->operationQueue().waitForDone(3000)) << "the transfer is aborted";
}

// Only the check under way is concluded: the end of another one (a cancelled check that was already past its
// test) leaves the running check and the window alone.
TEST_F(MySoftwareUpdateTest, TheEndOfAnotherCheckChangesNothing)
{
    // A silent server keeps the first check running for the whole test, so nothing but the call
    // below could conclude it.
    server.setSilent(true);
    updates->actionSoftwareUpdate(nullptr);
    const auto running = updates->softwareUpdateOperation();
    // This operation names the same controller but is never started; its end is reported by hand.
    // The controller therefore has to tell the two apart by identity.
    auto other = std::make_shared<MySoftwareUpdateOperation>(updates.get(), nullptr);
    updates->softwareUpdateOperationDidFinish(other);
    EXPECT_EQ(updates->softwareUpdateOperation(), running);
    EXPECT_TRUE(window()->progressSheet()->isVisible());
    EXPECT_EQ(window()->messageLabel()->text(), text("update-status-message-on-going"));
    // The running check would otherwise still be waiting for the silent server when the fixture is
    // taken down.
    updates->actionCancelSoftwareUpdate(nullptr);
}

TEST_F(MySoftwareUpdateTest, ConclusionButtonIsCentredInItsRow)
{
    // Starting and cancelling a check is the way to get the window controller made; its widgets
    // remain after the window is hidden.
    updates->actionSoftwareUpdate(nullptr);
    updates->actionCancelSoftwareUpdate(nullptr);
    QPushButton* button = window()->conclusionButton();
    // A new title may change the width and the horizontal position, whereas these two values have
    // to stay as they were.
    const int y = button->y();
    const int height = button->height();
    for (const char* title : {"OK", "A rather longer title for this button", "Close."}) {
        window()->setConclusionButtonTitle(QString::fromLatin1(title));
        // The width follows the title with 10 pixels to spare, and the button is then centred
        // anew. In a row 400 wide, a button of 95 would leave 305, half of which is 152.5, and be
        // placed at 153.
        EXPECT_EQ(button->width(), button->sizeHint().width() + 10) << title;
        const double expectedX = std::round((button->parentWidget()->width() - button->width()) / 2.0);
        EXPECT_EQ(button->x(), expectedX) << title;
        EXPECT_EQ(button->y(), y);
        EXPECT_EQ(button->height(), height);
    }
}

// The delegate's launch decides whether to check; the menu command always checks.
TEST(MySoftwareUpdateLaunch, LaunchChecksWhenDueAndTheMenuAlways)
{
    TestHttpServer server;
    server.setPage(releasePage("1.0"));
    // These launch tests do without the fixture, since the delegate makes its own controller, so
    // they prepare and clear the settings themselves.
    QSettings().clear();
    // The user's wish not to be asked stops the check at launch but not the command from the menu.
    MySettings::setBool(MyUserDefaultKeyDoNotCheckForUpdate, true);
    MySettings::setString(MyUserDefaultKeyReleaseServerURL, server.address());
    {
        // The block ends this delegate, and its controller with it, before the next ones are
        // launched.
        MyAppDelegate delegate;
        delegate.awakeFromNib();
        auto* updates = delegate.findChild<MySoftwareUpdateController*>();
        ASSERT_TRUE(updates);
        delegate.applicationDidFinishLaunching();
        EXPECT_EQ(updates->softwareUpdateOperation(), nullptr);
        EXPECT_TRUE(MyCommandRouter::sendAction("actionSoftwareUpdate", nullptr));
        ASSERT_TRUE(test::waitUntil([&] { return !updates->softwareUpdateOperation(); }));
        // The single request is that of the menu command; the launch before it sent none.
        EXPECT_EQ(server.requestedPaths().size(), 1);
        ASSERT_TRUE(updates->softwareUpdateWindowController());
        EXPECT_TRUE(updates->softwareUpdateWindowController()->isWindowVisible());
    }

    MySettings::remove(MyUserDefaultKeyDoNotCheckForUpdate);
    // With this period a check made 6 days ago is not yet due again, and one made 7 days ago is.
    MySetUpdateCheckPeriod(1);
    for (const int daysAgo : {6, 7}) {
        // The five extra seconds put the older date clearly past the end of the seventh day, so
        // the result does not hang on the exact moment.
        MySetLastUpdateCheckDate(QDateTime::currentDateTime().addDays(-daysAgo).addSecs(daysAgo == 7 ? -5 : 0));
        // The server and its list of requests are shared by the launches, so the new request is
        // counted from here.
        const qsizetype before = server.requestedPaths().size();
        MyAppDelegate delegate;
        delegate.awakeFromNib();
        auto* updates = delegate.findChild<MySoftwareUpdateController*>();
        delegate.applicationDidFinishLaunching();
        if (daysAgo == 6) {
            EXPECT_EQ(updates->softwareUpdateOperation(), nullptr);
            continue;
        }
        ASSERT_TRUE(updates->softwareUpdateOperation());
        ASSERT_TRUE(test::waitUntil([&] { return !updates->softwareUpdateOperation(); }));
        EXPECT_EQ(server.requestedPaths().size(), before + 1);
        EXPECT_EQ(updates->softwareUpdateWindowController(), nullptr) << "no new release: nothing shown";
        // The check has replaced the date of a week ago with the present one, so the next launch
        // is not due at once.
        EXPECT_GT(MyLastUpdateCheckDate(), QDateTime::currentDateTime().addSecs(-60));
    }
    QSettings().clear();
}

// Without a release server there is nobody to ask: a due check at launch sends nothing and the menu says why.
TEST(MySoftwareUpdateLaunch, WithoutAReleaseServerNoRequestIsMadeAndTheMenuSaysSo)
{
    QSettings().clear();
    // A local release file would count as a source even without a server.
    qunsetenv("VentrelReleaseFilePath");
    EXPECT_FALSE(MyReleaseFileURL().isValid());
    EXPECT_FALSE(MyDefaultDownloadURL().isValid());
    // The first round leaves the setting unset; the others store an address that is not
    // acceptable, one for lack of a scheme and one for a foreign scheme. The three must behave
    // alike.
    for (const char* server : {"", "www.example.org", "ftp://example.net"}) {
        SCOPED_TRACE(server);
        if (*server)
            MySettings::setString(MyUserDefaultKeyReleaseServerURL, QString::fromLatin1(server));
        MyAppDelegate delegate;
        delegate.awakeFromNib();
        auto* updates = delegate.findChild<MySoftwareUpdateController*>();
        ASSERT_TRUE(updates);
        // Loads that an earlier launch started end before the spies listen, so that each spy counts this launch's.
        MyAirportDatabase::operationQueue()->waitForDone();
        // Waiting for the queue ends the work itself; notices that were posted to this thread on
        // completion are delivered here, before the spies exist.
        QCoreApplication::sendPostedEvents();
        // The first launch: a check is due.
        QSignalSpy airportsLoaded(MyAirportDatabase::sharedAirportDB(),
                                  &MyAirportDatabase::airportDatabaseLoadDidComplete);
        QSignalSpy navAidsLoaded(MyNavAidDatabase::sharedNavAidDatabase(),
                                 &MyNavAidDatabase::navAidDatabaseLoadDidComplete);
        delegate.applicationDidFinishLaunching();
        // A check is due, yet no operation is even created, so there is no request that could
        // fail.
        EXPECT_EQ(updates->softwareUpdateOperation(), nullptr);
        // The tables that the launch loads are in before the test goes on: nothing runs beside it.
        ASSERT_TRUE(test::waitUntil([&] { return airportsLoaded.count() == 1 && navAidsLoaded.count() == 1; }));
        EXPECT_EQ(updates->softwareUpdateWindowController(), nullptr) << "an automatic check shows nothing";

        // The Help menu's check for updates, as the menu bar holds it.
        QMainWindow documentWindow;
        MyMainMenu::install(&documentWindow);
        QMenuBar* bar = documentWindow.menuBar();
        QMenu* help = nullptr;
        // The menu is found by its localized title and not by its position, so other menus may
        // come and go.
        for (QAction* item : bar->actions())
            if (item->menu() && item->text() == MyLocalizedString(QStringLiteral("menu-help")))
                help = item->menu();
        ASSERT_TRUE(help);
        // value(0) gives null for an empty menu, which the next line reports, where a plain index
        // would be out of range.
        QAction* check = help->actions().value(0);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->text(), MyLocalizedString(QStringLiteral("menu-item-software-update")));
        check->trigger();
        // The command answers at once with the window: no operation starts, and so the progress
        // sheet does not appear.
        EXPECT_EQ(updates->softwareUpdateOperation(), nullptr);
        MySoftwareUpdateWindowController* window = updates->softwareUpdateWindowController();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isWindowVisible());
        EXPECT_FALSE(window->progressSheet()->isVisible());
        EXPECT_EQ(window->messageLabel()->text(), text("update-status-message-no-server"));
        EXPECT_EQ(window->detailLabel()->text(), text("update-status-detail-no-server", {MyBundleName()}));
        // Both sides of the comparison above come from the same lookup, so two empty texts would
        // pass it; this line rules that out.
        EXPECT_FALSE(window->messageLabel()->text().isEmpty());
        EXPECT_EQ(window->conclusionButton()->text(), text("button-title-close"));
        QTest::mouseClick(window->conclusionButton(), Qt::LeftButton);
        EXPECT_FALSE(window->isWindowVisible());
        // Nothing was asked, so no date is stored and the check stays due for when a server has
        // been set.
        EXPECT_FALSE(MyLastUpdateCheckDate().isValid());
    }
    QSettings().clear();
}
