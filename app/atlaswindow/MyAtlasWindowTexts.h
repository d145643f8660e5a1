#pragma once
// What the atlas window says: texts looked up by key in the application's string table, and the names of files,
// folders and volumes as the desktop shows them.
#include <QString>
#include <QStringList>

namespace MyAtlasWindowTexts {

// The home airport when none is set, and the probe of every download.
inline const QString kDefaultHomeAirportCode = QStringLiteral("LFLG");

QString text(const char* key);
QString format(const char* key, const QStringList& arguments);
// The name the desktop shows for a file or folder: its last path component.
QString displayName(const QString& path);
// The display name of the volume of the nearest existing folder: the atlas folder itself may not exist yet.
QString volumeDisplayName(const QString& path);

} // namespace MyAtlasWindowTexts
