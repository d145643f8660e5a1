#pragma once
// Every dialog that asks the user something goes through the shared prompt, so that tests can answer it
// without a person (MyScriptedPrompt). A question over a window is a sheet: it is asked and the call returns at
// once; the answer is carried out in the completion, the moment it is given, while the rest of the program goes on
// meanwhile (no question runs an event loop of its own, so no answer waits behind another window's question). The
// file dialogs and the page setup panel block every window and answer on return. The default prompt shows Qt's
// message boxes and Qt's own file dialogs,
// whatever the desktop offers: the desktop's save dialog may ask about replacing the name as typed, before the
// extension is added, and so never about the file that is then written.
#include "MyError.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

enum class MySaveChangesAnswer { Save, DontSave, Cancel };

// A check box that a save dialog shows under its file list (an option of what is saved); the dialog leaves the
// user's choice in `checked`. A disabled box is shown off.
struct MySavePanelCheckBox {
    QString title;
    bool enabled = true;
    bool checked = false;
};

class MyPrompt {
public:
    virtual ~MyPrompt() = default;

    // The prompt in use; setShared(nullptr) goes back to the default one. The caller keeps ownership.
    static MyPrompt& shared();
    static void setShared(MyPrompt* prompt);

    using Answered = std::function<void(bool confirmed)>;

    // "Do you want to save the changes made to the document?" before a modified document closes.
    virtual void askSaveChanges(QWidget* window, const QString& documentName,
                                std::function<void(MySaveChangesAnswer)> answered) = 0;
    // "Revert to the saved version?" true to revert.
    virtual void askRevert(QWidget* window, const QString& documentName, Answered answered) = 0;
    // Told over the window; nothing waits for it to be dismissed.
    virtual void presentError(QWidget* window, const MyError& error) = 0;
    // File dialogs: name filters in Qt's form ("Route documents (*.ventrel *.gpx)"); empty when cancelled. Each
    // dialog starts in the folder last used for its kind of file and remembers the folder of what is chosen
    // (MyFileDialogFolders).
    virtual QStringList chooseFilesToOpen(QWidget* window, const QStringList& nameFilters,
                                          const QString& folderKind) = 0;
    // The save dialog proposes the suggested path: a bare name starts in the kind's folder. It adds the default
    // suffix (an extension without its dot) to a name typed without one before it asks whether to replace an
    // existing file, so that its question is about the file that will be written. Without a title of its own the
    // dialog is titled as a Save As.
    virtual QString chooseFileToSave(QWidget* window, const QString& suggestedPath, const QString& nameFilter,
                                     const QString& defaultSuffix, const QString& folderKind,
                                     MySavePanelCheckBox* checkBox = nullptr, const QString& title = QString()) = 0;
    // "A file named … already exists. Do you want to replace it?" true to replace.
    virtual void askReplace(QWidget* window, const QString& fileName, Answered answered) = 0;
    // Before a save over the document's own file when that file changed on disk since the document last read or
    // wrote it: true to overwrite it all the same.
    virtual void askOverwriteChangedFile(QWidget* window, const QString& fileName, Answered answered) = 0;
    // The page setup panel: paper, orientation and margins, starting from and left in printInfo; false when
    // the user cancelled.
    virtual bool runPageLayout(QWidget* window, QPageLayout& printInfo) = 0;
};
