/*
 * Builds the settings by starting from the defaults in the struct and replacing each one for which
 * the user defaults hold a usable value. Nothing is written back, and later changes in the store
 * do not reach a result already returned.
 */
#include "MyAtlasSettings.h"

#include "AtlasKitLog.h"

#include <QSettings>

namespace {

// An endpoint joined with an absolute path must not give "//".
QString endpointValue(const QSettings& settings, const QString& key, const QString& fallback)
{
    QString value = settings.value(key, fallback).toString().trimmed();
    // Removes every trailing slash, so "host//" becomes "host".
    while (value.endsWith(u'/'))
        value.chop(1);
    return value;
}

} // namespace

MyAtlasSettings MyAtlasSettings::fromUserDefaults()
{
    const QSettings settings;
    MyAtlasSettings result;
    result.civilEndpoint = endpointValue(settings, QStringLiteral("AtlasCivilEndpoint"), result.civilEndpoint);
    result.militaryEndpoint =
        endpointValue(settings, QStringLiteral("AtlasMilitaryEndpoint"), result.militaryEndpoint);
    const QVariant size = settings.value(QStringLiteral("AtlasMaximumDownloadSize"));
    // A missing key keeps the default silently; a value that is zero, negative or not a number
    // keeps it too, but is logged.
    if (size.isValid()) {
        bool ok = false;
        const qlonglong value = size.toLongLong(&ok);
        if (ok && value > 0)
            result.maximumDownloadSize = value;
        else
            MyLog(lcAtlasKit, "%s ignored invalid value %s for %s", "+[MyAtlasSettings fromUserDefaults]",
                  MyUtf8(size.toString()), "AtlasMaximumDownloadSize");
    }
    return result;
}
