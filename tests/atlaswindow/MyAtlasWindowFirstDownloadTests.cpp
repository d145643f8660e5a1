// The first download in a home of the test's own: the folder proposed lies in the desktop's Documents folder, or in
// the home itself when there is none, and is made there; a folder the user chooses is made one level deep only.
#include "AtlasWindowControllerFixture.h"

using namespace windowtest;

namespace {

struct FirstDownloadCase {
    const char* name;
    bool homeHasDocuments;
    const char* chosenFolder;  // relative to the home; null to take the proposed folder
    const char* expectedFolder; // relative to the home; made and downloaded into, or null for the creation error
};

void PrintTo(const FirstDownloadCase& row, std::ostream* out)
{
    *out << row.name;
}

const FirstDownloadCase kFirstDownloadCases[] = {
    {"ProposedInDocuments", true, nullptr, "Documents/Atlas VAC"},
    {"ProposedInHomeWithoutDocuments", false, nullptr, "Atlas VAC"},
    {"ChosenFolderWithoutParent", false, "gone/Atlas", nullptr},
};

} // namespace

class MyAtlasWindowFirstDownloadTest : public MyAtlasWindowControllerTest,
                                       public testing::WithParamInterface<FirstDownloadCase> {
protected:
    MyAtlasWindowFirstDownloadTest()
        : _savedHome(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(_home.path()));
        _controller->setDocumentsFolder(QString()); // the desktop's own
    }
    ~MyAtlasWindowFirstDownloadTest() override { qputenv("HOME", _savedHome); }

    QString inHome(const char* relativePath) const { return QDir(_home.path()).filePath(QString::fromUtf8(relativePath)); }

    QTemporaryDir _home;
    const QByteArray _savedHome;
};

INSTANTIATE_TEST_SUITE_P(Folders, MyAtlasWindowFirstDownloadTest, testing::ValuesIn(kFirstDownloadCases),
                         [](const testing::TestParamInfo<FirstDownloadCase>& info) { return info.param.name; });

TEST_P(MyAtlasWindowFirstDownloadTest, makesTheFolderAndDownloadsOrSaysItCannotBeMade)
{
    const FirstDownloadCase& row = GetParam();
    if (row.homeHasDocuments) {
        ASSERT_TRUE(QDir(_home.path()).mkdir(QStringLiteral("Documents")));
    }
    open();
    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    ASSERT_EQ(_sheets.alerts.size(), 1);
    EXPECT_EQ(_sheets.alerts[0].messageText, text("atlas-alert-first-download-message"));

    if (!row.chosenFolder) {
        // The sheet names the folder proposed and the folder that holds it.
        const QString expected = inHome(row.expectedFolder);
        EXPECT_EQ(_sheets.alerts[0].informativeText,
                  format("atlas-alert-first-download-information",
                         {QFileInfo(expected).fileName(), QFileInfo(QFileInfo(expected).path()).fileName()}));
        _sheets.answerAlert(MyAlertFirstButtonReturn);
    } else {
        _sheets.answerAlert(MyAlertFirstButtonReturn + 2);
        _sheets.answerFolderPanel(inHome(row.chosenFolder));
    }

    if (row.expectedFolder) {
        EXPECT_EQ(_sheets.alerts.size(), 1);
        EXPECT_TRUE(QFileInfo(inHome(row.expectedFolder)).isDir());
        EXPECT_EQ(MyAtlasFolder(QString()), inHome(row.expectedFolder));
        ASSERT_NE(_controller->atlasDownloader(), nullptr);
        EXPECT_FALSE(_transport->started.isEmpty());
    } else {
        EXPECT_EQ(_controller->atlasDownloader(), nullptr);
        EXPECT_TRUE(_transport->started.isEmpty());
        ASSERT_EQ(_sheets.alerts.size(), 2);
        EXPECT_EQ(_sheets.alerts[1].messageText,
                  format("atlas-folder-error-create-message", {QFileInfo(inHome(row.chosenFolder)).fileName()}));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(inHome(row.chosenFolder)).path()));
    }
}
