/*
 * Keeps the list of open documents and leads them through creation, opening and closing. New and
 * opened documents both come from the factory, are prepared, then enter the list and show their
 * windows, so a document whose file could not be read is never listed. The type list decides which
 * type a path has and what the file dialogs offer. Closing goes through the list one document at a
 * time, each answer starting the next step. The factory has to be set beforehand: without it no
 * document is made.
 */
#include "MyDocumentController.h"

#include "MyDocumentBase.h"
#include "MyFileDialogFolders.h"
#include "MyLocalizedString.h"
#include "MyPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include <algorithm>

MyDocumentController& MyDocumentController::shared()
{
    static MyDocumentController* controller = new MyDocumentController; // lives as long as the program
    return *controller;
}

void MyDocumentController::setDocumentTypes(const QList<MyDocumentType>& types)
{
    _types = types;
}

QString MyDocumentController::typeForPath(const QString& path) const
{
    // Only the part after the last dot counts: "trip.old.abc" is looked up as "abc". When two
    // types share an extension, the earlier one in the list wins.
    const QString suffix = QFileInfo(path).suffix();
    for (const MyDocumentType& type : _types)
        for (const QString& extension : type.extensions)
            if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
                return type.name;
    return {};
}

bool MyDocumentController::isWritableType(const QString& typeName) const
{
    for (const MyDocumentType& type : _types)
        if (type.name == typeName)
            return type.writable;
    return false;
}

const MyDocumentType* MyDocumentController::writableType() const
{
    // The pointer leads into _types, so it holds only until setDocumentTypes replaces the list.
    for (const MyDocumentType& type : _types)
        if (type.writable)
            return &type;
    return nullptr;
}

namespace {

QString filterOf(const QString& description, const QStringList& extensions)
{
    QStringList patterns;
    // "Notes" with the extensions abc and xyz becomes "Notes (*.abc *.xyz)", the form Qt's file
    // dialogs parse.
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

QString MyDocumentController::saveFilter() const
{
    const MyDocumentType* type = writableType();
    return type ? filterOf(type->description, type->extensions) : QString();
}

QStringList MyDocumentController::openFilters() const
{
    QStringList all;
    QStringList filters;
    for (const MyDocumentType& type : _types) {
        all << type.extensions;
        filters << filterOf(type.description, type.extensions);
    }
    // Put in front only after the loop, when the extensions of all types have been gathered.
    filters.prepend(filterOf(MyLocalizedString(QStringLiteral("file-filter-all-documents")), all));
    return filters;
}

void MyDocumentController::setDocumentFactory(std::function<MyDocumentBase*()> factory)
{
    _factory = std::move(factory);
}

void MyDocumentController::setShouldOpenUntitledDocument(std::function<bool()> question)
{
    _shouldOpenUntitled = std::move(question);
}

bool MyDocumentController::isSameFile(const QString& path, const QString& otherPath)
{
    // Two empty paths would compare equal below, and documents without a file would then pass for
    // one another.
    if (path.isEmpty() || otherPath.isEmpty())
        return false;
    const QFileInfo file(path);
    const QFileInfo otherFile(otherPath);
    if (file.exists() && otherFile.exists())
        return file == otherFile;
    // Compared as text after cleaning: "/a/b/../c.abc" and "/a/c.abc" match, while names differing
    // in case do not.
    return QDir::cleanPath(file.absoluteFilePath()) == QDir::cleanPath(otherFile.absoluteFilePath());
}

MyDocumentBase* MyDocumentController::documentForPath(const QString& path) const
{
    for (MyDocumentBase* document : _documents)
        if (isSameFile(document->filePath(), path))
            return document;
    return nullptr;
}

MyDocumentBase* MyDocumentController::makeDocument()
{
    return _factory ? _factory() : nullptr;
}

MyDocumentBase* MyDocumentController::openUntitledDocument()
{
    // With no question set, the answer counts as yes.
    if (_shouldOpenUntitled && !_shouldOpenUntitled())
        return nullptr;
    MyDocumentBase* document = makeDocument();
    if (!document)
        return nullptr;
    // Numbered only once the document exists, so a refusal uses up no number, and before it is
    // added, so receivers of documentAdded find the number in place.
    document->setUntitledNumber(nextUntitledNumber());
    addDocument(document);
    document->showWindows();
    return document;
}

MyDocumentBase* MyDocumentController::openDocumentWithContentsOfPath(const QString& path,
                                                                     std::optional<MyError>& error)
{
    if (MyDocumentBase* open = documentForPath(path)) {
        open->showWindows();
        return open;
    }
    MyDocumentBase* document = makeDocument();
    if (!document)
        return nullptr;
    const QString type = typeForPath(path);
    // The document is not in the list yet, so on failure it is simply deleted and no signal is
    // emitted for it.
    if (!document->readFromPath(path, type, error)) {
        delete document;
        return nullptr;
    }
    addDocument(document);
    document->showWindows();
    return document;
}

// A document whose question comes up while the others are asked stops the closing when its turn comes, and a
// document opened meanwhile is asked about in its turn.
void MyDocumentController::closeAllDocuments(std::function<void(bool allClosed)> done)
{
    if (!done)
        done = [](bool) {};
    closeNextDocument(std::make_shared<QList<QPointer<MyDocumentBase>>>(), std::move(done));
}

void MyDocumentController::closeNextDocument(std::shared_ptr<QList<QPointer<MyDocumentBase>>> tried,
                                             std::function<void(bool allClosed)> done)
{
    // Searched from the start each time, since closing changes the list. The QPointers turn null
    // when a document is deleted, so a new document at the same address is not mistaken for one
    // already asked.
    const auto next = std::find_if(_documents.cbegin(), _documents.cend(),
                                   [&tried](MyDocumentBase* document) { return !tried->contains(document); });
    if (next == _documents.cend())
        return done(true);
    MyDocumentBase* document = *next;
    // Recorded before asking, as the answer may come at once and start the next search. With A and
    // B open, A is asked, then B, then nothing is left and done gets true; if A refuses, B is
    // never asked.
    tried->append(document);
    document->tryClose([this, tried, done](bool closed) {
        if (closed)
            closeNextDocument(tried, done);
        else
            done(false);
    });
}

void MyDocumentController::newDocument(QObject*)
{
    openUntitledDocument();
}

void MyDocumentController::openDocument(QObject*)
{
    const QStringList paths
        = MyPrompt::shared().chooseFilesToOpen(nullptr, openFilters(), MyFileDialogFolders::DocumentKind);
    for (const QString& path : paths) {
        // Fresh for each path, so one file's error is not shown again for the next, and a failure
        // does not stop the remaining files.
        std::optional<MyError> error;
        if (!openDocumentWithContentsOfPath(path, error) && error)
            MyPrompt::shared().presentError(nullptr, *error);
    }
}

void MyDocumentController::addDocument(MyDocumentBase* document)
{
    if (_documents.contains(document))
        return;
    // Listed before the signal, so receivers already find it in documents().
    _documents.append(document);
    emit documentAdded(document);
}

void MyDocumentController::removeDocument(MyDocumentBase* document)
{
    // Signals only when the document was listed, so a repeated call does nothing.
    if (_documents.removeOne(document))
        emit documentRemoved(document);
}
