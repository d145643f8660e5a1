/*
 * Looks up and fills in the window's texts, and derives the names to show for paths and volumes.
 */
#include "MyAtlasWindowTexts.h"

#include "MyFileManagerAdditions.h"
#include "MyLocalizedString.h"

#include <QDir>
#include <QFileInfo>

namespace MyAtlasWindowTexts {

QString text(const char* key)
{
    return MyLocalizedString(QString::fromLatin1(key));
}

QString format(const char* key, const QStringList& arguments)
{
    return MyFormatWithObjects(text(key), arguments);
}

QString displayName(const QString& path)
{
    // cleanPath drops a trailing slash, which would otherwise leave no file name: "/a/b/" gives
    // "b". The root has none and is returned whole.
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    return name.isEmpty() ? QDir::cleanPath(path) : name;
}

QString volumeDisplayName(const QString& path)
{
    QString existing = QDir::cleanPath(path);
    // Climbs one folder at a time until something exists, stopping at the root.
    while (!existing.isEmpty() && !QFileInfo::exists(existing) && existing != QStringLiteral("/"))
        existing = QFileInfo(existing).path();
    return MyFileManagerAdditions::volumeDisplaNameAtPath(existing);
}

} // namespace MyAtlasWindowTexts
