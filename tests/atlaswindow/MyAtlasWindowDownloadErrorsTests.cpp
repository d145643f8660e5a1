// What the atlas window tells of a download that could not be done: every failure of the probe by its domain and
// code, a chart that is not published (HTTP 404 or 410), and an atlas folder that cannot be made.
#include "AtlasWindowControllerFixture.h"

#include "MyFileManagerAdditions.h"

using namespace windowtest;

namespace {

// Drives an open atlas window through downloads that go wrong and checks the alert that each one
// leaves. The fixture stores a small atlas and opens the window. A shared helper then starts a
// download, lets the test end its first transfer in the fake transport, and hands back the
// resulting alert. One test feeds that helper a table of errors, another feeds it HTTP statuses.
// The last test needs no transfer to fail: the folder is gone, so the click itself must raise the
// alert, and the answer to it must lead on to a download.
struct ErrorRow {
    QString domain;
    int code;
    const char* message;     // key, or the permission message with the folder's name
    const char* information; // key
    bool chooseFolderButton;
};

} // namespace

class MyAtlasWindowDownloadErrorsTest : public MyAtlasWindowControllerTest {
protected:
    void SetUp() override
    {
        storeAtlas({{"LFLS", 2}});
        open();
    }

    // Starts a download, lets the script end its probe and returns the one alert that follows.
    std::optional<MyAtlasAlert> alertAfterProbe(const std::function<void(atlastest::FakeTransport::Transfer*)>& script)
    {
        // Alerts pile up in the list over the rows of a test, so the check is on growth: with 4
        // alerts before, there must be exactly 5 after.
        const qsizetype alertsBefore = _sheets.alerts.size();
        _controller->actionStartDownload(nullptr);
        atlastest::FakeTransport::Transfer* probe = _transport->find(QStringLiteral("LFLG"));
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value. A failure
        // is recorded here and an empty optional returned, so the caller has to assert on the
        // result before reading it.
        EXPECT_NE(probe, nullptr);
        if (!probe)
            return std::nullopt;
        script(probe);
        // The downloader going away marks the end of the download, so the alerts are counted only
        // after it.
        EXPECT_TRUE(test::waitUntil([&] { return _controller->atlasDownloader() == nullptr; }));
        EXPECT_EQ(_sheets.alerts.size(), alertsBefore + 1);
        if (_sheets.alerts.size() != alertsBefore + 1)
            return std::nullopt;
        // A copy, so that what the caller checks does not depend on the list once the alert is
        // answered.
        MyAtlasAlert alert = _sheets.alerts.last();
        _sheets.answerAlert(MyAlertFirstButtonReturn); // Cancel
        return alert;
    }

    // The last part of the path, as the texts show it: "/tmp/atlas" gives "atlas".
    QString folderName() const { return QFileInfo(_atlas.path()).fileName(); }
};

TEST_F(MyAtlasWindowDownloadErrorsTest, everyFailureOfTheProbeHasItsText)
{
    const QString& file = MyAtlasFileErrorDomain;
    const QString& url = MyAtlasURLErrorDomain;
    const QString& download = MyAtlasDownloadErrorDomain;
    // Only the first three rows offer another folder: they are the file errors that a different
    // place could cure.
    const ErrorRow rows[] = {
        {file, MyAtlasFileWriteNoPermissionError, "atlas-folder-error-permission-message",
         "atlas-folder-error-permission-information", true},
        {file, MyAtlasFileWriteVolumeReadOnlyError, "atlas-folder-error-permission-message",
         "atlas-folder-error-read-only-information", true},
        {file, MyAtlasFileWriteOutOfSpaceError, "atlas-download-error-message",
         "atlas-download-error-information-out-of-space", true},
        {url, MyAtlasURLErrorNotConnectedToInternet, "atlas-download-error-message",
         "atlas-download-error-information-no-internet", false},
        {url, MyAtlasURLErrorTimedOut, "atlas-download-error-message", "atlas-download-error-information-unreachable",
         false},
        {url, MyAtlasURLErrorCannotFindHost, "atlas-download-error-message",
         "atlas-download-error-information-unreachable", false},
        {url, MyAtlasURLErrorCannotConnectToHost, "atlas-download-error-message",
         "atlas-download-error-information-unreachable", false},
        {url, MyAtlasURLErrorResourceUnavailable, "atlas-download-error-message",
         "atlas-download-error-information-not-found", false},
        {url, MyAtlasURLErrorFileDoesNotExist, "atlas-download-error-message",
         "atlas-download-error-information-not-found", false},
        // Any other: the generic text, and the error in the log.
        {url, MyAtlasURLErrorUnknown, "atlas-download-error-message", "atlas-download-error-information-other", false},
        {url, MyAtlasURLErrorNetworkConnectionLost, "atlas-download-error-message",
         "atlas-download-error-information-other", false},
        {url, MyAtlasURLErrorSecureConnectionFailed, "atlas-download-error-message",
         "atlas-download-error-information-other", false},
        {file, MyAtlasFileWriteUnknownError, "atlas-download-error-message", "atlas-download-error-information-other",
         false},
        {download, MyAtlasDownloadErrorNoTransfer, "atlas-download-error-message",
         "atlas-download-error-information-other", false},
        {download, MyAtlasDownloadErrorNotPdfMediaType, "atlas-download-error-message",
         "atlas-download-error-information-other", false},
        {download, MyAtlasDownloadErrorHttpStatus, "atlas-download-error-message",
         "atlas-download-error-information-other", false},
        {download, MyAtlasDownloadErrorNotPdfDocument, "atlas-download-error-message",
         "atlas-download-error-information-other", false},
        {download, MyAtlasDownloadErrorTooLarge, "atlas-download-error-message",
         "atlas-download-error-information-other", false},
        {QStringLiteral("elsewhere"), MyAtlasFileWriteNoPermissionError, "atlas-download-error-message",
         "atlas-download-error-information-other", false},
    };
    // Goes into the information of the read-only and out-of-space rows, which speak of the volume
    // and not of the folder.
    const QString volume = MyFileManagerAdditions::volumeDisplaNameAtPath(_atlas.path());
    for (const ErrorRow& row : rows) {
        // All rows fail on the same lines, so the trace names the domain and code of the row at
        // fault.
        SCOPED_TRACE(testing::Message() << row.domain.toStdString() << " " << row.code);
        // Made for each row and before the download starts, so that it is there when the error is
        // logged.
        MyLogCapture capture;
        const auto alert = alertAfterProbe([&](atlastest::FakeTransport::Transfer* probe) {
            _transport->fail(probe, MyError {row.domain, row.code, QStringLiteral("why"), {}});
        });
        ASSERT_TRUE(alert);
        // A code counts only together with its domain: the "elsewhere" row carries the
        // no-permission code and must still get the generic text.
        const bool fileRow = row.domain == file;
        const bool permission = fileRow && row.code == MyAtlasFileWriteNoPermissionError;
        const bool readOnly = fileRow && row.code == MyAtlasFileWriteVolumeReadOnlyError;
        const bool outOfSpace = fileRow && row.code == MyAtlasFileWriteOutOfSpaceError;
        // Permission puts the folder's name in both texts, read-only has the folder in the message
        // and the volume in the information, and out of space has the volume in the information
        // alone. The other rows take their texts unformatted.
        EXPECT_EQ(alert->messageText,
                  permission || readOnly ? format(row.message, {folderName()}) : text(row.message));
        EXPECT_EQ(alert->informativeText, permission              ? format(row.information, {folderName()})
                                          : outOfSpace || readOnly ? format(row.information, {volume})
                                                                   : text(row.information));
        // The lists are compared in order, so Cancel has to come first, which agrees with the
        // cancel index of 0.
        QStringList buttons {text("button-title-cancel")};
        if (row.chooseFolderButton)
            buttons.append(text("button-title-choose-folder"));
        EXPECT_EQ(alert->buttonTitles, buttons);
        EXPECT_EQ(alert->cancelButtonIndex, 0);
        // The log is checked both ways: a key ending in "-other" needs the logged error, while one
        // ending in "-not-found" must leave no such line.
        const bool other = QString::fromLatin1(row.information).endsWith(QLatin1String("-other"));
        EXPECT_EQ(capture.contains(QStringLiteral("-[MyAtlasWindowController beginDownloadErrorSheet:] error = ")),
                  other);
    }
}

TEST_F(MyAtlasWindowDownloadErrorsTest, aChartThatIsNotPublishedSaysSo)
{
    // These transfers are answered and not failed, so the step from HTTP status to text is tested
    // too. The table's plain HTTP status error gets the generic text instead.
    for (const int status : {404, 410}) {
        SCOPED_TRACE(status);
        const auto alert = alertAfterProbe([&](atlastest::FakeTransport::Transfer* probe) {
            _transport->answer(probe, status, QStringLiteral("text/html"), "<html>Not Found</html>");
        });
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->messageText, text("atlas-download-error-message"));
        EXPECT_EQ(alert->informativeText, text("atlas-download-error-information-not-found"));
    }
    // Another status is an unexpected failure.
    const auto alert = alertAfterProbe([&](atlastest::FakeTransport::Transfer* probe) {
        _transport->answer(probe, 503, QStringLiteral("text/html"), "<html>Busy</html>");
    });
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->informativeText, text("atlas-download-error-information-other"));
}

TEST_F(MyAtlasWindowDownloadErrorsTest, aFolderThatCannotBeMadeOffersAnotherOne)
{
    // The folder's parent goes away after the window opened: the folder cannot be made again (one level only).
    const QString parent = _atlas.filePath(QStringLiteral("parent"));
    const QString folder = QDir(parent).filePath(QStringLiteral("Atlas"));
    ASSERT_TRUE(QDir().mkpath(folder));
    MySetAtlasFolder(folder, nullptr);
    // The parent has to go as well: with it still there, the folder could simply be made again.
    ASSERT_TRUE(QDir(parent).removeRecursively());
    const qsizetype alertsBefore = _sheets.alerts.size();
    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    // Checked without waiting: by the time the click returns, the download must have been refused
    // and the alert shown.
    EXPECT_EQ(_controller->atlasDownloader(), nullptr);
    ASSERT_EQ(_sheets.alerts.size(), alertsBefore + 1);
    // A reference into the list, so every check on it comes before the alert is answered.
    const MyAtlasAlert& alert = _sheets.alerts.last();
    EXPECT_EQ(alert.messageText, format("atlas-folder-error-create-message", {"Atlas"}));
    EXPECT_EQ(alert.informativeText,
              format("atlas-folder-error-create-information",
                     {MyFileManagerAdditions::volumeDisplaNameAtPath(_atlas.path())}));
    EXPECT_EQ(alert.buttonTitles, QStringList({text("button-title-cancel"), text("button-title-choose-folder")}));
    EXPECT_EQ(alert.cancelButtonIndex, 0);
    // The failed attempt must not have made the missing parent on its way.
    EXPECT_FALSE(QFileInfo::exists(parent));

    // Choosing another folder downloads into it.
    _sheets.answerAlert(MyAlertFirstButtonReturn + 1);
    // First button plus 1 is the second title, the folder choice. The test stops here without a
    // panel, since the next step answers it.
    ASSERT_EQ(_sheets.folderPanels, 1);
    _sheets.answerFolderPanel(_documents.path());
    EXPECT_EQ(MyAtlasFolder(QString()), _documents.path());
    // The download goes on from the panel's answer, with no second click.
    EXPECT_NE(_controller->atlasDownloader(), nullptr);
}
