#pragma once
// Where a file dialog starts when nothing proposes a folder: the folder last used for that kind of file (route
// documents, an export, one chart source, ...), kept in the settings between runs; when there is none or it has
// gone, the user's Documents folder, else the home folder. Main thread only.
#include <QString>

namespace MyFileDialogFolders {

// The kind of the document controller's Open and Save dialogs.
inline const QString DocumentKind = QStringLiteral("Document");

// The folder proposed when it exists; otherwise the folder last used for the kind when it still exists, else the
// Documents folder, else home.
QString startFolder(const QString& kind, const QString& proposedFolder = QString());
// The folder last used for the kind when it still exists; empty otherwise.
QString rememberedFolder(const QString& kind);
// The user's Documents folder when it exists, else home.
QString documentsFolder();
// Remembers the folder that holds the chosen file or folder. An empty kind or path remembers nothing.
void rememberChosenPath(const QString& kind, const QString& chosenPath);

} // namespace MyFileDialogFolders
