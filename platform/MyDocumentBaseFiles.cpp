/*
 * Reads a document's file and writes it back, keeping in step the path, the type, the remembered
 * file content and the undo stack's clean state. Save and Save As narrow down to one path: a
 * target is chosen or taken from the document, checked against other windows, import sources and
 * outside changes, and only then written. The questions on the way are answered through callbacks,
 * so each request carries its completion along until an outcome is known. Size and digest of the
 * bytes last read or written are renewed after each successful read, write or revert, and the next
 * save compares the file on disk with them.
 */
#include "MyDocumentBase.h"

#include "MyAtomicFile.h"
#include "MyDocumentController.h"
#include "MyFileDialogFolders.h"
#include "MyLocalizedString.h"
#include "MyPrompt.h"
#include "MyUndoManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUndoStack>

// The document's file: reading it, saving to it or to another one, and reverting to it.

namespace {

const QString fileErrorDomain = QStringLiteral("org.qt-project.QFileDevice");

// The description is looked up by key and takes the name as its one argument; the reason is shown
// as passed, so callers localize it or hand over the system's text.
MyError fileError(const QString& descriptionKey, const QString& name, int code, const QString& reason)
{
    return MyError {fileErrorDomain, code, MyFormatWithObjects(MyLocalizedString(descriptionKey), {name}), reason};
}

} // namespace

// Changes nothing in the document, so a revert that fails here leaves path, type and content
// alone. Each false return has filled the error.
bool MyDocumentBase::readFile(const QString& path, QByteArray& data, std::optional<MyError>& error) const
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = fileError(QStringLiteral("error-description-file-cannot-be-read"), name, file.error(),
                          file.errorString());
        return false;
    }
    // A file of exactly 67108864 bytes passes; one byte more is refused before any of it is
    // loaded.
    if (file.size() > maximumFileSize) {
        error = fileError(QStringLiteral("error-description-file-cannot-be-read"), name, QFileDevice::ReadError,
                          MyLocalizedString(QStringLiteral("error-recovery-file-too-large")));
        return false;
    }
    // Asking for one byte above the limit catches a file that grew after the size check: 67108865
    // bytes come back and the test below refuses them, where a read of just the limit would cut
    // the content short unnoticed.
    data = file.read(maximumFileSize + 1);
    if (file.error() != QFileDevice::NoError || data.size() > maximumFileSize) {
        error = fileError(QStringLiteral("error-description-file-cannot-be-read"), name, file.error(),
                          file.errorString());
        return false;
    }
    return true;
}

// Path and type stay set even when reading the content fails, so this suits only a document being
// opened, not one that already holds a file.
bool MyDocumentBase::readFromPath(const QString& path, const QString& typeName, std::optional<MyError>& error)
{
    QByteArray data;
    if (!readFile(path, data, error))
        return false;
    _filePath = path;
    _fileType = typeName;
    updateWindowTitle();
    if (readFromData(data, typeName, error)) {
        rememberFileContent(data);
        return true;
    }
    // The document class may fail without giving a reason; a general one is filled in so that the
    // caller has something to present.
    if (!error)
        error = fileError(QStringLiteral("error-description-file-cannot-be-read"), displayName(),
                          QFileDevice::ReadError, MyLocalizedString(QStringLiteral("error-recovery-unknown-content")));
    return false;
}

void MyDocumentBase::save(Completion done)
{
    const MyDocumentController& controller = MyDocumentController::shared();
    const MyDocumentType* type = controller.writableType();
    // Writing in place needs a path and a type that can be written: an untitled document or an
    // import goes through the file dialog instead.
    if (!type || _filePath.isEmpty() || !controller.isWritableType(_fileType))
        return saveToChosenPath(std::move(done));
    saveToPath(_filePath, type->name, std::move(done));
}

void MyDocumentBase::saveAs(Completion done)
{
    saveToChosenPath(std::move(done));
}

void MyDocumentBase::saveToChosenPath(Completion done)
{
    const MyDocumentController& controller = MyDocumentController::shared();
    const MyDocumentType* type = controller.writableType();
    if (!type)
        return finish(done, false);
    const QString extension = type->extensions.value(0);
    const QString chosen = MyPrompt::shared().chooseFileToSave(_window, suggestedSavePath(), controller.saveFilter(),
                                                               extension, MyFileDialogFolders::DocumentKind);
    if (chosen.isEmpty())
        return finish(done, false);
    QString path = chosen;
    // The extension is appended, not exchanged: with "abc" as the written extension, a chosen
    // "Tour.old" of no written type becomes "Tour.old.abc". The checks below must use this
    // completed path, as it is the one written.
    if (controller.typeForPath(path) != type->name)
        path += QLatin1Char('.') + extension;
    if (isOpenInAnotherWindow(path)) {
        const QString reason = MyFormatWithObjects(
            MyLocalizedString(QStringLiteral("error-recovery-file-open-in-another-window")), {QFileInfo(path).fileName()});
        MyPrompt::shared().presentError(_window, fileError(QStringLiteral("error-description-document-cannot-be-saved"),
                                                           displayName(), QFileDevice::WriteError, reason));
        return finish(done, false);
    }
    // The dialog asked about the name it returned; a file that only the added extension names is asked about here.
    if (path != chosen && QFileInfo::exists(path)) {
        // The document may be gone by the time the question is answered; the guarded pointer then
        // turns the answer into a plain "not done", and the completion is still told.
        const QPointer<MyDocumentBase> self(this);
        MyPrompt::shared().askReplace(_window, QFileInfo(path).fileName(), [self, path, done](bool replace) {
            if (self && replace)
                self->saveAsToPath(path, done);
            else
                finish(done, false);
        });
        return;
    }
    saveAsToPath(path, std::move(done));
}

void MyDocumentBase::saveAsToPath(const QString& path, Completion done)
{
    const MyDocumentController& controller = MyDocumentController::shared();
    // An imported file keeps its content: the written type never has an import's extension, but say so plainly.
    if (!controller.isWritableType(_fileType) && MyDocumentController::isSameFile(path, _filePath)) {
        MyPrompt::shared().presentError(
            _window, fileError(QStringLiteral("error-description-document-cannot-be-saved"), displayName(),
                               QFileDevice::WriteError, MyLocalizedString(QStringLiteral("error-recovery-import-source"))));
        return finish(done, false);
    }
    // The writable type is not tested for null here because saveToChosenPath, which leads here,
    // has already returned when there is none.
    saveToPath(path, controller.writableType()->name, std::move(done));
}

QString MyDocumentBase::suggestedSavePath() const
{
    const MyDocumentType* type = MyDocumentController::shared().writableType();
    const QString extension = type ? type->extensions.value(0) : QString();
    // An untitled document proposes only its name: the dialog starts where documents were last opened or saved.
    if (_filePath.isEmpty())
        return displayName() + QLatin1Char('.') + extension;
    const QFileInfo info(_filePath);
    // Only the last suffix is exchanged: "Tour.2.xyz" with the extension "abc" is proposed as
    // "Tour.2.abc", in the folder of the present file.
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + extension);
}

// Two windows on one file would each save over the other's work: the file stays with the window that has it.
bool MyDocumentBase::isOpenInAnotherWindow(const QString& path) const
{
    const MyDocumentBase* holder = MyDocumentController::shared().documentForPath(path);
    // The document itself holding the path is no obstacle: Save As onto its own file is allowed.
    return holder && holder != this;
}

void MyDocumentBase::rememberFileContent(const QByteArray& data)
{
    _fileContent = FileContent {data.size(), QCryptographicHash::hash(data, QCryptographicHash::Sha256)};
}

// Another program changed the file when its bytes are no longer those this document last read or wrote. The
// modification date would not tell: a rewrite within one tick of the file system's clock keeps it, and a file
// touched without a change loses nothing. A file that went away loses nothing either; one that cannot be read
// may hold anything.
bool MyDocumentBase::fileChangedOnDisk() const
{
    if (!_fileContent || _filePath.isEmpty())
        return false;
    QFile file(_filePath);
    if (!file.exists())
        return false;
    // A different size settles the answer without reading; only a file of equal size has to be
    // digested.
    if (file.size() != _fileContent->size || !file.open(QIODevice::ReadOnly))
        return true;
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // A read that breaks off counts as a change, so the user is asked rather than the file
    // overwritten silently.
    return !digest.addData(&file) || digest.result() != _fileContent->digest;
}

void MyDocumentBase::saveToPath(const QString& path, const QString& typeName, Completion done)
{
    // The disk comparison runs only when the target is the document's own file; replacing another
    // file was already a matter for the Save As steps.
    if (!MyDocumentController::isSameFile(path, _filePath) || !fileChangedOnDisk())
        return finish(done, write(path, typeName));
    const QPointer<MyDocumentBase> self(this);
    MyPrompt::shared().askOverwriteChangedFile(_window, QFileInfo(path).fileName(),
                                               [self, path, typeName, done](bool overwrite) {
                                                   finish(done, self && overwrite && self->write(path, typeName));
                                               });
}

// The content is produced before the file is touched, and path, type and clean state change only
// after the write succeeded. A failure therefore leaves the document edited and tied to its
// earlier file.
bool MyDocumentBase::write(const QString& path, const QString& typeName)
{
    std::optional<MyError> error;
    const QByteArray data = dataOfType(typeName, error);
    if (error || !writeSafely(path, data, error)) {
        MyPrompt::shared().presentError(_window, *error);
        return false;
    }
    rememberFileContent(data);
    _filePath = path;
    _fileType = typeName;
    // The path is already the new one here, because a change to clean updates the window title at
    // once through the constructor's connection.
    _undoManager->stack()->setClean();
    // Needed besides that connection: saving an unedited document under another name leaves the
    // stack clean, so no signal comes and the title would keep the old name.
    updateWindowTitle();
    emit displayNameChanged();
    return true;
}

bool MyDocumentBase::writeSafely(const QString& path, const QByteArray& data, std::optional<MyError>& error)
{
    QString reason;
    QFileDevice::FileError code = QFileDevice::NoError;
    if (!MyWriteFileAtomically(path, data, &reason, &code)) {
        error = fileError(QStringLiteral("error-description-document-cannot-be-saved"), QFileInfo(path).fileName(),
                          code, reason);
        return false;
    }
    return true;
}

void MyDocumentBase::revert(Completion done)
{
    if (_filePath.isEmpty())
        return finish(done, false);
    // An edit still open would otherwise come back over the reverted content when it ends.
    terminateEditing();
    const QPointer<MyDocumentBase> self(this);
    MyPrompt::shared().askRevert(_window, displayName(), [self, done](bool confirmed) {
        // The conditions are tested in this order so that a document gone meanwhile, or a refusal,
        // never reaches the read.
        finish(done, self && confirmed && self->revertNow());
    });
}

bool MyDocumentBase::revertNow()
{
    std::optional<MyError> error;
    QByteArray data;
    // The file is read completely before the content is replaced, so an unreadable file costs the
    // open document nothing. The type is the one it was read with, which lets an import be
    // reverted too.
    if (!readFile(_filePath, data, error) || !revertFromData(data, _fileType, error)) {
        if (!error)
            error = fileError(QStringLiteral("error-description-file-cannot-be-read"), displayName(),
                              QFileDevice::ReadError, MyLocalizedString(QStringLiteral("error-recovery-unknown-content")));
        MyPrompt::shared().presentError(_window, *error);
        return false;
    }
    rememberFileContent(data);
    // The undo steps belong to the content just replaced, and applying them to the reverted one
    // would corrupt it.
    _undoManager->removeAllActions();
    return true;
}

bool MyDocumentBase::revertFromData(const QByteArray& data, const QString& typeName, std::optional<MyError>& error)
{
    return readFromData(data, typeName, error);
}
