/*
 * Mounts a chart product from the one file path kept in the settings and words the outcome for the
 * status pane. A mount passes through prepareMount(), which copies the path, performMount(), which
 * builds the layer and chooses a result, and finishMount(), which publishes both. Until then they
 * stay in the pending members, so the status methods do not see a half-finished mount.
 * createGeoLayer() gives the mounted layer away once and builds a new one on later calls.
 */
#include "MyMapProductEntry.h"

#include "MapLibraryLog.h"
#include "MyGeoScaleLayer.h"
#include "MyLocalizedString.h"
#include "MyRegularFile.h"
#include "MySettings.h"
#include "MyUserDefaults.h"

#include <QFileInfo>

MyMapProductEntry::MyMapProductEntry(Product product) : _product(std::move(product)) {}

MyMapProductEntry::~MyMapProductEntry() = default;

QString MyMapProductEntry::mainFilePath() const
{
    return MySettings::stringForKey(_product.settingsKey);
}

MyMapMountResult MyMapProductEntry::mountResult() const
{
    std::lock_guard guard(lock());
    return _mountResult;
}

bool MyMapProductEntry::lastMountOK() const
{
    return mountResult() == MyMapMountResultSuccess;
}

// Has to run before performMount(), which uses this copy and does not read the settings itself.
void MyMapProductEntry::prepareMount()
{
    _mountPath = mainFilePath();
}

void MyMapProductEntry::performMount()
{
    QString path;
    {
        std::lock_guard guard(lock());
        // The lock covers only this copy and the reset of the pending members; building the layer
        // below is done without it, so that status calls need not wait.
        path = _mountPath;
        // What a mount that fails half-way reports.
        _pendingResult = MyMapMountResultCorrupted;
        // Drops a layer left from an earlier mount, so that it cannot be published with this
        // mount's result.
        _pendingLayer.reset();
    }
    MyMapMountResult result = MyMapMountResultSuccess;
    std::shared_ptr<MyGeoScaleLayer> layer;
    if (path.isEmpty()) {
        result = MyMapMountResultNotInstalled;
    } else if (!QFileInfo::exists(path)) {
        result = MyMapMountResultMoved;
    } else {
        MyMapMountResult failure = MyMapMountResultCorrupted;
        layer = newLayerIfRegular(path, failure);
        if (!layer) {
            result = failure;
        } else if (!layer->projection()) {
            result = MyMapMountResultIncompatible;
            // A layer without a projection is released here, so a layer is kept only together with
            // the success result.
            layer.reset();
        }
    }
    std::lock_guard guard(lock());
    _pendingResult = result;
    _pendingLayer = std::move(layer);
}

std::shared_ptr<MyGeoScaleLayer> MyMapProductEntry::newLayerIfRegular(const QString& path,
                                                                      MyMapMountResult& failure) const
{
    // Set before any return, so callers may pass an uninitialised variable and a product need only
    // write the reason when it has a more precise one.
    failure = MyMapMountResultCorrupted;
    if (!MyIsRegularFile(path)) {
        MyLog(lcMapLibrary, "%s %s is not a regular file", "-[MyMapProductEntry newLayer]", MyUtf8(path));
        return nullptr;
    }
    std::shared_ptr<MyGeoScaleLayer> layer = newLayer(path, failure);
    if (layer)
        failure = MyMapMountResultSuccess;
    return layer;
}

void MyMapProductEntry::finishMount()
{
    _mountResult = _pendingResult;
    // The move leaves _pendingLayer null, so the entry holds the layer in one place only.
    _layer = std::move(_pendingLayer);
}

// Goes back to the unmounted state rather than to the previous mount: the pending layer and any
// published one are both dropped.
void MyMapProductEntry::cancelMount()
{
    _pendingLayer.reset();
    performUnmount();
}

void MyMapProductEntry::performUnmount()
{
    _layer.reset();
    // Success here means only that no failure is known. lastMountOK() is therefore true while
    // unmounted, and the status methods test the mount state before they use the result.
    _mountResult = MyMapMountResultSuccess;
}

std::shared_ptr<MyGeoScaleLayer> MyMapProductEntry::createGeoLayer()
{
    {
        std::lock_guard guard(lock());
        if (_layer)
            return std::move(_layer);
    }
    // Reached when no mounted layer is left. The path comes from the current settings, not from
    // _mountPath, and the inner block has already released the lock before the build.
    const QString path = mainFilePath();
    MyMapMountResult failure;
    // The failure reason is discarded: a failed build here returns null and leaves the published
    // mount result as it was.
    return path.isEmpty() ? nullptr : newLayerIfRegular(path, failure);
}

QString MyMapProductEntry::lastMountStatusMsg() const
{
    std::lock_guard guard(lock());
    if (mountState() != MyMountStateMounted)
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-on-going"));
    // No default case, so compilers that check enum switches can point out a result added later;
    // the lines after the switch serve values outside the enum.
    switch (_mountResult) {
    case MyMapMountResultNotInstalled:
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-not-installed"));
    case MyMapMountResultMoved:
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-moved"));
    case MyMapMountResultCorrupted:
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-corrupted"));
    case MyMapMountResultIncompatible:
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-incompatible"));
    case MyMapMountResultSuccess:
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-success"));
    case MyMapMountResultNeedsECWPlugin:
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-needs-ecw-plugin"));
    case MyMapMountResultUnsupportedDataType:
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-unsupported-data-type"));
    case MyMapMountResultNotPlaced:
        return MyLocalizedString(QStringLiteral("map-mount-status-msg-not-placed"));
    }
    MyLog(lcMapLibrary, "%s unexpected mount result %d", "-[MyMapProductEntry lastMountStatusMsg]",
          int(_mountResult));
    return MyLocalizedString(QStringLiteral("map-mount-status-msg-corrupted"));
}

// Unlike the base, gives an empty text rather than none while not mounted and after a success, so
// the caller always receives an explanation, possibly blank.
std::optional<QString> MyMapProductEntry::lastMountStatusInfo() const
{
    std::lock_guard guard(lock());
    if (mountState() != MyMountStateMounted)
        return QString(QLatin1String(""));
    switch (_mountResult) {
    case MyMapMountResultNotInstalled:
        return MyLocalizedString(_product.notInstalledInfo);
    case MyMapMountResultMoved:
        return MyLocalizedString(_product.movedInfo);
    case MyMapMountResultCorrupted:
        return MyLocalizedString(QStringLiteral("map-mount-info-corrupted"));
    case MyMapMountResultIncompatible:
        // The only explanation with a placeholder; the application's name is inserted after the
        // lookup, so a translation may place it freely.
        return MyFormatWithObjects(MyLocalizedString(_product.incompatibleInfo), {MyBundleName()});
    case MyMapMountResultSuccess:
        return QString(QLatin1String(""));
    case MyMapMountResultNeedsECWPlugin:
        return MyLocalizedString(QStringLiteral("map-mount-info-needs-ecw-plugin"));
    case MyMapMountResultUnsupportedDataType:
        return MyLocalizedString(QStringLiteral("map-mount-info-unsupported-data-type"));
    case MyMapMountResultNotPlaced:
        return MyLocalizedString(QStringLiteral("map-mount-info-not-placed"));
    }
    return MyLocalizedString(QStringLiteral("map-mount-info-unexpected"));
}

std::optional<QString> MyMapProductEntry::searchButtonTitle() const
{
    std::lock_guard guard(lock());
    // isInstalled() is asked only once mounted, so the button stays hidden while the outcome is
    // still open.
    if (mountState() == MyMountStateMounted && !isInstalled())
        return MyLocalizedString(QStringLiteral("button-label-search-google"));
    return std::nullopt;
}

std::optional<QString> MyMapProductEntry::moreInfoButtonTitle() const
{
    std::lock_guard guard(lock());
    if (mountState() == MyMountStateMounted && !isInstalled())
        return _product.vendorHost;
    return std::nullopt;
}

QUrl MyMapProductEntry::vendorURL() const
{
    return QUrl(QStringLiteral("https://%1/").arg(_product.vendorHost));
}

QUrl MyMapProductEntry::googleSearchURL() const
{
    // A query of "sea+chart" ends up as "q=sea+chart". Strict mode corrects nothing, so
    // searchQuery must already be validly encoded.
    QUrl url(QStringLiteral("https://www.google.com/search"));
    // The value is already in the form a search engine expects ("+" between words), so it is set as it stands.
    url.setQuery(QStringLiteral("q=") + _product.searchQuery, QUrl::StrictMode);
    return url;
}
