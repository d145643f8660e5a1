// The document's Open and Save dialogs start in the folder last used for documents, kept between runs, unless the
// document proposes its own folder; a folder that has gone gives the Documents folder, else home.
#include "DocumentRequests.h"
#include "FileDialogUser.h"
#include "MySettings.h"
#include "TextDocumentFixture.h"

#include <QDir>
#include <QFileInfo>

using test::FileDialogUser;
using test::MyDocumentBaseTest;
using test::TextDocument;
using test::writeFile;

namespace {

// The key under which the folder of the documents' dialogs is kept between runs.
const QString documentFolderKey = QStringLiteral("DocumentDialogFolder");

class MyFileDialogFoldersTest : public MyDocumentBaseTest {
protected:
    test::TemporaryHome home;

    void SetUp() override
    {
        MyDocumentBaseTest::SetUp();
        MySettings::remove(documentFolderKey);
        MyPrompt::setShared(nullptr); // the real dialogs
    }

    void TearDown() override
    {
        MyPrompt::setShared(&prompt);
        MySettings::remove(documentFolderKey);
        MyDocumentBaseTest::TearDown();
    }

    QString subfolder(const QString& name) const
    {
        QDir(folder.path()).mkpath(name);
        return QFileInfo(folder.filePath(name)).absoluteFilePath();
    }

    static void openWithTheDialog() { MyDocumentController::shared().openDocument(nullptr); }
};

} // namespace

// Each dialog starts where the last one chose, Open and Save alike; Save As of a saved document proposes its own
// folder all the same, and what it chooses is remembered too.
TEST_F(MyFileDialogFoldersTest, OpenAndSaveStartWhereADocumentWasLastOpenedOrSaved)
{
    const QString alps = subfolder(QStringLiteral("Alps"));
    const QString jura = subfolder(QStringLiteral("Jura"));
    const QString vosges = subfolder(QStringLiteral("Vosges"));
    writeFile(QDir(alps).filePath(QStringLiteral("Chamonix.txtdoc")), "TEXT:Chamonix");
    writeFile(QDir(jura).filePath(QStringLiteral("Dole.txtdoc")), "TEXT:Dole");

    FileDialogUser user({{alps, QStringLiteral("Chamonix.txtdoc")},
                         {jura, QStringLiteral("Dole.txtdoc")},
                         {vosges, QStringLiteral("Epinal")},
                         {},
                         {},
                         {jura, QStringLiteral("Chamonix copy")}});
    openWithTheDialog();
    openWithTheDialog();
    auto* untitled = static_cast<TextDocument*>(MyDocumentController::shared().openUntitledDocument());
    ASSERT_TRUE(untitled);
    untitled->setContent("Epinal");
    ASSERT_TRUE(test::save(untitled));
    openWithTheDialog(); // cancelled
    MyDocumentBase* chamonix = MyDocumentController::shared().documentForPath(QDir(alps).filePath("Chamonix.txtdoc"));
    ASSERT_TRUE(chamonix);
    EXPECT_FALSE(test::saveAs(chamonix)); // cancelled
    EXPECT_TRUE(test::saveAs(chamonix));

    EXPECT_EQ(user.startFolders, (QStringList {home.documents(), alps, jura, vosges, alps, alps}));
    EXPECT_EQ(user.qtsOwn, QList<bool>(6, true));
    EXPECT_EQ(untitled->filePath(), QDir(vosges).filePath(QStringLiteral("Epinal.txtdoc")));
    EXPECT_EQ(MySettings::stringForKey(documentFolderKey), jura) << "kept for the next run";
}

// A folder kept by an earlier run is where the dialog starts while it exists; once it has gone, the Documents
// folder, and home when there is none.
TEST_F(MyFileDialogFoldersTest, AFolderThatHasGoneGivesTheDocumentsFolderElseHome)
{
    const QString kept = subfolder(QStringLiteral("Kept"));
    const struct {
        bool keptFolderExists;
        bool documentsExist;
        QString expected;
    } cases[] = {
        {true, true, kept},
        {false, true, home.documents()},
        {false, false, home.path()},
    };
    for (const auto& c : cases) {
        MySettings::setString(documentFolderKey, kept);
        if (!c.keptFolderExists)
            QDir(kept).removeRecursively();
        if (!c.documentsExist)
            QDir(home.documents()).removeRecursively();
        FileDialogUser user; // cancels
        openWithTheDialog();
        EXPECT_EQ(user.startFolders, QStringList {c.expected}) << c.expected.toStdString();
    }
}
