// Export to KML from the document: the routes written, Google Earth opened when asked, and the replace question
// about the name that the export will really write.
#include "DocumentRequests.h"
#include "DocumentTestFixture.h"
#include "FileDialogUser.h"

using namespace documenttest;

namespace {

// A desktop that may or may not have Google Earth, and records what it is asked to open.
class Workspace : public MyWorkspace {
public:
    bool hasGoogleEarth = false;
    bool openSucceeds = true;
    QStringList opened;
    QString fullPathForApplication(const QString& name) override
    {
        return hasGoogleEarth && name == QStringLiteral("Google Earth") ? QStringLiteral("/opt/google/earth") : QString();
    }
    bool openFile(const QString& path, const QString& application) override
    {
        opened << path + QStringLiteral(" with ") + application;
        return openSucceeds;
    }
};

} // namespace

TEST_F(MyDocumentTest, KMLExportWritesTheRoutesAndOpensThemInGoogleEarthWhenAsked)
{
    Workspace workspace;
    MyWorkspace::setShared(&workspace);
    int beeps = 0;
    MySetBeepHandler([&beeps] { ++beeps; });
    MyDocument* document = untitled();
    document->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))));

    // Without Google Earth the check box is off and cannot be ticked.
    prompt.filesToSave.push_back(folder.filePath(QStringLiteral("trip")));
    prompt.saveCheckBoxAnswers.push_back(true);
    document->actionShowExportToKMLPanel(nullptr);
    ASSERT_EQ(prompt.saveCheckBoxes.size(), 1);
    EXPECT_FALSE(prompt.saveCheckBoxes[0].enabled);
    const QByteArray kml = fileBytes(folder.filePath(QStringLiteral("trip.kml")));
    EXPECT_TRUE(kml.contains("<kml xmlns=\"http://www.opengis.net/kml/2.2\">"));
    EXPECT_TRUE(kml.contains("LFLS"));
    EXPECT_TRUE(workspace.opened.isEmpty());

    workspace.hasGoogleEarth = true;
    prompt.filesToSave.push_back(folder.filePath(QStringLiteral("again.kml")));
    prompt.saveCheckBoxAnswers.push_back(true);
    document->actionShowExportToKMLPanel(nullptr);
    EXPECT_TRUE(prompt.saveCheckBoxes[1].enabled);
    EXPECT_EQ(workspace.opened, QStringList({folder.filePath(QStringLiteral("again.kml")) + " with Google Earth"}));
    EXPECT_EQ(beeps, 0);

    MyLogCapture capture;
    workspace.openSucceeds = false;
    document->exportToKmlPanelDidEnd(folder.filePath(QStringLiteral("third.kml")), true);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(capture.count(QStringLiteral("failed to open")), 1);

    document->exportToKmlPanelDidEnd(folder.filePath(QStringLiteral("no/such/folder/x.kml")), false);
    EXPECT_EQ(beeps, 2);
    ASSERT_EQ(prompt.presentedErrors.size(), 1);
    EXPECT_EQ(prompt.presentedErrors[0].code, 4);
    MySetBeepHandler({});
    MyWorkspace::setShared(nullptr);
}

// "trip" typed in the real export dialog names "trip.kml": with that file on disk, the dialog asks about it, and
// No writes nothing.
TEST_F(MyDocumentTest, KMLExportAsksBeforeReplacingTheFileThatTheTypedNameWillWrite)
{
    MyDocument* document = untitled();
    document->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))));
    const QString existing = folder.filePath(QStringLiteral("trip.kml"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older export");
    }
    MyPrompt::setShared(nullptr); // the real dialogs
    QStringList questions;
    bool typed = false;
    bool returned = false; // Return was pressed and what it raised was answered
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            questions << box->text();
            QTest::keyClick(box, Qt::Key_Escape); // No
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (returned) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (name && !typed) {
                typed = true;
                dialog->setDirectory(folder.path()); // the user goes to the folder
                name->clear();
                QTest::keyClicks(name, QStringLiteral("trip"));
                // From a turn of its own: the question runs an event loop in which this poll must go on.
                QTimer::singleShot(0, name, [&returned, name] {
                    QTest::keyClick(name, Qt::Key_Return);
                    returned = true;
                });
            }
        }
    });
    user.start(10);
    document->actionShowExportToKMLPanel(nullptr);
    user.stop();
    MyPrompt::setShared(&prompt);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("trip.kml"))) << questions[0].toStdString();
    EXPECT_EQ(fileBytes(existing), QByteArray("older export"));
}

// A dialog that gives the name without the extension: the export asks itself before "trip.kml" is replaced.
TEST_F(MyDocumentTest, KMLExportAsksItselfWhenOnlyTheAddedExtensionNamesAnExistingFile)
{
    MyDocument* document = untitled();
    document->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))));
    const QString existing = folder.filePath(QStringLiteral("trip.kml"));
    for (const bool replace : {false, true}) {
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("older export");
        }
        prompt.filesToSave = {folder.filePath(QStringLiteral("trip"))};
        prompt.replaceAnswers = {replace};
        prompt.replaceQuestions.clear();
        document->actionShowExportToKMLPanel(nullptr);
        EXPECT_EQ(prompt.saveDefaultSuffixes.last(), QStringLiteral("kml"));
        EXPECT_EQ(prompt.replaceQuestions, QStringList({"trip.kml"}));
        EXPECT_EQ(fileBytes(existing).contains("LFLS"), replace);
    }
}

// The export dialog starts where the last export went, between runs too; the first export of a saved document
// starts beside it, that of an untitled one in the Documents folder.
TEST_F(MyDocumentTest, KMLExportStartsWhereTheLastExportWent)
{
    test::TemporaryHome home;
    QStringList folders;
    for (const char* name : {"Flights", "Exports", "Other"}) {
        QDir(folder.path()).mkpath(QString::fromLatin1(name));
        folders << QFileInfo(folder.filePath(QString::fromLatin1(name))).absoluteFilePath();
    }
    const QString flights = folders[0], exports = folders[1], other = folders[2];
    MyDocument* saved = untitled();
    saved->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))));
    prompt.filesToSave = {QDir(flights).filePath(QStringLiteral("Trip"))};
    ASSERT_TRUE(test::save(saved));
    MyDocument* fresh = untitled();
    fresh->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLB"))));

    MyPrompt::setShared(nullptr); // the real dialogs
    test::FileDialogUser user({{}, {exports, QStringLiteral("trip")}, {}, {other, QStringLiteral("again")}, {}});
    fresh->actionShowExportToKMLPanel(nullptr);
    saved->actionShowExportToKMLPanel(nullptr);
    saved->actionShowExportToKMLPanel(nullptr);
    fresh->actionShowExportToKMLPanel(nullptr);
    saved->actionShowExportToKMLPanel(nullptr);
    MyPrompt::setShared(&prompt);

    EXPECT_EQ(user.startFolders, (QStringList {home.documents(), flights, exports, exports, other}));
    EXPECT_EQ(user.qtsOwn, QList<bool>(5, true));
    EXPECT_TRUE(fileBytes(QDir(exports).filePath(QStringLiteral("trip.kml"))).contains("LFLS"));
    EXPECT_TRUE(fileBytes(QDir(other).filePath(QStringLiteral("again.kml"))).contains("LFLB"));
}
