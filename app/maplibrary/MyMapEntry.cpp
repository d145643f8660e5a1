/*
 * Answers status questions about a chart source from two facts, the mount state and the virtual
 * lastMountOK(), so a subclass that overrides lastMountOK() also changes the message and the
 * preferences button. Where both facts are needed they are read under one hold of the lock, so
 * that they belong together. An override of lastMountOK() may take the same lock again, as the one
 * in MyMapProductEntry does, so the lock has to be re-entrant.
 */
#include "MyMapEntry.h"

#include "MapLibraryLog.h"
#include "MyGeoScaleLayer.h"
#include "MyLocalizedString.h"

QString MyMapEntry::name() const
{
    MyLog(lcMapLibrary, "%s should be subclassed", "-[MyMapEntry name]");
    return QStringLiteral("unnamed map");
}

bool MyMapEntry::lastMountOK() const
{
    MyLog(lcMapLibrary, "%s should be subclassed", "-[MyMapEntry lastMountOK]");
    return false;
}

std::shared_ptr<MyGeoScaleLayer> MyMapEntry::createGeoLayer()
{
    MyLog(lcMapLibrary, "%s should be subclassed", "-[MyMapEntry createGeoLayer]");
    return nullptr;
}

QString MyMapEntry::lastMountStatusMsg() const
{
    std::lock_guard guard(lock());
    if (mountState() != MyMountStateMounted)
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-on-going"));
    return MyLocalizedString(lastMountOK() ? QStringLiteral("map-mount-status-msg-success")
                                           : QStringLiteral("map-mount-status-msg-corrupted"));
}

std::optional<QString> MyMapEntry::lastMountStatusInfo() const
{
    if (mountState() != MyMountStateMounted)
        return std::nullopt;
    return MyLocalizedString(QStringLiteral("map-mount-info-corrupted"));
}

std::optional<QString> MyMapEntry::preferencesButtonTitle() const
{
    std::lock_guard guard(lock());
    // The state test is needed: a source whose lastMountOK() is false before its first mount would
    // otherwise offer the button too early.
    if (mountState() == MyMountStateMounted && !lastMountOK())
        return MyLocalizedString(QStringLiteral("button-label-open-preferences"));
    return std::nullopt;
}

std::optional<QString> MyMapEntry::searchButtonTitle() const
{
    return std::nullopt;
}

std::optional<QString> MyMapEntry::moreInfoButtonTitle() const
{
    return std::nullopt;
}

QUrl MyMapEntry::vendorURL() const
{
    return {};
}

QUrl MyMapEntry::googleSearchURL() const
{
    return {};
}

QString MyMapEntry::description() const
{
    std::lock_guard guard(lock());
    // className() is that of the object's own class, provided it carries Q_OBJECT.
    return QStringLiteral("%1: %2, mountState=%3, lastMountOK=%4")
        .arg(QString::fromLatin1(metaObject()->className()), name())
        .arg(int(mountState()))
        .arg(lastMountOK() ? 1 : 0);
}
