#pragma once
// The release description that the release server publishes: a property list whose top object is a dictionary
// with the latest release number and the download page. It comes from outside, so it is read with care: a size
// limit before anything is parsed, XML without entity declarations or the checked binary form, and only text
// values of a bounded length are kept (the two keys the program reads are texts; other keys are ignored).
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>

#include <optional>

inline const QString MyReleaseFileKeyReleaseNumber = QStringLiteral("ReleaseNumber");
inline const QString MyReleaseFileKeyDownloadURL = QStringLiteral("DownloadURL");

// The settings key of the release server's address (scheme and host, optionally a port); the paths on it are fixed.
// There is no release server until one is set: no address is assumed.
inline const QString MyUserDefaultKeyReleaseServerURL = QStringLiteral("ReleaseServerURL");

// The text entries of the description's dictionary.
using MyReleaseDictionary = QMap<QString, QString>;

namespace MyReleaseDescription {

// A description is a few hundred bytes; anything larger is refused unread.
constexpr qsizetype maximumSize = 64 * 1024;
// A text value longer than this makes the whole description invalid (a release number or an address).
constexpr qsizetype maximumValueLength = 2048;

// The dictionary of an XML or binary property list, or nothing when the bytes are not a valid description.
std::optional<MyReleaseDictionary> read(const QByteArray& bytes);

// Whether an address may be opened in the browser: http or https with a host.
bool isWebURL(const QUrl& url);

} // namespace MyReleaseDescription

// The release server from the settings; an absent or invalid setting gives an invalid address.
QUrl MyReleaseServerURL();
// "/Ventrel/release.plist" on the release server.
QUrl MyReleaseFileURL();
// "/Ventrel" on the release server: the download page when the description names none.
QUrl MyDefaultDownloadURL();
