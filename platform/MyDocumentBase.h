#pragma once
// What the original platform's document class did for a route document, over Qt: one window per document; the
// file it was read from and its type; Save, Save As, Revert and Close with the "save changes?" question; the
// modified state from the undo stack's clean state. Saves are atomic (MyAtomicFile): a failed save shows the error
// and leaves both the old file and the open document as they were. A document read from a type that is not
// written (an import) is saved in the written type under a new name, never over its source file. A save never
// goes over a file that another window has open, and asks before it goes over the document's own file when
// another program changed that file since the document last read or wrote it.
// A document class provides the content (dataOfType, readFromData) and may make its own window (makeWindow).
// Main thread only.
#include "MyError.h"

#include <QMainWindow>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class MyPrintOperationBase;
class MyUndoManager;

class MyDocumentBase : public QObject {
    Q_OBJECT
public:
    // Larger files are refused before they are read: no route document comes near.
    static constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

    explicit MyDocumentBase(QObject* parent = nullptr);
    ~MyDocumentBase() override;

    QString filePath() const { return _filePath; }
    QString fileType() const { return _fileType; }
    // The file's name, or "Untitled" (numbered from the second one) for a document never saved.
    QString displayName() const;
    void setUntitledNumber(int number);
    bool isDocumentEdited() const;
    MyUndoManager* undoManager() const { return _undoManager; }

    // The page setup of the document's printed pages: paper, orientation and printable area. It starts as the
    // shared one: A4 upright with a printable area a quarter inch inside the paper's edges. File > Page Setup…
    // changes it (after shouldChangePrintInfo agrees).
    const QPageLayout& printInfo() const { return _printInfo; }
    void setPrintInfo(const QPageLayout& printInfo);
    static QPageLayout sharedPrintInfo();

    // Content, provided by the document class. readFromData replaces the content; both fill the error when
    // they fail and can say why.
    virtual QByteArray dataOfType(const QString& typeName, std::optional<MyError>& error) = 0;
    virtual bool readFromData(const QByteArray& data, const QString& typeName, std::optional<MyError>& error) = 0;

    // Reading a file into a document that is being opened (Open): the path and type are the document's before
    // the content is read, so that errors name the file.
    bool readFromPath(const QString& path, const QString& typeName, std::optional<MyError>& error);

    // Whether a request was done, told when it ends: at once, or once the user has answered the questions it asked
    // over the window (the call returns while they are up).
    using Completion = std::function<void(bool done)>;

    // The File menu's operations; each tells whether it was done. Errors are presented to the user.
    // A document class that must do something at each save request overrides both.
    virtual void save(Completion done = {}); // Save As when untitled or read from a type that is not written
    virtual void saveAs(Completion done = {});
    void revert(Completion done = {}); // after asking; a failed read presents its error and changes nothing
    // Closes the window, asking first to save changes; not done when the user cancelled or a save failed, and when
    // the document is in the middle of a question.
    void tryClose(Completion done = {});
    // A question or sheet of the document is up over its window. Until it is answered, the document and its window
    // stay: a request to close them brings them and the question to the front instead (showQuestion).
    bool isInQuestion() const;
    void showQuestion();

    // The window: made once (makeWindowControllers), shown with showWindows, which first places a window that is
    // not shown inside its screen's available area.
    QMainWindow* window() const { return _window; }
    void makeWindowControllers();
    void showWindows();

    // Enters what is typed in the window's edit in progress, as a command that needs the values does, as an undo
    // step of its own; an editor with nothing typed enters nothing. Every change of the document begins here, so
    // that no view reloads under an editor and no typing comes back over the change later.
    void enterEditInProgress();

    // Menu commands reached through the command router (the window's document follows the window's widgets).
    Q_INVOKABLE void saveDocument(QObject* sender);
    Q_INVOKABLE void saveDocumentAs(QObject* sender);
    Q_INVOKABLE void revertDocumentToSaved(QObject* sender);
    Q_INVOKABLE void performClose(QObject* sender);
    Q_INVOKABLE void performZoom(QObject* sender);
    // File > Page Setup…: the page setup panel over the window, starting from the document's page setup.
    Q_INVOKABLE void runPageLayout(QObject* sender);
    // Prints the document with the print operation that the document class gives (printOperationWithSettings);
    // a controller that prints stores its operation in the document first.
    Q_INVOKABLE void printDocument(QObject* sender);
    // Undo and redo change the document: the window's edit in progress is entered first.
    Q_INVOKABLE void undo(QObject* sender);
    Q_INVOKABLE void redo(QObject* sender);
    Q_INVOKABLE virtual bool validateMenuItem(QAction* item);

signals:
    void documentEditedChanged(bool edited);
    void displayNameChanged();
    // The page setup changed: the printed pages, and the sheets that show them, are laid out again.
    void printInfoChanged();

protected:
    // Replacing the content with what a file holds when the user reverts. The default reads into the document;
    // a document that can keep its content when the read fails overrides it.
    virtual bool revertFromData(const QByteArray& data, const QString& typeName, std::optional<MyError>& error);
    // The window of the document; the default is an empty main window.
    virtual QMainWindow* makeWindow();
    // Destroys the window with its widgets, as the document goes.
    void destroyWindow();
    // After the window is made (the original's "interface file loaded").
    virtual void windowControllerDidLoadNib() {}
    virtual void windowDidBecomeMain() {}
    virtual void windowWillClose() {}
    // The frame of the zoomed window; the default is the frame proposed (the screen's available area).
    virtual QRect windowWillUseStandardFrame(const QRect& defaultFrame);
    // Ends an edit in progress in the window, so that what was typed belongs to the document before the document
    // is saved, closed or reverted (the close question then knows of it).
    virtual void terminateEditing() {}
    // The print operation of printDocument, not given away; none (the default) prints nothing, with the error
    // presented when the document class gives one.
    virtual MyPrintOperationBase* printOperationWithSettings(std::optional<MyError>& error);
    // Asked before the page setup chosen by the user replaces the document's; true lets it.
    virtual bool shouldChangePrintInfo(const QPageLayout& newPrintInfo);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tells the request's outcome, when someone waits for it.
    static void finish(const Completion& done, bool result);

private:
    // Asks to save changes, then closes as answered.
    void askToClose(Completion done);
    // Closes the window without a question, the document with it.
    void closeWindow();
    // While the document is in the middle of a question: shows it instead of closing.
    bool refusesToClose();
    void placeWindow();
    void saveToChosenPath(Completion done);
    void saveAsToPath(const QString& path, Completion done);
    void saveToPath(const QString& path, const QString& typeName, Completion done);
    bool write(const QString& path, const QString& typeName);
    bool revertNow();
    bool writeSafely(const QString& path, const QByteArray& data, std::optional<MyError>& error);
    bool readFile(const QString& path, QByteArray& data, std::optional<MyError>& error) const;
    bool isOpenInAnotherWindow(const QString& path) const;
    void rememberFileContent(const QByteArray& data);
    bool fileChangedOnDisk() const;
    QString suggestedSavePath() const;
    void updateWindowTitle();

    QString _filePath;
    QString _fileType;
    // What the file held when the document last read or wrote it: its size and a digest of its bytes.
    struct FileContent {
        qint64 size = 0;
        QByteArray digest;
    };
    std::optional<FileContent> _fileContent;
    int _untitledNumber = 0;
    MyUndoManager* _undoManager;
    QPageLayout _printInfo = sharedPrintInfo();
    QPointer<QMainWindow> _window;
    QRect _userFrame;
    bool _closeAgreed = false; // asked and answered, or nothing to ask
    bool _answeringCloseEvent = false;
    bool _closing = false;
};
