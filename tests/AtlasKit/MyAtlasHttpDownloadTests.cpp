// The atlas download against a real HTTP server of our own on 127.0.0.1, in the same event loop. Whatever the
// server or the network does wrong, the chart already stored for the item stays byte-identical and no
// temporary file stays behind.
#include "AtlasDownloadTestSupport.h"
#include "AtlasTestSupport.h"
#include "MyAtlasDownloadErrors.h"
#include "MyAtlasDownloader.h"
#include "TestSupport.h"
#include "TestMounts.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace atlastest;

namespace {

// The clock is fixed on this day for each test of the fixture; it is what makes the stored names
// end in _1305.
const QDateTime kDuring1305 = utc(2013, 4, 20);
const QByteArray kStoredChart = TestHttpServer::pdf(900, 'o');
// Short enough to let a stalled transfer fail quickly; the time-out test also derives its sending
// interval from it.
constexpr int kTestTimeoutMs = 600;

// Each test gets its own server, its own temporary folder and the fixed clock. download() covers
// the common case of one LFLG item over a stored chart; tests that need several items, another
// folder or a stop build their own downloader.
class MyAtlasHttpDownloadTest : public ::testing::Test {
protected:
    MyAtlasHttpDownloadTest()
        : _now(kDuring1305)
    {
    }

    void SetUp() override
    {
        // Listening is checked here rather than in the constructor because ASSERT macros return
        // from the function, which a constructor does not allow. A failure here also keeps the
        // test body from running.
        ASSERT_TRUE(_server.listen());
        _folderPath = _folder.path();
    }

    // Writes the old chart under the very name the LFLG download will use, so a success has to
    // replace it and a failure has to leave it alone.
    void seed() { writeFile(_folderPath + QStringLiteral("/LFLG_1305.pdf"), kStoredChart); }

    // Holds copies of the results, because the downloader they come from is destroyed when
    // download() returns. An empty error means success.
    struct Outcome {
        std::optional<MyError> error;
        int64_t dataLength = 0;
        double seconds = 0;
    };

    // Downloads LFLG from the path, with the pre-seeded chart in the folder; `during` runs once started.
    Outcome download(const QString& path, const std::function<void(MyAtlasDownloader&)>& configure = {})
    {
        // Seeding on each call restores the old chart, so a test may call download() again after a
        // run that replaced it.
        seed();
        // The delegate is declared before the downloader that points to it, so it is destroyed
        // after it.
        RecordingDelegate delegate;
        MyAtlasDownloader downloader(&delegate, _folderPath);
        downloader.setTransferTimeout(kTestTimeoutMs);
        if (configure)
            configure(downloader);
        // A path with a leading slash is served by the test server; anything else is taken as a
        // complete URL, which lets a test aim at another port.
        downloader.addAtlasStructureItem(testItem("LFLG", path.startsWith(u'/') ? _server.url(path) : path));
        downloader.start();
        // The wait runs the event loop that both the server and the downloader need. It is an
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(test::waitUntil([&delegate] { return delegate.finishCount > 0; }, 10'000));
        EXPECT_EQ(delegate.finishCount, 1);
        const auto& itemDownloader = downloader.itemDownloaderArray().front();
        return {itemDownloader->error(), itemDownloader->dataLength(), downloader.doneTime()};
    }

    // Compares the whole list of entries, not just the chart, so a leftover temporary file fails
    // the check too.
    void expectStoredChartUntouched()
    {
        EXPECT_EQ(folderEntries(_folderPath), QStringList({"LFLG_1305.pdf"}));
        EXPECT_EQ(readFile(_folderPath + QStringLiteral("/LFLG_1305.pdf")), kStoredChart);
    }

    ScopedNow _now;
    TestHttpServer _server;
    QTemporaryDir _folder;
    // Kept apart from the temporary directory so that a test can point the helpers at a subfolder,
    // as the full-disk test does.
    QString _folderPath;
};

TEST_F(MyAtlasHttpDownloadTest, ChartsAreStoredUnderTheirCodeAndCycle)
{
    const QByteArray charsetBody = TestHttpServer::pdf(3000, 'a');
    const QByteArray redirectedBody = TestHttpServer::pdf(70'000, 'b');
    // The content type carries a parameter after "application/pdf", which must not make the
    // downloader refuse the answer.
    TestHttpServer::Script charset;
    charset.contentType = "application/pdf; charset=binary";
    charset.body = charsetBody;
    _server.route("/charset/LFLG.pdf", charset);
    TestHttpServer::Script moved;
    moved.status = 302;
    moved.contentType = "text/html";
    moved.body = "<html>moved</html>";
    moved.extraHeaders = {"Location: /final/LFMN.pdf"};
    _server.route("/moved/LFMN.pdf", moved);
    TestHttpServer::Script final;
    final.body = redirectedBody;
    // Without a length the client cannot know in advance how much will come; the end of the body
    // has to be accepted as it is.
    final.sendContentLength = false;
    _server.route("/final/LFMN.pdf", final);

    // Only LFLG has an old chart, so one run covers both replacing a file and creating a new one.
    seed();
    RecordingDelegate delegate;
    MyAtlasDownloader downloader(&delegate, _folderPath);
    // The <C> in the URL is replaced by the item's code, which gives the routed paths
    // /charset/LFLG.pdf and /moved/LFMN.pdf.
    downloader.addAtlasStructureItem(testItem("LFLG", _server.url("/charset/<C>.pdf")));
    downloader.addAtlasStructureItem(testItem("LFMN", _server.url("/moved/<C>.pdf")));
    downloader.start();
    ASSERT_TRUE(test::waitUntil([&delegate] { return delegate.finishCount > 0; }, 10'000));
    EXPECT_TRUE(downloader.isFinished());
    EXPECT_FALSE(downloader.itemDownloaderArray()[0]->error());
    EXPECT_FALSE(downloader.itemDownloaderArray()[1]->error());
    // The length must be that of the final body, not of the short HTML body that came with the
    // redirect.
    EXPECT_EQ(downloader.itemDownloaderArray()[1]->dataLength(), redirectedBody.size());
    EXPECT_EQ(readFile(_folderPath + "/LFLG_1305.pdf"), charsetBody);
    EXPECT_EQ(readFile(_folderPath + "/LFMN_1305.pdf"), redirectedBody);
    EXPECT_EQ(folderEntries(_folderPath), QStringList({"LFLG_1305.pdf", "LFMN_1305.pdf"}));
}

TEST_F(MyAtlasHttpDownloadTest, AnswersThatAreNotAWholePdfKeepTheStoredChart)
{
    const QByteArray pdf = TestHttpServer::pdf(20'000);
    auto script = [](int status, const QByteArray& contentType, const QByteArray& body) {
        TestHttpServer::Script s;
        s.status = status;
        s.contentType = contentType;
        s.body = body;
        return s;
    };
    // Both answers stop after 9000 bytes. When the full length is announced, the shortfall shows
    // as a lost connection; without a length the transfer looks complete and only the content
    // gives it away, hence code 4 in the table.
    TestHttpServer::Script truncatedWithLength = script(200, "application/pdf", pdf.left(9000));
    truncatedWithLength.announcedLength = pdf.size();
    TestHttpServer::Script truncatedWithoutLength = script(200, "application/pdf", pdf.left(9000));
    truncatedWithoutLength.sendContentLength = false;
    TestHttpServer::Script loopA = script(302, "text/html", "");
    loopA.extraHeaders = {"Location: /loop-b"};
    TestHttpServer::Script loopB = script(301, "text/html", "");
    loopB.extraHeaders = {"Location: /loop-a"};
    // The loop below routes only the path each case starts from, so the second half of the
    // redirect loop is routed here.
    _server.route("/loop-b", loopB);
    TestHttpServer::Script toFtp = script(302, "text/html", "");
    toFtp.extraHeaders = {"Location: ftp://127.0.0.1/LFLG.pdf"};

    // The status counts before the body: a 404 is a missing file even when it carries a real PDF.
    // With status 200 an HTML content type gives code 2, and HTML labelled as PDF gives code 4.
    const struct {
        const char* path;
        TestHttpServer::Script script;
        QString domain;
        int code;
    } cases[] = {
        {"/404-html", script(404, "text/html", "<html>Not found</html>"), MyAtlasURLErrorDomain,
         MyAtlasURLErrorFileDoesNotExist},
        {"/404-pdf", script(404, "application/pdf", pdf), MyAtlasURLErrorDomain, MyAtlasURLErrorFileDoesNotExist},
        {"/410", script(410, "text/html", "<html>Gone</html>"), MyAtlasURLErrorDomain, MyAtlasURLErrorFileDoesNotExist},
        {"/403", script(403, "text/html", "<html>Forbidden</html>"), MyAtlasDownloadErrorDomain, 3},
        {"/500", script(500, "text/html", "<html>Internal error</html>"), MyAtlasDownloadErrorDomain, 3},
        {"/captive-portal", script(200, "text/html", "<html>Please sign in</html>"), MyAtlasDownloadErrorDomain, 2},
        {"/html-labelled-pdf", script(200, "application/pdf", "<html>Please sign in</html>"), MyAtlasDownloadErrorDomain, 4},
        {"/truncated-without-length", truncatedWithoutLength, MyAtlasDownloadErrorDomain, 4},
        {"/truncated-with-length", truncatedWithLength, MyAtlasURLErrorDomain, MyAtlasURLErrorNetworkConnectionLost},
        {"/loop-a", loopA, MyAtlasURLErrorDomain, MyAtlasURLErrorHTTPTooManyRedirects},
        {"/to-ftp", toFtp, MyAtlasURLErrorDomain, MyAtlasURLErrorUnsupportedURL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        _server.route(c.path, c.script);
        const Outcome outcome = download(QString::fromLatin1(c.path));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->domain, c.domain);
        EXPECT_EQ(outcome.error->code, c.code) << qPrintable(MyAtlasErrorDescription(*outcome.error));
        // No length is reported after a failure, even where 9000 bytes had arrived.
        EXPECT_EQ(outcome.dataLength, 0);
        expectStoredChartUntouched();
    }
    // The requests alternate between the two paths, six for /loop-a and five for /loop-b; the
    // redirect in the eleventh answer is no longer followed.
    EXPECT_EQ(_server.requestCount("/loop-a") + _server.requestCount("/loop-b"), 11)
        << "the first request and ten redirects";
    // The HTTP request itself is made once, and the redirect to another scheme ends the download.
    EXPECT_EQ(_server.requestCount("/to-ftp"), 1);
}

TEST_F(MyAtlasHttpDownloadTest, BodiesOverTheCapAreRefused)
{
    const QByteArray pdf = TestHttpServer::pdf(300'000);
    TestHttpServer::Script announced;
    announced.body = pdf;
    _server.route("/announced", announced);
    TestHttpServer::Script unannounced;
    unannounced.body = pdf;
    unannounced.sendContentLength = false;
    _server.route("/unannounced", unannounced);
    // An announced body can be refused from its header, an unannounced one only by counting the
    // bytes as they arrive. Both must end in the same error.
    for (const char* path : {"/announced", "/unannounced"}) {
        SCOPED_TRACE(path);
        const Outcome outcome = download(QString::fromLatin1(path), [&pdf](MyAtlasDownloader& downloader) {
            // The cap is one byte less than the body, the smallest excess there can be.
            downloader.setMaximumDownloadSize(pdf.size() - 1);
        });
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->domain, MyAtlasDownloadErrorDomain);
        EXPECT_EQ(outcome.error->code, MyAtlasDownloadErrorTooLarge);
        expectStoredChartUntouched();
    }
}

TEST_F(MyAtlasHttpDownloadTest, TheTimeOutCountsFromTheLastSignOfLife)
{
    const QByteArray pdf = TestHttpServer::pdf(2000);
    TestHttpServer::Script drip;
    drip.body = pdf;
    drip.chunkSize = 200;
    // A piece comes every 100 ms, well within the 600 ms limit, while the ten together need about
    // a second. A limit on the whole transfer would fail here.
    drip.chunkIntervalMs = kTestTimeoutMs / 6; // ten pieces: the whole takes longer than the time-out
    _server.route("/drip", drip);
    const Outcome dripped = download(QStringLiteral("/drip"));
    EXPECT_FALSE(dripped.error);
    EXPECT_GT(dripped.seconds * 1000, kTestTimeoutMs);
    EXPECT_EQ(readFile(_folderPath + "/LFLG_1305.pdf"), pdf);

    TestHttpServer::Script stall;
    stall.body = pdf;
    // The headers arrive and then nothing more, so the time-out has to run out while the body is
    // awaited.
    stall.stallAfterHeaders = true;
    _server.route("/stall", stall);
    const Outcome stalled = download(QStringLiteral("/stall"));
    ASSERT_TRUE(stalled.error);
    EXPECT_EQ(stalled.error->domain, MyAtlasURLErrorDomain);
    EXPECT_EQ(stalled.error->code, MyAtlasURLErrorTimedOut);
    expectStoredChartUntouched();
}

TEST_F(MyAtlasHttpDownloadTest, RefusedPortFailsTheProbe)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        // Port 0 lets the system choose a free port. Its number must be read before the block
        // ends, because the socket's destructor then closes it and a connection to it is refused.
        closedPort = probe.serverPort();
    }
    const Outcome outcome = download(QStringLiteral("http://127.0.0.1:%1/LFLG.pdf").arg(closedPort));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, MyAtlasURLErrorDomain);
    EXPECT_EQ(outcome.error->code, MyAtlasURLErrorCannotConnectToHost);
    expectStoredChartUntouched();
}

TEST_F(MyAtlasHttpDownloadTest, FolderPathThatIsAFile)
{
    TestHttpServer::Script chart;
    chart.body = TestHttpServer::pdf();
    _server.route("/chart", chart);
    const QString notAFolder = _folder.filePath("not-a-folder");
    writeFile(notAFolder, kStoredChart);
    // The first path is the file itself, the second a folder below it. Neither can serve as or be
    // created as a folder, and the file in the way must survive both attempts.
    for (const QString& atlasFolder : {notAFolder, notAFolder + QStringLiteral("/atlas")}) {
        SCOPED_TRACE(qPrintable(atlasFolder));
        RecordingDelegate delegate;
        MyAtlasDownloader downloader(&delegate, atlasFolder);
        downloader.addAtlasStructureItem(testItem("LFLG", _server.url("/chart")));
        downloader.start();
        ASSERT_TRUE(test::waitUntil([&delegate] { return delegate.finishCount > 0; }, 10'000));
        const auto& error = downloader.itemDownloaderArray().front()->error();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, MyAtlasFileErrorDomain);
        EXPECT_EQ(readFile(notAFolder), kStoredChart);
        EXPECT_EQ(folderEntries(_folderPath), QStringList({"not-a-folder"}));
    }
}

TEST_F(MyAtlasHttpDownloadTest, StopInTheMiddleLeavesNothingHalfWritten)
{
    TestHttpServer::Script drip;
    drip.body = TestHttpServer::pdf(4000);
    // 4000 bytes in pieces of 100 every 20 ms take about 0.8 seconds, which leaves time to stop in
    // the middle.
    drip.chunkSize = 100;
    drip.chunkIntervalMs = 20;
    _server.route("/slow", drip);
    seed();
    RecordingDelegate delegate;
    MyAtlasDownloader downloader(&delegate, _folderPath);
    downloader.addAtlasStructureItem(testItem("LFLG", _server.url("/slow")));
    downloader.addAtlasStructureItem(testItem("LFMN", _server.url("/slow")));
    downloader.start();
    // Both bodies are on their way to temporary files.
    ASSERT_TRUE(test::waitUntil([this] { return _server.bodyBytesSent("/slow") >= 1000; }, 5000));
    downloader.stop();
    // Checked right after stop(), before the event loop runs again, so the temporary files must
    // already be gone when stop() returns.
    expectStoredChartUntouched();
    // The condition is never true: this just runs the event loop for 300 ms, so that a late reply
    // or callback would show in the checks below. A stopped download reports neither a loaded
    // chart nor an end.
    test::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(delegate.loadedCodes.isEmpty());
    EXPECT_EQ(delegate.finishCount, 0);
    expectStoredChartUntouched();
}

TEST_F(MyAtlasHttpDownloadTest, DelegateMayReleaseTheDownloaderFromItsEndCallback)
{
    TestHttpServer::Script chart;
    chart.body = TestHttpServer::pdf();
    _server.route("/chart", chart);
    for (const char* probePath : {"/chart", "/missing"}) {
        SCOPED_TRACE(probePath);
        RecordingDelegate delegate;
        auto downloader = std::make_unique<MyAtlasDownloader>(&delegate, _folderPath);
        // The delegate destroys the downloader while the downloader is still inside its own call,
        // so the downloader must not touch its members after this callback returns.
        delegate.onFinish = [&downloader](MyAtlasDownloader&) { downloader.reset(); };
        downloader->addAtlasStructureItem(testItem("LFLG", _server.url(QString::fromLatin1(probePath))));
        // Three more items follow the first, so the end is tested with a longer list, both when
        // the first path is routed and when it is not.
        for (const char* code : {"LFMN", "LFBO", "LFPG"})
            downloader->addAtlasStructureItem(testItem(QString::fromLatin1(code), _server.url("/chart")));
        downloader->start();
        ASSERT_TRUE(test::waitUntil([&downloader] { return downloader == nullptr; }, 10'000));
        test::waitUntil([] { return false; }, 50); // the replies and the network manager go on the event loop
        // The end is reported once, also after the extra turn of the event loop that follows the
        // release.
        EXPECT_EQ(delegate.finishCount, 1);
    }
}

TEST_F(MyAtlasHttpDownloadTest, FullDiskFailsWithOutOfSpaceAndKeepsTheStoredChart)
{
    // The helpers now work inside the small volume. The volume object is local to the test, so it
    // goes before the fixture removes the temporary directory around it.
    _folderPath = _folder.filePath("volume");
    ASSERT_TRUE(QDir().mkpath(_folderPath));
    const test::TinyVolume volume(_folderPath, "64k");
    if (!volume.isMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << qPrintable(volume.error()) << "): full-disk case not run";
    // The old chart is written before the filler, while there is still room for it.
    seed();
    {
        // Fill the volume, less room than the new chart needs.
        QFile filler(_folderPath + QStringLiteral("/filler"));
        // Unbuffered, so that a full volume shows in the result of the write itself and ends the
        // loop below.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        // Giving back 16 KB, four of the blocks, leaves room to begin a temporary file but not for
        // the 60,000 bytes of the new chart.
        QFile::resize(_folderPath + QStringLiteral("/filler"), filler.size() - 16 * 1024);
    }
    TestHttpServer::Script big;
    big.body = TestHttpServer::pdf(60'000);
    _server.route("/big", big);
    RecordingDelegate delegate;
    MyAtlasDownloader downloader(&delegate, _folderPath);
    downloader.addAtlasStructureItem(testItem("LFLG", _server.url("/big")));
    downloader.start();
    ASSERT_TRUE(test::waitUntil([&delegate] { return delegate.finishCount > 0; }, 10'000));
    const auto& error = downloader.itemDownloaderArray().front()->error();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, MyAtlasFileErrorDomain);
    EXPECT_EQ(error->code, MyAtlasFileWriteOutOfSpaceError) << qPrintable(MyAtlasErrorDescription(*error));
    // The filler is an expected entry here, so the shared check, which allows only the chart,
    // cannot be used.
    EXPECT_EQ(folderEntries(_folderPath), QStringList({"LFLG_1305.pdf", "filler"}));
    EXPECT_EQ(readFile(_folderPath + QStringLiteral("/LFLG_1305.pdf")), kStoredChart);
}

} // namespace
