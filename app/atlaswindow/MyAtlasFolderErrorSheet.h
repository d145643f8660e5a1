#pragma once
// The alerts about the atlas folder, wherever it is chosen or written: the atlas window (its downloads and its
// Choose Folder…) and the preferences. Each offers Cancel and, when asked, "Choose Folder…", which lets the caller
// run its own folder panel. Shown through the shared sheets (MyAtlasWindowSheets), over the given window.
#include "MyError.h"

#include <QString>
#include <functional>

class QWidget;

namespace MyAtlasFolderErrorSheet {

// A warning with the texts, Cancel, and "Choose Folder…" when chooseAnotherFolder is set; it is called when that
// button is pressed.
void begin(QWidget* window, const QString& messageText, const QString& infoText,
           std::function<void()> chooseAnotherFolder);

// Whether the file error is one of a folder that cannot be written to: no permission, or a read-only volume.
bool isUnwritableFolderError(const MyError& error);

// "The atlas folder … cannot be written to." with the reason of the error (the folder's permissions, or its
// read-only volume) and "Choose Folder…". Does nothing and answers false for an error of another kind.
bool beginUnwritableFolder(QWidget* window, const QString& folder, const MyError& error,
                           std::function<void()> chooseAnotherFolder);

// The folder just chosen, tried for writing: when it cannot be written to, says so as above and answers false, and
// the caller keeps the folder it had. Other failures are left to the download, which tells them.
bool acceptChosenFolder(QWidget* window, const QString& folder, std::function<void()> chooseAnotherFolder);

} // namespace MyAtlasFolderErrorSheet
