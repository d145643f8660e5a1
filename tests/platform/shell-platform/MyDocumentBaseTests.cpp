#include "DocumentRequests.h"
#include "MyDocumentBase.h"
#include "MyDocumentController.h"
#include "MyScriptedPrompt.h"
#include "MyUndoManager.h"
#include "TestSupport.h"
#include "TextDocumentFixture.h"
#include "TestMounts.h"
#include "MyQuestionInProgress.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using test::fileBytes;
using test::MyDocumentBaseTest;
using test::textType;
using test::TextDocument;
using test::writeFile;

TEST_F(MyDocumentBaseTest, UntitledDocumentSavesUnderTheChosenNameAndReopensTheSame)
{
    auto* document = static_cast<TextDocument*>(MyDocumentController::shared().openUntitledDocument());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->window()->windowTitle(), document->displayName() + "[*]");
    EXPECT_FALSE(document->isDocumentEdited());
    document->setContent("N 45 13 05");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(document->window()->isWindowModified());

    prompt.filesToSave.push_back(path(QStringLiteral("flight")));
    ASSERT_TRUE(test::save(document));
    EXPECT_EQ(prompt.saveFilters, QStringList({"Texts (*.txtdoc)"}));
    const QString saved = path(QStringLiteral("flight.txtdoc"));
    EXPECT_EQ(document->filePath(), saved);
    EXPECT_EQ(document->displayName(), QStringLiteral("flight.txtdoc"));
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(fileBytes(saved), QByteArray("TEXT:N 45 13 05"));

    // A second save goes to the same file without asking.
    document->setContent("E 005 50 55");
    ASSERT_TRUE(test::save(document));
    EXPECT_EQ(prompt.suggestedSavePaths.size(), 1);
    EXPECT_EQ(fileBytes(saved), QByteArray("TEXT:E 005 50 55"));

    EXPECT_EQ(open(saved), document) << "an open file is brought forward, not opened twice";
    document->undoManager()->stack()->setClean();
    ASSERT_TRUE(test::tryClose(document));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TextDocument* reopened = open(saved);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->content, QByteArray("E 005 50 55"));
    EXPECT_EQ(reopened->fileType(), textType);
}

TEST_F(MyDocumentBaseTest, ModifiedStateFollowsTheUndoStack)
{
    TextDocument* document = openChanged(QStringLiteral("a.txtdoc"), "one", "two");
    EXPECT_TRUE(document->isDocumentEdited());
    document->undoManager()->undo();
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(document->content, QByteArray("one"));
    document->undoManager()->redo();
    EXPECT_TRUE(document->isDocumentEdited());
    ASSERT_TRUE(test::save(document));
    EXPECT_FALSE(document->isDocumentEdited());
    document->undoManager()->undo();
    EXPECT_TRUE(document->isDocumentEdited()) << "undoing past the save modifies the document again";
}

TEST_F(MyDocumentBaseTest, ImportedFileIsSavedUnderANewNameAndNeverOverwritten)
{
    const QString source = path(QStringLiteral("trip.imp"));
    writeFile(source, "<gpx/>");
    TextDocument* document = open(source);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->content, QByteArray("<gpx/>"));
    EXPECT_EQ(document->displayName(), QStringLiteral("trip.imp"));

    // Save asks for a name even without a change; answering the source's own name still writes a new file.
    prompt.filesToSave.push_back(source);
    ASSERT_TRUE(test::save(document));
    EXPECT_EQ(prompt.suggestedSavePaths, QStringList({path(QStringLiteral("trip.txtdoc"))}));
    EXPECT_EQ(fileBytes(source), QByteArray("<gpx/>"));
    EXPECT_EQ(document->filePath(), source + QStringLiteral(".txtdoc"));
    EXPECT_EQ(document->fileType(), textType);
    EXPECT_EQ(fileBytes(document->filePath()), QByteArray("TEXT:<gpx/>"));

    // Cancelling the dialog writes nothing.
    TextDocument* other = open(path(QStringLiteral("trip.imp")));
    ASSERT_TRUE(other);
    EXPECT_NE(other, document);
    EXPECT_FALSE(test::save(other));
    EXPECT_EQ(other->filePath(), source);
}

namespace {

// Plays the user of the real save dialog: types the name and presses Return; when the dialog asks whether to
// replace a file, the question is kept and answered No, and the dialog is then cancelled.
class SaveDialogUser {
public:
    explicit SaveDialogUser(QString typedName)
        : _typedName(std::move(typedName))
    {
        QObject::connect(&_poll, &QTimer::timeout, [this] { step(); });
        _poll.start(10);
    }

    QStringList questions;
    QString directory;

private:
    void step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            questions << box->text();
            QTest::keyClick(box, Qt::Key_Escape); // No
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        if (_returned) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        if (_typed)
            return;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        _typed = true;
        directory = dialog->directory().absolutePath();
        name->clear();
        QTest::keyClicks(name, _typedName);
        // Pressed from a turn of its own: the question that Return may raise runs its own event loop, in which
        // this poll must go on.
        QTimer::singleShot(0, name, [this, name] {
            QTest::keyClick(name, Qt::Key_Return);
            _returned = true;
        });
    }

    QString _typedName;
    QTimer _poll;
    bool _typed = false;
    bool _returned = false; // Return was pressed and what it raised was answered
};

} // namespace

// "Alpes" typed in the save dialog names "Alpes.txtdoc": the dialog's question about replacing a file must be
// about that file, and answering No writes nothing.
TEST_F(MyDocumentBaseTest, SaveAsAsksBeforeReplacingTheFileThatTheTypedNameWillWrite)
{
    writeFile(path(QStringLiteral("Alpes.txtdoc")), "TEXT:Alpes route");
    TextDocument* document = openChanged(QStringLiteral("Trip.txtdoc"), "old", "new");
    MyPrompt::setShared(nullptr); // the real dialogs
    bool saved = true;
    QStringList questions;
    for (const char* typed : {"Alpes", "Alpes.txtdoc"}) {
        SaveDialogUser user {QString::fromLatin1(typed)};
        saved = test::saveAs(document);
        EXPECT_EQ(user.directory, QFileInfo(folder.path()).absoluteFilePath());
        questions << user.questions;
    }
    MyPrompt::setShared(&prompt);
    EXPECT_FALSE(saved);
    ASSERT_EQ(questions.size(), 2) << "asked for each of the two names";
    for (const QString& question : questions)
        EXPECT_TRUE(question.contains(QStringLiteral("Alpes.txtdoc"))) << question.toStdString();
    EXPECT_EQ(fileBytes(path(QStringLiteral("Alpes.txtdoc"))), QByteArray("TEXT:Alpes route"));
    EXPECT_EQ(document->filePath(), path(QStringLiteral("Trip.txtdoc")));
    EXPECT_TRUE(document->isDocumentEdited());
}

// A dialog that returns a name without the extension (the desktop's own, or one that does not add it): the
// document asks itself before the file named with the extension is replaced.
TEST_F(MyDocumentBaseTest, SaveAsAsksItselfWhenOnlyTheAddedExtensionNamesAnExistingFile)
{
    struct Case {
        bool replace;
        QByteArray expected;
    };
    for (const Case& c : {Case {false, "TEXT:Alpes route"}, Case {true, "TEXT:new"}}) {
        writeFile(path(QStringLiteral("Alpes.txtdoc")), "TEXT:Alpes route");
        TextDocument* document = openChanged(QStringLiteral("Trip.txtdoc"), "old", "new");
        prompt.filesToSave = {path(QStringLiteral("Alpes"))};
        prompt.replaceAnswers = {c.replace};
        prompt.replaceQuestions.clear();
        EXPECT_EQ(test::saveAs(document), c.replace);
        EXPECT_EQ(prompt.saveDefaultSuffixes.last(), QStringLiteral("txtdoc"));
        EXPECT_EQ(prompt.replaceQuestions, QStringList({"Alpes.txtdoc"}));
        EXPECT_EQ(fileBytes(path(QStringLiteral("Alpes.txtdoc"))), c.expected);
        document->undoManager()->stack()->setClean();
        ASSERT_TRUE(test::tryClose(document));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// Saving fails for a reason the test arranges; the old file must stay byte for byte and the document as it was.
void expectFailedSaveKeepsEverything(MyScriptedPrompt& prompt, TextDocument* document, const QString& file,
                                     const QByteArray& oldBytes)
{
    const QString pathBefore = document->filePath();
    const QByteArray contentBefore = document->content;
    EXPECT_FALSE(test::save(document));
    ASSERT_EQ(prompt.presentedErrors.size(), 1);
    EXPECT_FALSE(prompt.presentedErrors[0].localizedRecoverySuggestion.isEmpty());
    EXPECT_EQ(fileBytes(file), oldBytes);
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(document->filePath(), pathBefore);
    EXPECT_EQ(document->content, contentBefore);
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList({QFileInfo(file).fileName()}))
        << "no temporary file left behind";
}

} // namespace

// The process may not write files beyond 4 KiB: the write of the content fails half way, as on a full disk,
// whatever the permissions (tests run as root).
void expectFailedSaveUnderFileSizeLimit(MyScriptedPrompt& prompt, TextDocument* document, const QString& file)
{
    rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    tiny.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    expectFailedSaveKeepsEverything(prompt, document, file, "TEXT:small");
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
}

TEST_F(MyDocumentBaseTest, SaveFailingForLackOfSpaceLeavesTheOldFileWhole)
{
    // Written at once, past Qt's write buffer.
    TextDocument* document = openChanged(QStringLiteral("big.txtdoc"), "small", QByteArray(64 * 1024, 'x'));
    expectFailedSaveUnderFileSizeLimit(prompt, document, path(QStringLiteral("big.txtdoc")));
}

TEST_F(MyDocumentBaseTest, SaveOfBufferedContentFailingForLackOfSpaceLeavesTheOldFileWhole)
{
    // Small enough to stay in Qt's write buffer until the commit, which is where the write fails.
    TextDocument* document = openChanged(QStringLiteral("medium.txtdoc"), "small", QByteArray(8 * 1024, 'x'));
    expectFailedSaveUnderFileSizeLimit(prompt, document, path(QStringLiteral("medium.txtdoc")));
}

TEST_F(MyDocumentBaseTest, SaveFailingOnAFullFileSystemLeavesTheOldFileWhole)
{
    QTemporaryDir mountPoint;
    const test::TinyVolume volume(mountPoint.path(), "16k");
    if (!volume.isMounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << qPrintable(volume.error()) << ")";
    const QString file = mountPoint.filePath(QStringLiteral("full.txtdoc"));
    writeFile(file, "TEXT:small");
    TextDocument* document = open(file);
    ASSERT_TRUE(document);
    document->setContent(QByteArray(64 * 1024, 'x'));
    expectFailedSaveKeepsEverything(prompt, document, file, "TEXT:small");
}

TEST_F(MyDocumentBaseTest, SaveIntoAFolderThatWentAwayFails)
{
    TextDocument* document = openChanged(QStringLiteral("gone.txtdoc"), "old", "new");
    prompt.filesToSave.push_back(path(QStringLiteral("no/such/folder/x.txtdoc")));
    EXPECT_FALSE(test::saveAs(document));
    ASSERT_EQ(prompt.presentedErrors.size(), 1);
    EXPECT_EQ(document->filePath(), path(QStringLiteral("gone.txtdoc")));
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(MyDocumentBaseTest, FailedOpenPresentsTheErrorAndMakesNoDocument)
{
    writeFile(path(QStringLiteral("bad.txtdoc")), "garbage");
    writeFile(path(QStringLiteral("notes.xyz")), "TEXT:x");
    {
        QFile huge(path(QStringLiteral("huge.txtdoc")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(MyDocumentBase::maximumFileSize + 1)); // sparse: costs no disk
    }
    prompt.filesToOpen.push_back({path(QStringLiteral("bad.txtdoc")), path(QStringLiteral("notes.xyz")),
                                  path(QStringLiteral("huge.txtdoc")), path(QStringLiteral("missing.txtdoc"))});
    MyDocumentController::shared().openDocument(nullptr);
    EXPECT_EQ(prompt.openFilters,
              QStringList({"All documents (*.txtdoc *.imp)", "Texts (*.txtdoc)", "Imports (*.imp)"}));
    ASSERT_EQ(prompt.presentedErrors.size(), 4);
    EXPECT_EQ(prompt.presentedErrors[0].localizedDescription, QStringLiteral("corrupted bad.txtdoc"));
    for (const MyError& error : prompt.presentedErrors)
        EXPECT_FALSE(error.localizedDescription.isEmpty());
    EXPECT_TRUE(MyDocumentController::shared().documents().isEmpty());
}

TEST_F(MyDocumentBaseTest, RevertReadsTheFileAgainOrKeepsEverythingWhenItCannot)
{
    TextDocument* document = openChanged(QStringLiteral("r.txtdoc"), "saved", "changed");
    prompt.revertAnswers = {false};
    EXPECT_FALSE(test::revert(document));
    EXPECT_EQ(document->content, QByteArray("changed"));

    writeFile(path(QStringLiteral("r.txtdoc")), "damaged on disk");
    prompt.revertAnswers = {true};
    EXPECT_FALSE(test::revert(document));
    ASSERT_EQ(prompt.presentedErrors.size(), 1);
    EXPECT_EQ(document->content, QByteArray("changed"));
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(document->undoManager()->canUndo());

    writeFile(path(QStringLiteral("r.txtdoc")), "TEXT:saved again");
    prompt.revertAnswers = {true};
    EXPECT_TRUE(test::revert(document));
    EXPECT_EQ(document->content, QByteArray("saved again"));
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(document->undoManager()->canUndo());
}

TEST_F(MyDocumentBaseTest, ClosingAModifiedDocumentAsksFirst)
{
    TextDocument* document = openChanged(QStringLiteral("c.txtdoc"), "old", "new");
    MyDocumentController& controller = MyDocumentController::shared();

    prompt.saveChangesAnswers = {MySaveChangesAnswer::Cancel};
    EXPECT_FALSE(test::tryClose(document));
    EXPECT_EQ(prompt.saveChangesQuestions, QStringList({"c.txtdoc"}));
    EXPECT_TRUE(controller.documents().contains(document));

    // The user's close box goes the same way.
    prompt.saveChangesAnswers = {MySaveChangesAnswer::Cancel};
    document->window()->close();
    EXPECT_TRUE(document->window()->isVisible());

    prompt.saveChangesAnswers = {MySaveChangesAnswer::Save};
    EXPECT_TRUE(test::tryClose(document));
    EXPECT_EQ(fileBytes(path(QStringLiteral("c.txtdoc"))), QByteArray("TEXT:new"));
    EXPECT_FALSE(controller.documents().contains(document));

    TextDocument* other = openChanged(QStringLiteral("d.txtdoc"), "old", "new");
    prompt.saveChangesAnswers = {MySaveChangesAnswer::DontSave};
    EXPECT_TRUE(test::tryClose(other));
    EXPECT_EQ(fileBytes(path(QStringLiteral("d.txtdoc"))), QByteArray("TEXT:old"));

    // Save of an untitled document whose save dialog is cancelled keeps it open.
    auto* untitled = static_cast<TextDocument*>(controller.openUntitledDocument());
    untitled->setContent("x");
    prompt.saveChangesAnswers = {MySaveChangesAnswer::Save};
    EXPECT_FALSE(test::tryClose(untitled));
    EXPECT_TRUE(controller.documents().contains(untitled));
}

TEST_F(MyDocumentBaseTest, UntitledDocumentsAreNumberedAndMayBeRefused)
{
    MyDocumentController& controller = MyDocumentController::shared();
    MyDocumentBase* first = controller.openUntitledDocument();
    MyDocumentBase* second = controller.openUntitledDocument();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->displayName(), second->displayName());
    EXPECT_TRUE(second->displayName().startsWith(QStringLiteral("Untitled ")));

    controller.setShouldOpenUntitledDocument([] { return false; });
    EXPECT_EQ(controller.openUntitledDocument(), nullptr);
    EXPECT_EQ(controller.documents().size(), 2);
}

namespace {

// What brings a window or its question forward: shown, raised, or its minimized state changed.
class BroughtForward : public QObject {
public:
    QStringList seen;

    void watch(QWidget* widget, const QString& name)
    {
        widget->installEventFilter(this);
        _names.insert(widget, name);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const char* what = event->type() == QEvent::Show                ? "shown"
                           : event->type() == QEvent::ZOrderChange      ? "raised"
                           : event->type() == QEvent::WindowStateChange ? "restored"
                                                                        : nullptr;
        if (what)
            seen << _names.value(watched) + QLatin1Char(' ') + QLatin1String(what);
        return false;
    }

private:
    QHash<const QObject*, QString> _names;
};

} // namespace

// A document that goes while its close question is up (its owner deletes it) takes its window and the question with
// it: the window's own close on the way out is no close of the document, which would bring the question forward
// over the dying window, and restore that window when it was minimized.
TEST_F(MyDocumentBaseTest, ADocumentGoingWithItsQuestionUpBringsNothingForward)
{
    MyPrompt::setShared(nullptr); // the real questions
    const auto restorePrompt = qScopeGuard([this] { MyPrompt::setShared(&prompt); });
    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "minimized" : "shown");
        TextDocument* document = openChanged(QStringLiteral("going.txtdoc"), "old", "new");
        QWidget* window = document->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        document->tryClose();
        QWidget* question = MyQuestionInProgress::shownQuestion(window);
        ASSERT_TRUE(question);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
        if (minimized)
            window->showMinimized();
        QCoreApplication::processEvents();

        BroughtForward forward;
        forward.watch(window, QStringLiteral("window"));
        forward.watch(question, QStringLiteral("question"));
        const QPointer<QWidget> gone = window;
        MyDocumentController::shared().removeDocument(document);
        delete document;
        EXPECT_EQ(forward.seen.join(QStringLiteral(", ")).toStdString(), "");
        EXPECT_FALSE(gone);
    }
}
