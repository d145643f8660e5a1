/*
 * Checks the download of atlas charts, from the queue that runs the transfers to the rules for a
 * single chart. Tests add items, call start(), then play the server by hand through a fake
 * transport that answers, fails or holds transfers while a recording delegate counts the
 * callbacks. Item 0 acts as a probe: if it fails, the whole download ends. A chart replaces the
 * stored file only once its status, type, size and content have passed, so many tests place an
 * older chart first and look for it afterwards. Nothing here uses a real network.
 */
#include "AtlasDownloadTestSupport.h"
#include "AtlasTestSupport.h"
#include "MyAtlasDownloadErrors.h"
#include "MyAtlasDownloader.h"
#include "MyAtlasNetworkTransport.h"
#include "MyAtlasStructure.h"
#include "MyLog.h"
#include "MyMacroProcessor.h"
#include "MyPrecondition.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace atlastest;

namespace {

const QDateTime kDuring1305 = utc(2013, 4, 20);
// The old chart must differ from the bodies the tests send, or a check that it survived could not
// tell it from a new one.
const QByteArray kStoredChart = TestHttpServer::pdf(700, 'o');

// Pads to two digits, so 7 gives I07 and each code has the same length and sorts in list order.
QString code(int i)
{
    return QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0'));
}

class MyAtlasDownloaderTest : public ::testing::Test {
protected:
    MyAtlasDownloaderTest()
        : _now(kDuring1305)
        , _transport(std::make_shared<FakeTransport>())
    {
    }

    // Items are added in index order, which makes I00 the probe. The pattern puts the cycle in the
    // folder part and the code in the file name, for example /1305/I07.pdf, which startedCodes()
    // and transfer() rely on.
    std::unique_ptr<MyAtlasDownloader> makeDownloader(int itemCount)
    {
        auto downloader = std::make_unique<MyAtlasDownloader>(&_delegate, _folder.path(), _transport);
        for (int i = 0; i < itemCount; ++i)
            downloader->addAtlasStructureItem(testItem(code(i), QStringLiteral("http://example.invalid/<R>/<C>.pdf")));
        return downloader;
    }

    QStringList startedCodes() const
    {
        QStringList result;
        // Removing the four characters of .pdf leaves the item code, in the order in which the
        // transfers began.
        for (const QUrl& url : _transport->started)
            result.append(url.fileName().chopped(4));
        return result;
    }

    // The leading slash makes the match cover the whole file name, not just its end.
    FakeTransport::Transfer* transfer(int i) const { return _transport->find(u'/' + code(i) + QStringLiteral(".pdf")); }

    ScopedNow _now;
    QTemporaryDir _folder;
    std::shared_ptr<FakeTransport> _transport;
    RecordingDelegate _delegate;
};

TEST_F(MyAtlasDownloaderTest, ThreeItemsStartAtOnce)
{
    const auto downloader = makeDownloader(3);
    downloader->start();
    EXPECT_EQ(startedCodes(), QStringList({"I00", "I01", "I02"}));
    EXPECT_EQ(_transport->lastTimeoutMs, 60'000);
    EXPECT_EQ(downloader->cycle(), QStringLiteral("1305"));
    // The transfers end in another order than they began, and the delegate must hear of them in
    // the order of their ends.
    for (int i : {2, 0, 1})
        _transport->succeed(transfer(i));
    EXPECT_EQ(_delegate.loadedCodes, QStringList({"I02", "I00", "I01"}));
    EXPECT_EQ(_delegate.doneCounts, QList<int>({1, 2, 3}));
    EXPECT_EQ(_delegate.finishCount, 1);
    EXPECT_TRUE(downloader->isFinished());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(_folder.filePath(code(i) + QStringLiteral("_1305.pdf"))), TestHttpServer::pdf());
}

TEST_F(MyAtlasDownloaderTest, AtMostEightRunAndEachEndStartsTheNextInListOrder)
{
    const auto downloader = makeDownloader(20);
    downloader->start();
    ASSERT_EQ(_transport->running.size(), 8);
    EXPECT_EQ(startedCodes(), QStringList({"I00", "I01", "I02", "I03", "I04", "I05", "I06", "I07"}));

    _transport->succeed(transfer(3));
    // The free place goes to the next item in the list, whichever transfer ended: I03 ends and I08
    // starts.
    EXPECT_EQ(startedCodes().last(), QStringLiteral("I08"));
    _transport->succeed(transfer(7));
    _transport->succeed(transfer(0));
    EXPECT_EQ(startedCodes().mid(8), QStringList({"I08", "I09", "I10"}));

    // Eleven items have started and three have ended. Nine more ends bring the started ones to 20
    // with eight still running; the next end finds nothing left to start, which gives the logged
    // wait for 7.
    MyLogCapture capture;
    int ended = 3;
    while (!_transport->running.isEmpty()) {
        EXPECT_LE(_transport->running.size(), 8);
        EXPECT_EQ(_delegate.finishCount, 0);
        _transport->succeed(_transport->running.last()); // out of order on purpose
        ++ended;
    }
    EXPECT_EQ(ended, 20);
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        expected.append(code(i));
    EXPECT_EQ(startedCodes(), expected);
    EXPECT_EQ(_delegate.loadedCodes.size(), 20);
    EXPECT_EQ(_delegate.finishCount, 1);
    EXPECT_TRUE(downloader->isFinished());
    EXPECT_TRUE(capture.contains(QStringLiteral("wait for 7 to finish")));
    EXPECT_TRUE(
        capture.contains(QStringLiteral("-[MyAtlasDownloader atlasItemDownloaderDidFinish:] wait for 7 to finish")));
    // Lets posted events run, to show that no second end callback was waiting in the queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(_delegate.finishCount, 1);
}

// Eight transfers start and the success of I02 brings in I08, which makes nine. When I00 then
// fails, the running ones are cancelled without a callback of their own, so the delegate hears
// only of I02 and I00, and isFinished() stays false although the end was reported.
TEST_F(MyAtlasDownloaderTest, ProbeFailureCancelsTheOthersAndEndsTheDownload)
{
    const auto downloader = makeDownloader(20);
    downloader->start();
    _transport->succeed(transfer(2));
    _transport->fail(transfer(0), MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorCannotFindHost, "Host not found", {}});
    EXPECT_TRUE(_transport->running.isEmpty());
    EXPECT_EQ(_transport->started.size(), 9);
    EXPECT_EQ(_delegate.loadedCodes, QStringList({"I02", "I00"}));
    EXPECT_EQ(_delegate.finishCount, 1);
    EXPECT_EQ(downloader->doneCount(), 2);
    EXPECT_FALSE(downloader->isFinished());
    const auto& probe = downloader->itemDownloaderArray().front();
    ASSERT_TRUE(probe->error());
    EXPECT_EQ(probe->error()->code, MyAtlasURLErrorCannotFindHost);
    // The condition never holds, so this just runs the event loop for 50 ms to give a late
    // callback the chance to appear.
    test::waitUntil([] { return false; }, 50);
    EXPECT_EQ(_delegate.loadedCodes.size(), 2);
    EXPECT_EQ(_delegate.finishCount, 1);
}

// Only the probe's failure ends the download. When I05 fails the other nine go on, and the
// delegate is still told about all ten, so a callback for an item does not mean that its chart was
// stored; error() and dataLength() tell the two apart.
TEST_F(MyAtlasDownloaderTest, FailureOfAnotherItemIsOnlyLogged)
{
    const auto downloader = makeDownloader(10);
    downloader->start();
    MyLogCapture capture;
    _transport->fail(transfer(5), MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorCannotConnectToHost, "Connection refused", {}});
    while (!_transport->running.isEmpty())
        _transport->succeed(_transport->running.first());
    EXPECT_EQ(_delegate.finishCount, 1);
    EXPECT_TRUE(downloader->isFinished());
    EXPECT_EQ(_delegate.loadedCodes.size(), 10);
    EXPECT_TRUE(capture.contains(
        QStringLiteral("did fail to download I05, error=Error Domain=NSURLErrorDomain Code=-1004 \"Connection refused\"")));
    EXPECT_EQ(downloader->itemDownloaderArray()[5]->dataLength(), 0);
    EXPECT_EQ(downloader->itemDownloaderArray()[4]->dataLength(), TestHttpServer::pdf().size());
    EXPECT_FALSE(QFile::exists(_folder.filePath("I05_1305.pdf")));
}

// The end callback may destroy the downloader while its own code is still on the call stack. The
// downloader must therefore touch none of its members after that callback, on the normal path and
// on the probe's failure path alike.
TEST_F(MyAtlasDownloaderTest, DelegateMayReleaseTheDownloaderFromItsEndCallback)
{
    for (const bool probeFails : {false, true}) {
        SCOPED_TRACE(probeFails ? "probe fails" : "all succeed");
        std::unique_ptr<MyAtlasDownloader> downloader = makeDownloader(3);
        // The recording delegate belongs to the fixture and lives through both passes, so its
        // count has to go back to zero.
        _delegate.finishCount = 0;
        _delegate.onFinish = [&downloader](MyAtlasDownloader&) { downloader.reset(); };
        downloader->start();
        if (probeFails) {
            _transport->fail(transfer(0), MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorTimedOut, "timed out", {}});
        } else {
            _transport->succeed(transfer(1));
            _transport->succeed(transfer(2));
            _transport->succeed(transfer(0));
        }
        EXPECT_EQ(downloader, nullptr);
        EXPECT_EQ(_delegate.finishCount, 1);
        EXPECT_TRUE(_transport->running.isEmpty());
    }
}

// Eight of twelve items are running when the download stops, and one of them has 3000 of its 5000
// bytes. The stop must leave the older chart as it was, no partial file beside it, and make no
// callback at all, not even the one for the end.
TEST_F(MyAtlasDownloaderTest, StopCancelsEverythingAndTellsNothingMore)
{
    writeFile(_folder.filePath("I01_1305.pdf"), kStoredChart);
    const auto downloader = makeDownloader(12);
    downloader->start();
    FakeTransport::Transfer* half = transfer(1);
    // A length of -1 stands for a response that does not announce its size.
    half->delegate->transferDidReceiveResponse(200, QStringLiteral("application/pdf"), -1);
    half->delegate->transferDidReceiveData(TestHttpServer::pdf(5000).left(3000));
    downloader->stop();
    EXPECT_TRUE(_transport->running.isEmpty());
    EXPECT_EQ(folderEntries(_folder.path()), QStringList({"I01_1305.pdf"}));
    EXPECT_EQ(readFile(_folder.filePath("I01_1305.pdf")), kStoredChart);
    test::waitUntil([] { return false; }, 50);
    EXPECT_TRUE(_delegate.loadedCodes.isEmpty());
    EXPECT_EQ(_delegate.finishCount, 0);
    EXPECT_EQ(_transport->started.size(), 8);
}

// The order of calls is enforced: items are added first, then start() is called once, and stop()
// is accepted only after it. Each breach throws instead of being ignored.
TEST_F(MyAtlasDownloaderTest, StopIsOnlyForAStartedDownloadAndItemsOnlyBeforeTheStart)
{
    const auto downloader = makeDownloader(2);
    EXPECT_THROW(downloader->stop(), MyPreconditionError);
    downloader->start();
    EXPECT_THROW(downloader->start(), MyPreconditionError);
    EXPECT_THROW(downloader->addAtlasStructureItem(testItem("X", "http://example.invalid/x.pdf")), MyPreconditionError);
    EXPECT_THROW(MyAtlasDownloader(nullptr, _folder.path(), _transport), MyPreconditionError);
    EXPECT_THROW(MyAtlasDownloader(&_delegate, QString(), _transport), MyPreconditionError);
}

// With no items there is no transfer whose end could finish the download. The end is reported from
// the event loop instead, so start() has already returned when the delegate is called.
TEST_F(MyAtlasDownloaderTest, EmptyListEndsOnTheEventLoop)
{
    const auto downloader = makeDownloader(0);
    downloader->start();
    EXPECT_EQ(_delegate.finishCount, 0);
    EXPECT_TRUE(test::waitUntil([this] { return _delegate.finishCount == 1; }, 1000));
}

TEST_F(MyAtlasDownloaderTest, TheCycleIsTakenOnceForTheWholeDownload)
{
    QDateTime now = kDuring1305;
    MyAiracCalendar::sharedInstance().setClock([&now] { return now; });
    const auto downloader = makeDownloader(10);
    downloader->start();
    // Eight items have started by now and two are waiting. The two start after the change of cycle
    // and must still use 1305 in their address and in their file name, or one download would mix
    // two cycles.
    now = utc(2013, 5, 2); // cycle "1306" takes effect while the download runs
    while (!_transport->running.isEmpty())
        _transport->succeed(_transport->running.first());
    for (const QUrl& url : _transport->started)
        EXPECT_TRUE(url.path().startsWith(QStringLiteral("/1305/"))) << qPrintable(url.toString());
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(QFile::exists(_folder.filePath(code(i) + QStringLiteral("_1305.pdf")))) << i;
    EXPECT_EQ(folderEntries(_folder.path()).size(), 10);
}

// An unsupported scheme, a malformed host, a missing host, a missing scheme and a code that cannot
// be part of a file name are all refused before the transport is asked. The refusal becomes the
// item's error, reported from the event loop, so the delegate is never called from within start().
TEST_F(MyAtlasDownloaderTest, ItemsThatGetNoTransferFailWithCode1AfterStartHasReturned)
{
    const struct {
        const char* code;
        const char* pattern;
    } cases[] = {
        {"LFLG", "ftp://example.invalid/<C>.pdf"},
        {"LFLG", "file:///etc/<C>.pdf"},
        {"LFLG", "http://exa mple.invalid/<C>.pdf"},
        {"LFLG", "http:///<C>.pdf"},
        {"LFLG", "<C>.pdf"},
        {"../LF", "http://example.invalid/<c>.pdf"}, // the code would name a file outside the folder
        {"LF/G", "http://example.invalid/x.pdf"},
        {"", "http://example.invalid/x.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Declared before the downloader, which keeps a pointer to it, so that it is destroyed
        // after it.
        RecordingDelegate delegate;
        MyAtlasDownloader downloader(&delegate, _folder.path(), _transport);
        downloader.addAtlasStructureItem(testItem(QString::fromLatin1(c.code), QString::fromLatin1(c.pattern)));
        MyLogCapture capture;
        downloader.start();
        EXPECT_EQ(delegate.finishCount, 0);
        ASSERT_TRUE(test::waitUntil([&delegate] { return delegate.finishCount == 1; }, 1000));
        const auto& itemDownloader = downloader.itemDownloaderArray().front();
        ASSERT_TRUE(itemDownloader->error());
        EXPECT_EQ(itemDownloader->error()->domain, QStringLiteral("com.vks.error.MyAtlasDownload"));
        EXPECT_EQ(itemDownloader->error()->code, 1);
        EXPECT_TRUE(capture.contains(QStringLiteral("failed to alloc connection for '")));
    }
    // Checked once after the loop: no case may have reached the transport or left a file behind.
    EXPECT_TRUE(_transport->started.isEmpty());
    EXPECT_TRUE(folderEntries(_folder.path()).isEmpty());
}

TEST_F(MyAtlasDownloaderTest, NoCurrentCycleMeansNoTransfer)
{
    // 2001 lies before the first row of the calendar, so there is no current cycle to build an
    // address or a file name from.
    MyAiracCalendar::sharedInstance().setClock([] { return utc(2001, 1, 1); });
    const auto downloader = makeDownloader(2);
    downloader->start();
    ASSERT_TRUE(test::waitUntil([this] { return _delegate.finishCount == 1; }, 1000));
    EXPECT_TRUE(_transport->started.isEmpty());
    EXPECT_EQ(downloader->itemDownloaderArray().front()->error()->code, MyAtlasDownloadErrorNoTransfer);
}

// One item through the fake transport: its error, or nothing when it was stored.
class MyAtlasItemContentTest : public MyAtlasDownloaderTest {
protected:
    std::optional<MyError> play(const std::function<void(FakeTransport&, FakeTransport::Transfer*)>& script,
                                int64_t maximumSize = 50'000'000)
    {
        // Written anew for every call, because a case that succeeds replaces the chart and the
        // next one needs the old content again.
        writeFile(_folder.filePath("I00_1305.pdf"), kStoredChart);
        RecordingDelegate delegate;
        MyAtlasDownloader downloader(&delegate, _folder.path(), _transport);
        downloader.setMaximumDownloadSize(maximumSize);
        downloader.addAtlasStructureItem(testItem("I00", QStringLiteral("http://example.invalid/<C>.pdf")));
        downloader.start();
        script(*_transport, transfer(0));
        EXPECT_EQ(delegate.finishCount, 1);
        EXPECT_TRUE(_transport->running.isEmpty());
        // Returned by value, since the downloader that holds the error is destroyed on return.
        return downloader.itemDownloaderArray().front()->error();
    }

    void expectStoredChartUntouched()
    {
        // The list of entries must match exactly, so a leftover temporary or partial file fails
        // the check even when the chart itself is intact.
        EXPECT_EQ(folderEntries(_folder.path()), QStringList({"I00_1305.pdf"}));
        EXPECT_EQ(readFile(_folder.filePath("I00_1305.pdf")), kStoredChart);
    }
};

// The status is judged before the type: 403 with text/html gives code 3, not 2. The type is
// compared without regard to case, outer spaces or parameters, but it must come first, so
// text/html; application/pdf is refused. 404 and 410 are reported in the URL error domain whatever
// type they carry.
TEST_F(MyAtlasItemContentTest, StatusAndMediaType)
{
    const QByteArray body = TestHttpServer::pdf(2000);
    const QString& download = MyAtlasDownloadErrorDomain;
    const QString& url = MyAtlasURLErrorDomain;
    const struct {
        int status;
        const char* contentType;
        QString expectedDomain; // empty: stored
        int expectedCode;
    } cases[] = {
        {200, "application/pdf", {}, 0},
        {200, "Application/PDF", {}, 0},
        {200, "application/pdf; charset=binary", {}, 0},
        {203, " application/pdf ;name=\"x.pdf\"", {}, 0},
        {200, "application/pdfx", download, 2},
        {200, "application/x-pdf", download, 2},
        {200, "text/html", download, 2},
        {200, "text/html; application/pdf", download, 2},
        {200, "", download, 2},
        {199, "application/pdf", download, 3},
        {301, "application/pdf", download, 3},
        {403, "text/html", download, 3},
        {500, "text/html", download, 3},
        // Not published: told apart, so that the window can say so.
        {404, "application/pdf", url, MyAtlasURLErrorFileDoesNotExist},
        {404, "text/html", url, MyAtlasURLErrorFileDoesNotExist},
        {410, "text/html", url, MyAtlasURLErrorFileDoesNotExist},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.contentType);
        const auto error = play([&](FakeTransport& transport, FakeTransport::Transfer* transfer) {
            transport.answer(transfer, c.status, QString::fromLatin1(c.contentType), body, body.size());
        });
        if (c.expectedDomain.isEmpty()) {
            EXPECT_FALSE(error);
            // The new body has taken the place of the chart that play() stored under the same
            // name.
            EXPECT_EQ(readFile(_folder.filePath("I00_1305.pdf")), body);
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->domain, c.expectedDomain);
            EXPECT_EQ(error->code, c.expectedCode);
            expectStoredChartUntouched();
        }
    }
}

TEST_F(MyAtlasDownloaderTest, AMissingFolderIsMadeOnlyWhenAWholeChartHasCome)
{
    // Two levels are missing, so the parent must be made along with the folder itself.
    const QString folder = _folder.filePath(QStringLiteral("Documents/Atlas VAC"));
    const QByteArray pdf = TestHttpServer::pdf(3000);
    const struct {
        const char* title;
        std::function<void(FakeTransport&, FakeTransport::Transfer*)> script;
        bool stored;
    } cases[] = {
        {"whole, in pieces",
         [&](FakeTransport& t, FakeTransport::Transfer* x) { t.answer(x, 200, "application/pdf", pdf, -1, 500); }, true},
        {"not found", [&](FakeTransport& t, FakeTransport::Transfer* x) { t.answer(x, 404, "text/html", "gone"); }, false},
        {"not a PDF", [&](FakeTransport& t, FakeTransport::Transfer* x) { t.answer(x, 200, "application/pdf", "<html>"); },
         false},
        {"cut short",
         [&](FakeTransport& t, FakeTransport::Transfer* x) {
             // 3000 bytes are announced and 1000 arrive before the connection is lost.
             x->delegate->transferDidReceiveResponse(200, QStringLiteral("application/pdf"), pdf.size());
             x->delegate->transferDidReceiveData(pdf.left(1000));
             t.fail(x, MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorNetworkConnectionLost, "lost", {}});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Takes away what an earlier case made, so that every case starts without the folder.
        QDir(_folder.filePath(QStringLiteral("Documents"))).removeRecursively();
        RecordingDelegate delegate;
        MyAtlasDownloader downloader(&delegate, folder, _transport);
        downloader.addAtlasStructureItem(testItem("I00", QStringLiteral("http://example.invalid/<C>.pdf")));
        downloader.start();
        ASSERT_NE(transfer(0), nullptr);
        c.script(*_transport, transfer(0));
        EXPECT_EQ(delegate.finishCount, 1);
        if (c.stored) {
            EXPECT_FALSE(downloader.itemDownloaderArray().front()->error());
            EXPECT_EQ(folderEntries(folder), QStringList({"I00_1305.pdf"}));
            EXPECT_EQ(readFile(QDir(folder).filePath("I00_1305.pdf")), pdf);
            EXPECT_EQ(downloader.itemDownloaderArray().front()->dataLength(), pdf.size());
        } else {
            EXPECT_TRUE(downloader.itemDownloaderArray().front()->error());
            // Looking for the parent rather than the folder also catches a path that was made only
            // halfway.
            EXPECT_FALSE(QFileInfo::exists(_folder.filePath(QStringLiteral("Documents"))));
        }
    }
}

// The transfer itself succeeds and the failure comes when the chart is to be stored. It must end
// the item like any other error, in the file domain, and leave the blocking file alone.
TEST_F(MyAtlasDownloaderTest, AFolderThatCannotBeMadeEndsTheItemWithAFileError)
{
    // A file stands where a parent folder should be.
    writeFile(_folder.filePath(QStringLiteral("blocked")), "not a folder");
    const QString folder = _folder.filePath(QStringLiteral("blocked/Atlas VAC"));
    RecordingDelegate delegate;
    MyAtlasDownloader downloader(&delegate, folder, _transport);
    downloader.addAtlasStructureItem(testItem("I00", QStringLiteral("http://example.invalid/<C>.pdf")));
    downloader.start();
    MyLogCapture capture;
    _transport->succeed(transfer(0));
    EXPECT_EQ(delegate.finishCount, 1);
    const auto& error = downloader.itemDownloaderArray().front()->error();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, MyAtlasFileErrorDomain);
    EXPECT_TRUE(capture.contains(QStringLiteral("failed to created folder ") + folder));
    EXPECT_EQ(folderEntries(_folder.path()), QStringList({"blocked"}));
}

// Code 4 means that the body is not a whole PDF and code 5 that it is too large. The cap is
// inclusive: a body of exactly that size is stored, and one byte over is refused, whether the size
// was announced or only shows as the data comes in.
TEST_F(MyAtlasItemContentTest, BodyMustBeAWholePdfWithinTheCap)
{
    const QByteArray pdf = TestHttpServer::pdf(5000);
    const struct {
        const char* title;
        QByteArray body;
        qint64 announced;
        int pieceSize;
        int64_t cap;
        int expectedCode; // 0: stored
    } cases[] = {
        {"whole, in one piece", pdf, -1, 0, 50'000'000, 0},
        {"whole, byte by byte at the start", pdf, -1, 1, 50'000'000, 0},
        {"exactly the cap", pdf, pdf.size(), 700, pdf.size(), 0},
        {"empty", QByteArray(), 0, 0, 50'000'000, 4},
        {"html", "<!DOCTYPE html><html><body>Welcome to the hotel network</body></html>", -1, 0, 50'000'000, 4},
        {"leading junk", " " + pdf, -1, 0, 50'000'000, 4},
        {"signature split then wrong", "%PD" + QByteArray("X-1.4 %%EOF"), -1, 3, 50'000'000, 4},
        {"no end-of-file marker", pdf.left(4000), -1, 500, 50'000'000, 4},
        {"marker too far from the end", pdf + QByteArray(2000, ' '), -1, 0, 50'000'000, 4},
        {"announced over the cap", pdf, pdf.size(), 0, pdf.size() - 1, 5},
        {"unannounced over the cap", pdf, -1, 512, pdf.size() - 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto error = play(
            [&](FakeTransport& transport, FakeTransport::Transfer* transfer) {
                transport.answer(transfer, 200, QStringLiteral("application/pdf"), c.body, c.announced, c.pieceSize);
            },
            c.cap);
        if (c.expectedCode == 0) {
            EXPECT_FALSE(error);
            EXPECT_EQ(readFile(_folder.filePath("I00_1305.pdf")), c.body);
            EXPECT_EQ(folderEntries(_folder.path()), QStringList({"I00_1305.pdf"}));
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->domain, MyAtlasDownloadErrorDomain);
            EXPECT_EQ(error->code, c.expectedCode);
            expectStoredChartUntouched();
        }
    }
}

// 4000 of 9000 bytes have come when the connection is lost. The item keeps the transport's own
// error code, and the partial data must not reach the stored chart.
TEST_F(MyAtlasItemContentTest, TransferFailureMidBodyKeepsTheStoredChart)
{
    const auto error = play([](FakeTransport& transport, FakeTransport::Transfer* transfer) {
        transfer->delegate->transferDidReceiveResponse(200, QStringLiteral("application/pdf"), 9000);
        transfer->delegate->transferDidReceiveData(TestHttpServer::pdf(9000).left(4000));
        transport.fail(transfer, MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorNetworkConnectionLost, "lost", {}});
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, MyAtlasURLErrorNetworkConnectionLost);
    expectStoredChartUntouched();
}

// Keys are case-sensitive, so <C> and <c> take different values. A key without a value stays in
// the text as it is: <X> is left in place, and with an empty map the whole pattern comes back
// unchanged.
TEST(MyMacroProcessor, ReplacesEveryOccurrenceOfEachKey)
{
    const MyMacroProcessor processor(QStringLiteral("<R>/<C>/<c>/<C>-<R>.pdf<X>"));
    EXPECT_EQ(processor.expand({{"<C>", "LFLG"}, {"<c>", "lflg"}, {"<R>", "1305"}}),
              QStringLiteral("1305/LFLG/lflg/LFLG-1305.pdf<X>"));
    EXPECT_EQ(processor.expand({}), QStringLiteral("<R>/<C>/<c>/<C>-<R>.pdf<X>"));
}

TEST(MyAtlasItemDownloader, ChartOfLFLGForCycle1305)
{
    const ScopedNow now(kDuring1305);
    const auto database = makeDatabase({{"LFLG", "P"}, {"LFYY", "R"}});
    MyAtlasStructure structure{MyAtlasSettings()};
    structure.setAirportDatabase(database.get());

    // The item downloader asks its delegate for the folder, so this small delegate is all that is
    // needed to get a path without starting a transfer.
    struct FolderDelegate : MyAtlasItemDownloaderDelegate {
        void atlasItemDownloaderDidFinish(MyAtlasItemDownloader&) override {}
        QString atlasFolderPath() const override { return QStringLiteral("/atlas"); }
    } delegate;
    const auto transport = std::make_shared<FakeTransport>();
    const MyAtlasItemDownloader lflg(structure.itemWithCode("LFLG"), &delegate, transport);
    EXPECT_TRUE(lflg.downloadURL().path().endsWith(QStringLiteral("/1305_AD-2.LFLG.pdf")));
    EXPECT_EQ(lflg.downloadURL().host(), QStringLiteral("www.sia.aviation-civile.gouv.fr"));
    EXPECT_EQ(lflg.downloadPath(), QStringLiteral("/atlas/LFLG_1305.pdf"));
    const MyAtlasItemDownloader lfyy(structure.itemWithCode("LFYY"), &delegate, transport);
    EXPECT_EQ(lfyy.downloadURL().toString(),
              QStringLiteral("http://www.dircam.air.defense.gouv.fr/dia/images/stories/VAC_MILITAIRE/AVUE_AD2_LFYY.pdf"));
    // The address of this chart carries no cycle, yet the stored name does, so files of different
    // cycles can lie side by side and be told apart.
    EXPECT_EQ(lfyy.downloadPath(), QStringLiteral("/atlas/LFYY_1305.pdf"));
    const MyAtlasItemDownloader lower(testItem("lfmn", "http://example.invalid/<C>-<c>.pdf"), &delegate, transport);
    // <C> is filled with the upper-case code even when the item's own code is in lower case.
    EXPECT_EQ(lower.downloadURL().path(), QStringLiteral("/LFMN-lfmn.pdf"));
    EXPECT_THROW(MyAtlasItemDownloader(nullptr, &delegate, transport), MyPreconditionError);
    EXPECT_THROW(MyAtlasItemDownloader(structure.itemWithCode("LFLG"), nullptr, transport), MyPreconditionError);
}

// A redirect may change the host and may go up from http to https. It may not go from https to
// http, even on the same host, nor lead to another scheme or to an address without a host.
TEST(MyAtlasNetworkTransport, RedirectsOnlyToHttpOrHttpsAndNeverDownToHttp)
{
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"http://a.example/x.pdf", "http://b.example/y.pdf", true},
        {"http://a.example/x.pdf", "https://b.example/y.pdf", true},
        {"https://a.example/x.pdf", "https://b.example/y.pdf", true},
        {"https://a.example/x.pdf", "http://a.example/x.pdf", false},
        {"http://a.example/x.pdf", "ftp://a.example/x.pdf", false},
        {"http://a.example/x.pdf", "file:///etc/passwd", false},
        {"https://a.example/x.pdf", "data:application/pdf,%25PDF-", false},
        {"http://a.example/x.pdf", "http:///x.pdf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyAtlasNetworkTransport::isAllowedRedirect(QUrl(c.from), QUrl(c.to)), c.allowed)
            << c.from << " -> " << c.to;
}

// Several network errors can share one code: not found and gone both give the code that the
// downloader uses for 404 and 410. Errors without a code of their own, such as a cancelled
// operation or a server error, become the unknown one.
TEST(MyAtlasNetworkTransport, NetworkErrorsTakeTheCodesTheWindowExplains)
{
    const struct {
        QNetworkReply::NetworkError networkError;
        int code;
    } cases[] = {
        {QNetworkReply::HostNotFoundError, MyAtlasURLErrorCannotFindHost},
        {QNetworkReply::ConnectionRefusedError, MyAtlasURLErrorCannotConnectToHost},
        {QNetworkReply::TimeoutError, MyAtlasURLErrorTimedOut},
        {QNetworkReply::RemoteHostClosedError, MyAtlasURLErrorNetworkConnectionLost},
        {QNetworkReply::SslHandshakeFailedError, MyAtlasURLErrorSecureConnectionFailed},
        {QNetworkReply::TooManyRedirectsError, MyAtlasURLErrorHTTPTooManyRedirects},
        {QNetworkReply::InsecureRedirectError, MyAtlasURLErrorUnsupportedURL},
        {QNetworkReply::ProtocolUnknownError, MyAtlasURLErrorUnsupportedURL},
        {QNetworkReply::ContentNotFoundError, MyAtlasURLErrorFileDoesNotExist},
        {QNetworkReply::ContentGoneError, MyAtlasURLErrorFileDoesNotExist},
        {QNetworkReply::TemporaryNetworkFailureError, MyAtlasURLErrorNotConnectedToInternet},
        {QNetworkReply::NetworkSessionFailedError, MyAtlasURLErrorNotConnectedToInternet},
        {QNetworkReply::OperationCanceledError, MyAtlasURLErrorUnknown},
        {QNetworkReply::ContentAccessDenied, MyAtlasURLErrorUnknown},
        {QNetworkReply::InternalServerError, MyAtlasURLErrorUnknown},
        {QNetworkReply::UnknownNetworkError, MyAtlasURLErrorUnknown},
    };
    for (const auto& c : cases) {
        const MyError error = MyAtlasNetworkTransport::errorFromNetworkError(c.networkError, QStringLiteral("why"));
        // The whole error is compared, not just its code, so the text passed in must arrive
        // unchanged and the last field must stay empty.
        EXPECT_EQ(error, (MyError {MyAtlasURLErrorDomain, c.code, QStringLiteral("why"), QString()}))
            << int(c.networkError);
    }
}

} // namespace
