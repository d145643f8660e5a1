/*
 * Builds one chart from a projection file and the ECW tiles in the folder named after it. newLayer
 * reads the projection first and gives up without one, then finds the folder, opens the tiles in a
 * fixed order through _opener and hands them all the same projection before joining them. The
 * failure argument is written only when no tile could be opened; the other null returns leave the
 * caller's value as it was.
 */
#include "MyCartabossyMapEntry.h"

#include "MapLibraryLog.h"
#include "MyCartabossyProjData.h"
#include "MyCompanionFile.h"
#include "MyECWLayer.h"
#include "MyGeoMosaicLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyRegularFile.h"
#include "MyUserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

std::shared_ptr<MyCartabossyMapEntry> MyCartabossyMapEntry::create(MyECWLayerOpener opener)
{
    return std::shared_ptr<MyCartabossyMapEntry>(new MyCartabossyMapEntry(std::move(opener)));
}

// An empty opener, the default in create, is replaced by MyECWLayer::create, so newLayer can call
// _opener without testing it.
MyCartabossyMapEntry::MyCartabossyMapEntry(MyECWLayerOpener opener)
    : MyMapProductEntry({MyUserDefaultKeyCartabossyFolder, QStringLiteral("map-mount-info-bossy-not-installed"),
                         QStringLiteral("map-mount-info-bossy-moved"),
                         QStringLiteral("map-mount-info-bossy-incompatible"), QStringLiteral("www.cartabossy.com"),
                         QStringLiteral("CDROM+Cartabossy")})
    , _opener(opener ? std::move(opener) : MyECWLayerOpener(&MyECWLayer::create))
{
}

QString MyCartabossyMapEntry::name() const
{
    return QStringLiteral("Cartabossy");
}

bool MyCartabossyMapEntry::hasEcwSuffix(const QString& path)
{
    return path.size() >= 4 && path.right(4).toLower() == QLatin1String(".ecw");
}

QString MyCartabossyMapEntry::ecwFolderPath(const QString& prjPath)
{
    const QFileInfo info(prjPath);
    const QString name = info.fileName();
    // The dot is sought in the file name alone, so one in a parent folder's name cuts nothing. For
    // "/maps/France.prj" the name has 10 characters and its dot is at 6, so 4 are chopped and
    // "/maps/France" is left.
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name that only starts with a dot has no extension.
    const QString folder = dot > 0 ? prjPath.chopped(name.size() - dot) : prjPath;
    return MyFindFileIgnoringCase(folder);
}

std::shared_ptr<MyGeoScaleLayer> MyCartabossyMapEntry::newLayer(const QString& prjPath,
                                                                 MyMapMountResult& failure) const
{
    const char* method = "-[MyCartabossyMapEntry newLayer]";
    QFile file(prjPath);
    // The read asks for one byte more than the limit, so a file that grew after size() was tested
    // is still refused rather than cut short.
    QByteArray data;
    // Projection files are a few hundred bytes: anything much larger is not one.
    const bool read = file.open(QIODevice::ReadOnly) && file.size() <= MyCartabossyProjData::maximumDataSize
        && (data = file.read(MyCartabossyProjData::maximumDataSize + 1)).size() <= MyCartabossyProjData::maximumDataSize
        && file.error() == QFileDevice::NoError;
    if (!read) {
        MyLog(lcMapLibrary, "%s failed to read data from %s", method, MyUtf8(prjPath));
        return nullptr;
    }
    const std::shared_ptr<const MyGeoProjection> projection = MyCartabossyProjData(data).geoProjection();
    if (!projection)
        return nullptr;

    const QDir folder(ecwFolderPath(prjPath));
    if (!folder.exists())
        return nullptr;
    QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    // Names that differ only in case are ordered by a case-sensitive comparison, so the tile order
    // never depends on how the folder was listed.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    std::vector<std::shared_ptr<MyGeoLayer>> tiles;
    MyMapMountResult tileFailure = MyMapMountResultCorrupted;
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (!hasEcwSuffix(path))
            continue;
        if (!MyIsRegularFile(path)) {
            MyLog(lcMapLibrary, "%s %s is not a regular file", method, MyUtf8(path));
            continue;
        }
        const std::shared_ptr<MyECWLayer> tile = _opener(path);
        if (!tile) {
            MyLog(lcMapLibrary, "%s failed to read ECW data from %s", method, MyUtf8(path));
            // The first reason more precise than corrupted is kept, and later tiles that fail are
            // no longer examined for theirs.
            if (tileFailure == MyMapMountResultCorrupted)
                tileFailure = MyECWLayerFailure(path);
            continue;
        }
        tile->setProjection(projection);
        tiles.push_back(tile);
    }
    // One readable tile is enough for a chart; the reason noted for the others is then dropped.
    if (tiles.empty()) {
        failure = tileFailure;
        return nullptr;
    }
    const std::shared_ptr<MyGeoMosaicLayer> mosaic = MyGeoMosaicLayer::create(std::move(tiles));
    return mosaic ? MyGeoScaleLayer::create(mosaic) : nullptr;
}
