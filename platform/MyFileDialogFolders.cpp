/*
 * Picks a file dialog's starting folder and stores the last one used under a settings key made
 * from the kind, such as "DocumentDialogFolder".
 */
#include "MyFileDialogFolders.h"

#include "MySettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString keyOf(const QString& kind)
{
    return kind + QStringLiteral("DialogFolder");
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

namespace MyFileDialogFolders {

QString startFolder(const QString& kind, const QString& proposedFolder)
{
    if (isFolder(proposedFolder))
        return proposedFolder;
    const QString remembered = rememberedFolder(kind);
    return remembered.isEmpty() ? documentsFolder() : remembered;
}

QString rememberedFolder(const QString& kind)
{
    if (kind.isEmpty())
        return {};
    const QString folder = MySettings::stringForKey(keyOf(kind));
    // A folder that is gone is passed over but its setting stays, so it counts again once the
    // folder is back.
    return isFolder(folder) ? folder : QString();
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return isFolder(documents) ? documents : QDir::homePath();
}

void rememberChosenPath(const QString& kind, const QString& chosenPath)
{
    if (kind.isEmpty() || chosenPath.isEmpty())
        return;
    // Stores the parent: both "/home/maps/a.abc" and a chosen folder "/home/maps/old" give
    // "/home/maps".
    MySettings::setString(keyOf(kind), QFileInfo(chosenPath).absolutePath());
}

} // namespace MyFileDialogFolders
