#pragma once
// The user's settings: their keys, their defaults and valid ranges, and the two change notifications.
// Values live in the settings store (MySettings) and persist between launches. Main thread only.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>

class MyFormLayout;

inline const QString MyUserDefaultKeyHomeAirportCode = QStringLiteral("HomeAirportCode");
inline const QString MyUserDefaultKeyPreferredFormLayout = QStringLiteral("PreferredFormLayout");
inline const QString MyUserDefaultKeyAtlasFolder = QStringLiteral("AtlasFolder");
inline const QString MyUserDefaultKeyLastSelectedAtlasFilter = QStringLiteral("LastSelectedAtlasFilter");
inline const QString MyUserDefaultKeyLastSelectedAtlasItem = QStringLiteral("LastSelectedAtlasItem");
inline const QString MyUserDefaultKeyUpdateCheckPeriod = QStringLiteral("UpdateCheckPeriod");
inline const QString MyUserDefaultKeyLastUpdateCheckDate = QStringLiteral("LastUpdateCheckDate");
inline const QString MyUserDefaultKeySaveCount = QStringLiteral("SaveCount");
inline const QString MyUserDefaultKeyIGNVFRMapFolder = QStringLiteral("IGNVFRMapFolder");
inline const QString MyUserDefaultKeyCartabossyFolder = QStringLiteral("CartabossyFolder");
inline const QString MyUserDefaultKeySwissICAOPath = QStringLiteral("SwissICAOPath");
inline const QString MyUserDefaultKeyDoNotCheckForUpdate = QStringLiteral("DoNotCheckForUpdate");
inline const QString MyUserDefaultKeyLicenseAccepted = QStringLiteral("LicenseAccepted");

// The kinds of file whose dialogs each remember the folder last used (MyFileDialogFolders); route documents and
// GPX files share the document controller's kind, as they share its Open dialog.
inline const QString MyFileDialogKindKMLExport = QStringLiteral("KMLExport");
inline const QString MyFileDialogKindIGNVFRChart = QStringLiteral("IGNVFRChart");
inline const QString MyFileDialogKindCartabossy = QStringLiteral("Cartabossy");
inline const QString MyFileDialogKindSwissICAO = QStringLiteral("SwissICAO");
inline const QString MyFileDialogKindAtlasFolder = QStringLiteral("AtlasFolder");

// The two settings that announce their changes. Observe MyUserDefaults::shared().
class MyUserDefaults : public QObject {
    Q_OBJECT
public:
    static MyUserDefaults& shared();

signals:
    // MyUserDefaultNotificationHomeAirportDidChange: object the application object.
    void homeAirportDidChange(QObject* object);
    // MyUserDefaultNotificationAtlasFolderDidChange: object the sender given to the setter.
    void atlasFolderDidChange(QObject* object);

private:
    MyUserDefaults() = default;
};

QString MyHomeAirportCode(const QString& defaultCode);
// Posts homeAirportDidChange when the stored code changes; an empty code removes the key.
void MySetHomeAirportCode(const QString& code);

// The model whose identifier is stored, else the first model of the application's list; nothing while the
// application has no model.
const MyFormLayout* MyPreferredFormLayout();
void MySetPreferredFormLayout(const MyFormLayout* formLayout);

QString MyAtlasFolder(const QString& defaultPath);
// Posts atlasFolderDidChange(sender) when the stored folder changes; an empty path removes the key.
void MySetAtlasFolder(const QString& path, QObject* sender);

// 1 to 5; a stored value outside gives the default. Storing 2 (the usual filter) removes the key.
int32_t MyLastSelectedAtlasFilter(int32_t defaultFilter);
void MySetLastSelectedAtlasFilter(int32_t filter);

QString MyLastSelectedAtlasItem(const QString& defaultCode);
void MySetLastSelectedAtlasItem(const QString& code);

// 0 daily, 1 weekly (when absent), 2 monthly; stored values outside are clamped.
int32_t MyUpdateCheckPeriod();
void MySetUpdateCheckPeriod(int32_t period);

// The date of the last update check; invalid when there was none or the stored text cannot be read.
QDateTime MyLastUpdateCheckDate();
void MySetLastUpdateCheckDate(const QDateTime& date);

int64_t MySaveCount();
void MySetSaveCount(int64_t count);

// The web map at a position: format with the latitude and longitude in degrees ("%F") and a label ("%@").
QString MyGoogleMapsURLPattern();

// The application's bundle information.
QString MyBundleName();
QString MyBundleShortVersionString();
QString MyBundleVersion();
// The build's own version number, shown by the about window.
double MyBuiltinVersionNumber();
