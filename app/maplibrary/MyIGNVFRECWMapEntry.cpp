/*
 * Builds the chart of France from a mainland file and an optional Corsica file beside it. newLayer
 * sends both through openLayer, which checks the path, calls _opener and reports a reason on
 * failure. Only the mainland decides the outcome: its reason goes back to the caller, while
 * Corsica's is dropped after the log.
 */
#include "MyIGNVFRECWMapEntry.h"

#include "MapLibraryLog.h"
#include "MyCompanionFile.h"
#include "MyECWLayer.h"
#include "MyGeoMosaicLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyRegularFile.h"
#include "MyUserDefaults.h"

#include <QDir>
#include <QFileInfo>

std::shared_ptr<MyIGNVFRECWMapEntry> MyIGNVFRECWMapEntry::create(MyECWLayerOpener opener)
{
    return std::shared_ptr<MyIGNVFRECWMapEntry>(new MyIGNVFRECWMapEntry(std::move(opener)));
}

MyIGNVFRECWMapEntry::MyIGNVFRECWMapEntry(MyECWLayerOpener opener)
    : MyMapProductEntry({MyUserDefaultKeyIGNVFRMapFolder, QStringLiteral("map-mount-info-ign-not-installed"),
                         QStringLiteral("map-mount-info-ign-moved"), QStringLiteral("map-mount-info-ign-incompatible"),
                         QStringLiteral("www.ign.fr"), QStringLiteral("IGN+CDROM+OACI+France")})
    , _opener(opener ? std::move(opener) : MyECWLayerOpener(&MyECWLayer::create))
{
}

QString MyIGNVFRECWMapEntry::name() const
{
    return QStringLiteral("France OACI (IGN)");
}

QString MyIGNVFRECWMapEntry::corsePath(const QString& francePath)
{
    // From "/charts/France.ecw" this looks for "/charts/Corse.ecw"; the mainland file's own name
    // plays no part.
    return MyFindFileIgnoringCase(QFileInfo(francePath).dir().filePath(QStringLiteral("Corse.ecw")));
}

bool MyIGNVFRECWMapEntry::isInstalled() const
{
    // The answer follows the last mount result, not a look at the disk.
    return mountResult() != MyMapMountResultNotInstalled;
}

std::shared_ptr<MyECWLayer> MyIGNVFRECWMapEntry::openLayer(const QString& path, MyMapMountResult& failure) const
{
    const char* method = "-[MyIGNVFRECWMapEntry newLayer]";
    // Set before the checks, so the early returns need not set it. It stays corrupted even when a
    // layer is returned, so it tells a cause only beside a null result.
    failure = MyMapMountResultCorrupted;
    if (!QFileInfo::exists(path)) {
        MyLog(lcMapLibrary, "%s did not find %s", method, MyUtf8(path));
        return nullptr;
    }
    if (!MyIsRegularFile(path)) {
        MyLog(lcMapLibrary, "%s %s is not a regular file", method, MyUtf8(path));
        return nullptr;
    }
    std::shared_ptr<MyECWLayer> layer = _opener(path);
    if (!layer) {
        MyLog(lcMapLibrary, "%s failed to read ECW data from %s", method, MyUtf8(path));
        // The cause is looked up only after the opener has failed, and replaces the default set
        // above.
        failure = MyECWLayerFailure(path);
    }
    return layer;
}

std::shared_ptr<MyGeoScaleLayer> MyIGNVFRECWMapEntry::newLayer(const QString& francePath,
                                                               MyMapMountResult& failure) const
{
    // Passed only because openLayer needs somewhere to write; it is never read.
    MyMapMountResult corsicaFailure;
    const std::shared_ptr<MyECWLayer> mainland = openLayer(francePath, failure);
    const std::shared_ptr<MyECWLayer> corsica = openLayer(corsePath(francePath), corsicaFailure);
    // Corsica alone is no chart of France.
    if (!mainland)
        return nullptr;
    std::vector<std::shared_ptr<MyGeoLayer>> sheets {mainland};
    if (corsica)
        sheets.push_back(corsica);
    const std::shared_ptr<MyGeoMosaicLayer> mosaic = MyGeoMosaicLayer::create(std::move(sheets));
    // If the mosaic cannot be made, failure still holds the corrupted value that openLayer set for
    // the mainland.
    return mosaic ? MyGeoScaleLayer::create(mosaic) : nullptr;
}
