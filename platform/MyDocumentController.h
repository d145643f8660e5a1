#pragma once
// The list of open documents and the File menu's New and Open, as the original platform's document controller:
// documents are made by a factory that the application sets, their types are chosen by file-name extension
// (without regard to case), and an already open file is brought to the front instead of being opened twice.
// Main thread only.
#include "MyError.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class MyDocumentBase;

struct MyDocumentType {
    QString name;          // "VentrelDocumentType"
    QString description;   // shown in the file dialogs
    QStringList extensions; // without the dot, the first is the one written
    bool writable = false; // documents are saved in the first writable type
};

class MyDocumentController : public QObject {
    Q_OBJECT
public:
    static MyDocumentController& shared();

    void setDocumentTypes(const QList<MyDocumentType>& types);
    const QList<MyDocumentType>& documentTypes() const { return _types; }
    // The type whose extensions hold the path's extension; empty when none does.
    QString typeForPath(const QString& path) const;
    bool isWritableType(const QString& typeName) const;
    // The type that every save writes, and its file dialog filter.
    const MyDocumentType* writableType() const;
    QString saveFilter() const;
    // The open dialog's filters: all readable documents first, then each type.
    QStringList openFilters() const;

    void setDocumentFactory(std::function<MyDocumentBase*()> factory);
    // Asked before each untitled document is made (New and the first window at launch); false cancels it.
    void setShouldOpenUntitledDocument(std::function<bool()> question);

    const QList<MyDocumentBase*>& documents() const { return _documents; }
    MyDocumentBase* documentForPath(const QString& path) const;
    // Whether two paths name one file: through links and ".." when both exist, by the paths themselves otherwise
    // (QFileInfo takes any two missing files for the same one).
    static bool isSameFile(const QString& path, const QString& otherPath);

    // A new untitled document with its window shown; nothing when refused.
    MyDocumentBase* openUntitledDocument();
    // Opens a file, or brings forward the document that has it open. On failure nothing is made and the error
    // says why (the caller presents it).
    MyDocumentBase* openDocumentWithContentsOfPath(const QString& path, std::optional<MyError>& error);
    // Asks each document to close in turn, saving changes as the user answers, and tells whether all closed: not
    // when one of them cancelled or failed to save, nor when one is in the middle of a question when its turn comes
    // (brought to the front, asked nothing more).
    void closeAllDocuments(std::function<void(bool allClosed)> done = {});

    // Menu commands.
    Q_INVOKABLE void newDocument(QObject* sender);
    Q_INVOKABLE void openDocument(QObject* sender);

    // Called by the documents themselves.
    void addDocument(MyDocumentBase* document);
    void removeDocument(MyDocumentBase* document);
    int nextUntitledNumber() { return ++_untitledCount; }

signals:
    void documentAdded(MyDocumentBase* document);
    void documentRemoved(MyDocumentBase* document);

private:
    MyDocumentController() = default;
    MyDocumentBase* makeDocument();
    void closeNextDocument(std::shared_ptr<QList<QPointer<MyDocumentBase>>> tried,
                           std::function<void(bool allClosed)> done);

    QList<MyDocumentType> _types;
    std::function<MyDocumentBase*()> _factory;
    std::function<bool()> _shouldOpenUntitled;
    QList<MyDocumentBase*> _documents;
    int _untitledCount = 0;
};
