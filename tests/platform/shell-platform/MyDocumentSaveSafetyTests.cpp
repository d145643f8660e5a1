// What a save may go over: the file the user was asked about, never another window's file, and the document's own
// file only as this document last saw it unless the user says so.
#include "DocumentRequests.h"
#include "TextDocumentFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>

using test::fileBytes;
using test::MyDocumentBaseTest;
using test::TextDocument;
using test::writeFile;

namespace {

void closeWithoutSaving(MyDocumentBase* document)
{
    document->undoManager()->stack()->setClean();
    ASSERT_TRUE(test::tryClose(document));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Notes, for each file dialog that comes up, whether it is Qt's own, then cancels it.
class FileDialogWatcher {
public:
    FileDialogWatcher()
    {
        QObject::connect(&_poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == _last)
                return;
            _last = dialog;
            qtsOwn << dialog->testOption(QFileDialog::DontUseNativeDialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        _poll.start(10);
    }

    QList<bool> qtsOwn;

private:
    QTimer _poll;
    QPointer<QFileDialog> _last;
};

} // namespace

// The desktop's save dialog (GTK's under GNOME, Xfce, MATE, Cinnamon) asks about replacing the name as typed,
// before the extension is added: "Alpes" would go over "Alpes.txtdoc" unasked. Qt's own dialog adds the extension
// first and asks about the file that is written; the open dialog is the same for one look.
TEST_F(MyDocumentBaseTest, SaveAndOpenDialogsAreQtsOwnWhateverTheDesktopOffers)
{
    auto* document = static_cast<TextDocument*>(MyDocumentController::shared().openUntitledDocument());
    ASSERT_TRUE(document);
    document->setContent("route");
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"Save", [document] { EXPECT_FALSE(test::save(document)); }},
        {"Save As", [document] { EXPECT_FALSE(test::saveAs(document)); }},
        {"Open", [] { MyDocumentController::shared().openDocument(nullptr); }},
    };
    MyPrompt::setShared(nullptr); // the real dialogs
    for (const auto& [name, operation] : operations) {
        FileDialogWatcher watcher;
        operation();
        EXPECT_EQ(watcher.qtsOwn, QList<bool>({true})) << name;
    }
    MyPrompt::setShared(&prompt);
    EXPECT_TRUE(document->filePath().isEmpty());
}

// Window A has "Alpes.txtdoc" open; window B's Save As onto it, however the name is spelt, is refused with an
// alert that names the file, and nothing changes: both windows would otherwise look saved over one file, and
// the next save of either would silently lose the other's route.
TEST_F(MyDocumentBaseTest, SaveAsOntoTheFileOfAnotherWindowIsRefused)
{
    MyDocumentController& controller = MyDocumentController::shared();
    writeFile(path(QStringLiteral("Alpes.txtdoc")), "TEXT:first route");
    TextDocument* holder = open(path(QStringLiteral("Alpes.txtdoc")));
    ASSERT_TRUE(holder);
    auto* other = static_cast<TextDocument*>(controller.openUntitledDocument());
    ASSERT_TRUE(other);
    other->setContent("second route");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Alpes.txtdoc")), path(QStringLiteral("link.txtdoc"))));

    const QStringList spellings {"Alpes", "Alpes.txtdoc", "sub/../Alpes.txtdoc", "link"};
    for (const QString& typed : spellings) {
        prompt.filesToSave = {path(typed)};
        prompt.replaceAnswers = {true};
        EXPECT_FALSE(test::saveAs(other)) << typed.toStdString();
    }
    ASSERT_EQ(prompt.presentedErrors.size(), spellings.size());
    for (const MyError& error : prompt.presentedErrors) {
        EXPECT_TRUE(error.localizedDescription.contains(other->displayName()));
        EXPECT_TRUE(error.localizedRecoverySuggestion.contains(QStringLiteral("Alpes.txtdoc"))
                    || error.localizedRecoverySuggestion.contains(QStringLiteral("link.txtdoc")))
            << error.localizedRecoverySuggestion.toStdString();
    }
    EXPECT_TRUE(prompt.replaceQuestions.isEmpty()) << "no question about a file that will not be written";
    EXPECT_EQ(fileBytes(path(QStringLiteral("Alpes.txtdoc"))), QByteArray("TEXT:first route"));
    EXPECT_TRUE(other->filePath().isEmpty());
    EXPECT_TRUE(other->isDocumentEdited()) << "Quit still asks about the second route";
    EXPECT_NE(other->window()->windowTitle(), holder->window()->windowTitle());
    EXPECT_EQ(holder->filePath(), path(QStringLiteral("Alpes.txtdoc")));

    // The window that has the file saves it as usual; once it is closed, the name is free.
    holder->setContent("first route, changed");
    EXPECT_TRUE(test::save(holder));
    EXPECT_TRUE(prompt.overwriteChangedFileQuestions.isEmpty());
    closeWithoutSaving(holder);
    prompt.filesToSave = {path(QStringLiteral("Alpes.txtdoc"))};
    EXPECT_TRUE(test::saveAs(other));
    EXPECT_EQ(fileBytes(path(QStringLiteral("Alpes.txtdoc"))), QByteArray("TEXT:second route"));
}

// Another program rewrites the document's file after it was opened: a save asks before it goes over that file,
// Cancel keeps the other program's file and the document as they are. Rewritten at once and at the same size, the
// file keeps its modification time on most file systems: its bytes tell. Rewritten with the same bytes, nothing
// would be lost and nothing is asked.
TEST_F(MyDocumentBaseTest, SaveAsksBeforeOverwritingTheFileThatAnotherProgramChanged)
{
    struct Case {
        const char* onDisk;
        bool asks;
        bool overwrite;
    };
    const Case cases[] = {
        {"TEXT:the other program's route", true, false}, {"TEXT:the other program's route", true, true},
        {"TEXT:OLD", true, false},                         {"TEXT:OLD", true, true},
        {"TEXT:old", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.onDisk) + (c.overwrite ? " overwrite" : " cancel"));
        TextDocument* document = openChanged(QStringLiteral("Alpes.txtdoc"), "old", "new");
        writeFile(path(QStringLiteral("Alpes.txtdoc")), c.onDisk);
        prompt.overwriteChangedFileQuestions.clear();
        prompt.overwriteChangedFileAnswers = {c.overwrite};
        const bool saved = test::save(document);
        EXPECT_EQ(prompt.overwriteChangedFileQuestions,
                  c.asks ? QStringList({"Alpes.txtdoc"}) : QStringList());
        const bool written = !c.asks || c.overwrite;
        EXPECT_EQ(saved, written);
        EXPECT_EQ(fileBytes(path(QStringLiteral("Alpes.txtdoc"))), written ? QByteArray("TEXT:new") : QByteArray(c.onDisk));
        EXPECT_EQ(document->isDocumentEdited(), !written);
        EXPECT_EQ(document->content, QByteArray("new"));
        closeWithoutSaving(document);
    }
}

// Every way of writing the own file asks (Save As onto its own name, Save on close); every read or write of the
// file (revert, save) is what later changes are measured against; a file that went away is simply written again.
TEST_F(MyDocumentBaseTest, EachReadOrWriteOfTheOwnFileIsWhatLaterChangesAreMeasuredAgainst)
{
    const QString file = path(QStringLiteral("Alpes.txtdoc"));
    TextDocument* document = openChanged(QStringLiteral("Alpes.txtdoc"), "old", "mine");
    writeFile(file, "TEXT:theirs");

    prompt.filesToSave = {path(QStringLiteral("Alpes"))};
    prompt.replaceAnswers = {true};
    EXPECT_FALSE(test::saveAs(document)) << "cancelled";
    EXPECT_EQ(prompt.replaceQuestions, QStringList({"Alpes.txtdoc"}));
    prompt.saveChangesAnswers = {MySaveChangesAnswer::Save};
    EXPECT_FALSE(test::tryClose(document)) << "the save on close cancelled, the window stays";
    EXPECT_EQ(prompt.overwriteChangedFileQuestions, QStringList({"Alpes.txtdoc", "Alpes.txtdoc"}));
    EXPECT_EQ(fileBytes(file), QByteArray("TEXT:theirs"));

    prompt.revertAnswers = {true};
    ASSERT_TRUE(test::revert(document));
    EXPECT_EQ(document->content, QByteArray("theirs"));
    document->setContent("theirs and mine");
    EXPECT_TRUE(test::save(document));
    EXPECT_EQ(prompt.overwriteChangedFileQuestions.size(), 2) << "the reverted file is the document's own";

    writeFile(file, "TEXT:a third version");
    document->setContent("mine again");
    prompt.overwriteChangedFileAnswers = {true};
    EXPECT_TRUE(test::save(document));
    EXPECT_EQ(prompt.overwriteChangedFileQuestions.size(), 3);
    EXPECT_EQ(fileBytes(file), QByteArray("TEXT:mine again"));
    document->setContent("and again");
    EXPECT_TRUE(test::save(document));
    EXPECT_EQ(prompt.overwriteChangedFileQuestions.size(), 3) << "the file as this document wrote it";

    ASSERT_TRUE(QFile::remove(file));
    document->setContent("after the file went away");
    EXPECT_TRUE(test::save(document));
    EXPECT_EQ(prompt.overwriteChangedFileQuestions.size(), 3);
    EXPECT_EQ(fileBytes(file), QByteArray("TEXT:after the file went away"));
}

// Files that went away are told apart by their paths: another window's missing file, or an import's missing
// source, is not taken for the new file that a Save As names; a missing file that a window has is still its own.
TEST_F(MyDocumentBaseTest, FilesThatWentAwayAreNotTakenForTheNewFile)
{
    writeFile(path(QStringLiteral("Alpes.txtdoc")), "TEXT:first route");
    writeFile(path(QStringLiteral("trip.imp")), "<gpx/>");
    TextDocument* holder = open(path(QStringLiteral("Alpes.txtdoc")));
    TextDocument* import = open(path(QStringLiteral("trip.imp")));
    ASSERT_TRUE(holder && import);
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Alpes.txtdoc"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("trip.imp"))));
    auto* other = static_cast<TextDocument*>(MyDocumentController::shared().openUntitledDocument());
    ASSERT_TRUE(other);
    other->setContent("second route");

    prompt.filesToSave = {path(QStringLiteral("Jura"))};
    EXPECT_TRUE(test::saveAs(other));
    prompt.filesToSave = {path(QStringLiteral("trip"))};
    EXPECT_TRUE(test::save(import));
    EXPECT_TRUE(prompt.presentedErrors.isEmpty());
    EXPECT_EQ(fileBytes(path(QStringLiteral("Jura.txtdoc"))), QByteArray("TEXT:second route"));
    EXPECT_EQ(fileBytes(path(QStringLiteral("trip.txtdoc"))), QByteArray("TEXT:<gpx/>"));

    prompt.filesToSave = {path(QStringLiteral("Alpes"))};
    EXPECT_FALSE(test::saveAs(other));
    EXPECT_EQ(prompt.presentedErrors.size(), 1);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Alpes.txtdoc"))));
}
