#pragma once
// An open panel as the preferences configure it (what may be chosen, where it starts, which files it lists), run
// through a shared runner that tests replace to answer without a person. The default runner shows Qt's own file
// dialog, whose list the panel's filter can narrow.
#include <QString>

#include <functional>

class QWidget;

struct MyOpenPanel {
    QString title;
    QString message; // shown under the file list; none when empty
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool canCreateDirectories = false;
    // Where the panel starts (its maker asks MyFileDialogFolders), and the kind of file whose folder it remembers
    // when something is chosen.
    QString directory;
    QString folderKind;
    // The type the panel names for what it lists, in Qt's form ("ECW charts (*.ecw)"); the delegate still decides.
    QString nameFilter;
    // The panel's delegate: whether an item is listed (everything when unset).
    std::function<bool(const QString& path)> shouldShowFilename;
};

class MyOpenPanelRunner {
public:
    virtual ~MyOpenPanelRunner() = default;

    // The runner in use; setShared(nullptr) goes back to the default one. The caller keeps ownership.
    static MyOpenPanelRunner& shared();
    static void setShared(MyOpenPanelRunner* runner);

    // Runs the panel modally: the chosen item's path, or an empty text when the panel was cancelled.
    virtual QString runModal(const MyOpenPanel& panel, QWidget* parent);
};
