// The atlas window's download over the network, from publishers served by an HTTP server of the test's own on
// 127.0.0.1: what the Download… button asks for follows the folder as it is when the button is pressed, and a folder
// that cannot be written to says so.
#include "AtlasWindowControllerFixture.h"
#include "MyFileManagerAdditions.h"
#include "TestHttpServer.h"
#include "TestMounts.h"

#include <QSettings>
#include <algorithm>

using namespace windowtest;

namespace {

const QString kEndpointKeys[] = {QStringLiteral("AtlasCivilEndpoint"), QStringLiteral("AtlasMilitaryEndpoint")};

// Both publishers at the test's server, set before the atlas structure reads them.
class ServedPublishers {
protected:
    ServedPublishers()
    {
        EXPECT_TRUE(_server.listen());
        QSettings settings;
        for (const QString& key : kEndpointKeys)
            settings.setValue(key, _server.url(QString()));
    }
    ~ServedPublishers()
    {
        QSettings settings;
        for (const QString& key : kEndpointKeys)
            settings.remove(key);
    }

    TestHttpServer _server;
};

} // namespace

class MyAtlasWindowHttpDownloadTest : public ServedPublishers, public MyAtlasWindowControllerTest {
protected:
    MyAtlasWindowHttpDownloadTest()
    {
        _controller->setTransport(nullptr); // the network
        TestHttpServer::Script chart;
        chart.body = TestHttpServer::pdf();
        for (const MyAtlasStructureItemPtr& item : _structure->itemArray())
            _server.route(servedPath(item->code()), chart);
    }

    // The path at which the item of that code is published for cycle "1305".
    QByteArray servedPath(const QString& code) const
    {
        QString pattern = _structure->itemWithCode(code)->urlPattern();
        pattern.replace(QStringLiteral("<R>"), QStringLiteral("1305"))
            .replace(QStringLiteral("<C>"), code.toUpper())
            .replace(QStringLiteral("<c>"), code.toLower());
        return QUrl(pattern).path().toUtf8();
    }
};

TEST_F(MyAtlasWindowHttpDownloadTest, chartsDeletedWhileTheWindowIsOpenAreDownloadedAtTheNextDownload)
{
    // Everything but LFPG, whose absence the window knows of.
    storeAtlas({{"CTL", 2}, {"MAN", 2}, {"GEN", 2}, {"SIV", 2}, {"LFLG", 2}, {"LFLS", 2}, {"LFLB", 2}, {"LFAA", 1}});
    open();
    ASSERT_EQ(_controller->auditReport()->state(), MyAtlasAuditStateIncomplete);
    ASSERT_TRUE(shown(ui().downloadButton));
    // Two more go while the window is open.
    ASSERT_TRUE(QFile::remove(_atlas.filePath(QStringLiteral("LFLS_1305.pdf"))));
    ASSERT_TRUE(QFile::remove(_atlas.filePath(QStringLiteral("LFLB_1305.pdf"))));

    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    ASSERT_NE(_controller->atlasDownloader(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return _controller->atlasDownloader() == nullptr; }, 20'000));

    EXPECT_TRUE(_sheets.alerts.isEmpty());
    // The probe first, then what is missing now, each once.
    ASSERT_FALSE(_server.requests().isEmpty());
    EXPECT_EQ(_server.requests().first(), servedPath(QStringLiteral("LFLG")));
    QList<QByteArray> requested = _server.requests();
    QList<QByteArray> expected;
    for (const char* code : {"LFLG", "LFLS", "LFLB", "LFPG"})
        expected.append(servedPath(QString::fromLatin1(code)));
    std::sort(requested.begin(), requested.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(requested, expected);
    for (const char* code : {"LFLS", "LFLB", "LFPG"})
        EXPECT_TRUE(QFileInfo::exists(_atlas.filePath(QString::fromLatin1(code) + QStringLiteral("_1305.pdf")))) << code;
    EXPECT_EQ(_controller->auditReport()->state(), MyAtlasAuditStateOk);
    EXPECT_FALSE(shown(ui().downloadButton));
}

TEST_F(MyAtlasWindowHttpDownloadTest, aFolderOnAReadOnlyVolumeSaysItCannotBeWrittenToAndOffersAnotherOne)
{
    storeAtlas({{"LFLS", 2}});
    const test::ReadOnlyMount readOnly(_atlas.path());
    if (!readOnly.isReadOnly())
        GTEST_SKIP() << "a read-only mount needs the right to mount";
    open();
    ASSERT_TRUE(shown(ui().downloadButton));

    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return _controller->atlasDownloader() == nullptr; }, 20'000));
    ASSERT_EQ(_sheets.alerts.size(), 1);
    const QString folderName = QFileInfo(_atlas.path()).fileName();
    EXPECT_EQ(_sheets.alerts[0].messageText, format("atlas-folder-error-permission-message", {folderName}));
    EXPECT_EQ(_sheets.alerts[0].informativeText,
              format("atlas-folder-error-read-only-information",
                     {MyFileManagerAdditions::volumeDisplaNameAtPath(_atlas.path())}));
    EXPECT_EQ(_sheets.alerts[0].buttonTitles,
              QStringList({text("button-title-cancel"), text("button-title-choose-folder")}));

    // Another folder, chosen there, receives the download.
    _sheets.answerAlert(MyAlertFirstButtonReturn + 1);
    ASSERT_EQ(_sheets.folderPanels, 1);
    _sheets.answerFolderPanel(_documents.path());
    ASSERT_TRUE(test::waitUntil([&] { return _controller->atlasDownloader() == nullptr; }, 20'000));
    EXPECT_EQ(_sheets.alerts.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(QDir(_documents.path()).filePath(QStringLiteral("LFLG_1305.pdf"))));
    EXPECT_EQ(_controller->auditReport()->state(), MyAtlasAuditStateOk);
}
