/*
 * Drives a real MyAppDelegate through the licence, launch, tracking of the main document, update
 * checks and the File menu keys. Its tests share the settings store, the document controller and
 * the MyAppDel pointer, so the fixture clears the settings and wakes a fresh delegate before each
 * test, then closes the documents before destroying it. The licence is modal and blocks the call
 * that opens a document: its answer has to be set up beforehand, and a timer delivers it from
 * inside the modal loop. Tests about other matters that open documents store LicenseAccepted
 * first, so that no dialog blocks them.
 */
#include "DocumentRequests.h"
#include "MyAirportDatabase.h"
#include "MyAppDelegate.h"
#include "MyAtlasStructure.h"
#include "MyCommandRouter.h"
#include "MyDocument.h"
#include "MyDocumentController.h"
#include "MyFlightData.h"
#include "MyInsertRouteJob.h"
#include "MyLicenseWindowController.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "MyScriptedPrompt.h"
#include "MySettings.h"
#include "MyUndoManager.h"
#include "MyUserDefaults.h"
#include "MyWayPoint.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// Decline and Escape are two ways to the same refusal: a click on the reject button and a key
// press in the dialog.
enum class Answer { Accept, Decline, Escape };

// Answers the licence agreement as a user would: once it shows, a click on the button, or Escape. The poll belongs
// to `owner`, so that an answer the test did not use dies with the test instead of answering a later test's licence.
void answerLicenseOnceItShows(Answer answer, QObject& owner)
{
    auto* poll = new QTimer(&owner);
    // The lambda outlives this function, so it copies the timer pointer and the answer. With the
    // timer as context object, the connection ends when the timer is deleted.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* license = qobject_cast<MyLicenseWindowController*>(QApplication::activeModalWidget());
        // No licence yet, or another modal widget in front: the timer keeps running and looks
        // again at the next tick.
        if (!license || !license->isVisible())
            return;
        // The timer retires before any input is sent, so that events handled during the click or
        // key press cannot answer a second time. Deletion is deferred because this code runs
        // inside the timer's own signal.
        poll->deleteLater();
        poll->stop();
        if (answer == Answer::Escape)
            QTest::keyClick(license, Qt::Key_Escape);
        else
            QTest::mouseClick(answer == Answer::Accept ? license->acceptButton() : license->rejectButton(),
                              Qt::LeftButton);
    });
    // The ticks need a running event loop, which the modal licence itself supplies when a test
    // calls untitled() directly.
    poll->start(10);
}

class MyAppDelegateTest : public ::testing::Test {
protected:
    MyScriptedPrompt prompt;
    // Declared after the prompt it refers to, so it is built later and destroyed earlier.
    MyScriptedPrompt::Installed installed {prompt};
    std::unique_ptr<MyAppDelegate> delegate;
    // Counts the calls of the terminate handler, which stands in for quitting so that a refusal
    // can be observed without ending the test program.
    int terminations = 0;
    QObject answers; // the licence answers that this test set up

    void answerLicenseWhenItShows(Answer answer) { answerLicenseOnceItShows(answer, answers); }

    void SetUp() override
    {
        QSettings().clear();
        delegate = std::make_unique<MyAppDelegate>();
        // Makes this delegate the one MyAppDel points to; SecondDelegateIsRefused relies on it
        // having got there first.
        delegate->awakeFromNib();
        delegate->setTerminateHandler([this] { ++terminations; });
    }

    void TearDown() override
    {
        // The documents go while the delegate that follows their windows still exists, and without
        // questions, since a test may leave changed ones behind.
        test::closeAllDocumentsWithoutAsking();
        delegate.reset();
        QSettings().clear();
        // A quit that a closed window asked for belongs to this test's loop: handled outside any loop, it would
        // mark the thread as quitting and end the next modal loop (a later test's licence) before it starts.
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    }

    // The cast keeps null, so a refused licence reaches the caller as nullptr.
    MyDocument* untitled() { return static_cast<MyDocument*>(MyDocumentController::shared().openUntitledDocument()); }
};

} // namespace

TEST_F(MyAppDelegateTest, AcceptingTheLicenceOpensTheDocumentAndIsRemembered)
{
    answerLicenseWhenItShows(Answer::Accept);
    MyDocument* document = untitled();
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->window()->isVisible());
    EXPECT_TRUE(MySettings::boolForKey(QStringLiteral("LicenseAccepted")));
    EXPECT_EQ(terminations, 0);

    // Once accepted, no agreement any more.
    MyDocument* second = untitled();
    // No answer was waiting for this second open, so a licence shown again would have blocked the
    // call instead of letting it return.
    ASSERT_TRUE(second);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MyAppDelegateTest, DecliningTheLicenceQuits)
{
    // Both refusals meet the same delegate. The second still gets the licence because the first
    // stored nothing.
    for (Answer answer : {Answer::Decline, Answer::Escape}) {
        answerLicenseWhenItShows(answer);
        EXPECT_EQ(untitled(), nullptr);
        // Looks for the key itself, since a stored false would read the same as no entry through
        // boolForKey.
        EXPECT_FALSE(MySettings::contains(QStringLiteral("LicenseAccepted")));
        EXPECT_TRUE(MyDocumentController::shared().documents().isEmpty());
    }
    EXPECT_EQ(terminations, 2);
}

// The program's own launch, inside the event loop: accepting keeps it running with a document window, declining
// ends the loop.
TEST_F(MyAppDelegateTest, LicenceAtLaunchDecidesWhetherTheProgramRuns)
{
    MySettings::setBool(QStringLiteral("DoNotCheckForUpdate"), true);
    // An empty handler replaces the fixture's counter, so that declining really ends the loop and
    // exec() returns 0.
    delegate->setTerminateHandler({});
    for (Answer answer : {Answer::Accept, Answer::Decline}) {
        // Queued rather than called, so that launch runs once exec() has started the loop.
        QTimer::singleShot(0, delegate.get(), [this] { delegate->launch({}); });
        answerLicenseWhenItShows(answer);
        QTimer running;
        // The exit codes tell the outcomes apart: 42 once a document is open, 0 for a quit, 99
        // when neither has happened within 5 seconds.
        QObject::connect(&running, &QTimer::timeout, [] {
            if (!MyDocumentController::shared().documents().isEmpty())
                QCoreApplication::exit(42);
        });
        running.start(10);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        deadline.start(5000);
        const int result = QApplication::exec();
        if (answer == Answer::Accept) {
            EXPECT_EQ(result, 42);
            ASSERT_FALSE(MyDocumentController::shared().documents().isEmpty()) << "accepting opens a document";
            EXPECT_TRUE(MyDocumentController::shared().documents()[0]->window()->isVisible());
            // Prepares the declining pass: a remembered acceptance would skip the licence, and a
            // document still open would make the next timer exit with 42.
            MySettings::remove(QStringLiteral("LicenseAccepted"));
            MyDocumentController::shared().closeAllDocuments();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            EXPECT_EQ(result, 0) << "declining quits";
            EXPECT_TRUE(MyDocumentController::shared().documents().isEmpty());
        }
    }
}

TEST_F(MyAppDelegateTest, LaunchWithoutDocumentsOpensAnUntitledOne)
{
    MySettings::setBool(QStringLiteral("LicenseAccepted"), true);
    MySettings::setBool(QStringLiteral("DoNotCheckForUpdate"), true);
    delegate->launch({});
    ASSERT_EQ(MyDocumentController::shared().documents().size(), 1);
    EXPECT_TRUE(MyDocumentController::shared().documents()[0]->filePath().isEmpty());
}

TEST_F(MyAppDelegateTest, MainDocumentFollowsTheActiveWindowUntilItCloses)
{
    MySettings::setBool(QStringLiteral("LicenseAccepted"), true);
    MyDocument* first = untitled();
    MyDocument* second = untitled();
    ASSERT_TRUE(first && second);
    first->window()->activateWindow();
    // Activation is asynchronous, so the main document is read only once the window is really
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(first->window()));
    EXPECT_EQ(delegate->mainDocument(), first);
    second->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second->window()));
    EXPECT_EQ(delegate->mainDocument(), second);

    ASSERT_TRUE(test::tryClose(first));
    EXPECT_EQ(delegate->mainDocument(), second) << "a background window's close changes nothing";
    // Closing the main document itself has to leave null, not a pointer to a closed document.
    ASSERT_TRUE(test::tryClose(second));
    EXPECT_EQ(delegate->mainDocument(), nullptr);
    MyDocument* third = untitled();
    third->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(third->window()));
    EXPECT_EQ(delegate->mainDocument(), third);
}

TEST_F(MyAppDelegateTest, UpdateCheckIsDueAfterItsPeriod)
{
    const QDateTime now = QDateTime::currentDateTime();
    struct Case {
        const char* period; // null: absent (weekly)
        int daysAgo;        // -1: never checked
        bool due;
    };
    // The ages lie on both sides of each period: with "1", 8 days is due and 6 is not; with "2",
    // 40 and 20 days lie clear of a month of any length.
    const Case cases[] = {
        {nullptr, 8, true}, {nullptr, 6, false}, {"1", 8, true},  {"1", 6, false}, {"0", 2, true},
        {"0", 0, false},    {"2", 40, true},     {"2", 20, false}, {nullptr, -1, true},
    };
    for (const Case& c : cases) {
        // Removes the previous row's period and check date, so that an absent value is really
        // absent.
        QSettings().clear();
        if (c.period)
            QSettings().setValue(QStringLiteral("UpdateCheckPeriod"), QString::fromLatin1(c.period));
        if (c.daysAgo >= 0)
            MySetLastUpdateCheckDate(now.addDays(-c.daysAgo));
        EXPECT_EQ(delegate->shouldCheckForUpdate(), c.due) << (c.period ? c.period : "absent") << " " << c.daysAgo;
    }
    // The last row left no check date, which counts as due, so the false below comes from this
    // switch alone.
    MySettings::setBool(QStringLiteral("DoNotCheckForUpdate"), true);
    EXPECT_FALSE(delegate->shouldCheckForUpdate());

    // The period is absent here, hence a week: 31 January plus 7 days is 7 February, at the same
    // time of day.
    EXPECT_EQ(MyAppDelegate::computeNextCheckDate(QDateTime(QDate(2009, 1, 31), QTime(10, 30))),
              QDateTime(QDate(2009, 2, 7), QTime(10, 30)));
    QSettings().setValue(QStringLiteral("UpdateCheckPeriod"), QStringLiteral("2"));
    // A month after 31 January would be 31 February, so the date falls back to the last day, the
    // 28th in 2009.
    EXPECT_EQ(MyAppDelegate::computeNextCheckDate(QDateTime(QDate(2009, 1, 31), QTime(10, 30))),
              QDateTime(QDate(2009, 2, 28), QTime(10, 30)));
}

TEST_F(MyAppDelegateTest, LaunchStartsTheLoadsAndTheDueCheckThenMountsOnceTheAirportsAreIn)
{
    int checks = 0;
    int mounts = 0;
    // Counters replace the real update check and the chart mounting.
    delegate->setSoftwareUpdateStarter([&checks] { ++checks; });
    delegate->setChartSourceMounter([&mounts] { ++mounts; });
    MySetLastUpdateCheckDate(QDateTime::currentDateTime().addDays(-8));
    delegate->applicationDidFinishLaunching();
    // The check is counted as soon as the call returns, whereas the mount has to be waited for
    // because it follows the airport load.
    EXPECT_EQ(checks, 1);
    ASSERT_TRUE(test::waitUntil([&mounts] { return mounts == 1; }));
    EXPECT_FALSE(delegate->atlasStructure()->chartItemArray().isEmpty());
    EXPECT_EQ(delegate->atlasStructure()->airportDatabase(), MyAirportDatabase::sharedAirportDB());

    // A later load of the table does not mount the chart sources again.
    MyAirportDatabase::sharedAirportDB()->requestLoad();
    ASSERT_TRUE(test::waitUntil([] { return !MyAirportDatabase::sharedAirportDB()->recordArray()->empty(); }));
    // A mount that should not happen gives nothing to wait for, so events run for another 50 ms to
    // let one show.
    QTest::qWait(50);
    EXPECT_EQ(mounts, 1);

    // Six days is within the default week, so launching again leaves the count at 1.
    MySetLastUpdateCheckDate(QDateTime::currentDateTime().addDays(-6));
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(checks, 1);
}

TEST_F(MyAppDelegateTest, HomePositionFallsBackToTheFixedPosition)
{
    MySetHomeAirportCode(QStringLiteral("ZZZZ"));
    double latitude = 0, longitude = 0;
    // The results come back through the two variables, whose starting zeros would fail the checks
    // if left untouched.
    MyAppDel->findHomeLatitude(latitude, longitude);
    // N 45 13 05 and E 005 50 55 by hand: (d + m/60 + s/3600) × π/180.
    EXPECT_NEAR(latitude, 0.7892039507941582, 1e-12);
    // 5 + 50/60 + 55/3600 is 5.848611 degrees, about 0.1020775 radians.
    EXPECT_NEAR(longitude, 0.10207752055761278, 1e-12);
}

TEST_F(MyAppDelegateTest, SecondDelegateIsRefused)
{
    // Has to exist before the second delegate wakes, or the message would be missed.
    MyLogCapture capture;
    MyAppDelegate second;
    second.awakeFromNib();
    EXPECT_EQ(MyAppDel, delegate.get());
    EXPECT_EQ(capture.messages(), QStringList({"-[MyAppDelegate awakeFromNib] multiple instances created"}));
}

TEST_F(MyAppDelegateTest, FileMenuKeysWorkOnRealFiles)
{
    MySettings::setBool(QStringLiteral("LicenseAccepted"), true);
    QTemporaryDir folder;
    MyDocument* document = untitled();
    document->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(document->window()));
    auto route = std::make_shared<MyRoute>();
    std::make_shared<MyWayPoint>(QStringLiteral("LFLG"), 0.789, 0.102)->addToRoute(*route);
    std::make_shared<MyWayPoint>(QStringLiteral("LFLS"), 0.795, 0.095)->addToRoute(*route);
    auto job = std::make_shared<MyInsertRouteJob>();
    job->setRoute(route);
    job->setRouteIndex(MyNotFound);
    // Run as a job so that the insertion can be undone: the keys below take the route count from 1
    // to 0 and back to 1.
    document->runJob(job);
    QCoreApplication::processEvents();

    QWidget* window = document->window();
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(document->flightData()->routeArray().empty());
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(document->flightData()->routeArray().size(), 1u);

    const QString path = folder.filePath(QStringLiteral("Grenoble.ventrel"));
    // The scripted prompt needs its file name before the key press, since saving an untitled
    // document asks for one at once.
    prompt.filesToSave.push_back(path);
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(document->filePath(), path);
    EXPECT_EQ(MySaveCount(), 1);

    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    // No event loop is running to carry out deferred deletions, so they are forced here. The
    // document and window pointers are not to be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(MyDocumentController::shared().documents().isEmpty());

    prompt.filesToOpen.push_back({path});
    // Sent through the router because no document window is left to receive a key.
    MyCommandRouter::sendAction("openDocument", nullptr);
    ASSERT_EQ(MyDocumentController::shared().documents().size(), 1);
    auto* reopened = static_cast<MyDocument*>(MyDocumentController::shared().documents()[0]);
    ASSERT_EQ(reopened->flightData()->routeArray().size(), 1u);
    // Index 1 is the second waypoint added, so this also checks that the order survives saving and
    // reopening.
    EXPECT_EQ(reopened->flightData()->routeArray()[0]->wayPointArray()[1]->name(), QStringLiteral("LFLS"));
}
