#include "MySwissICAOMapEntry.h"

#include "MapLibraryLog.h"
#include "MyGeoImageLayer.h"
#include "MyGeoRefParams.h"
#include "MyGeoScaleLayer.h"
#include "MyRegularFile.h"
#include "MyTWFData.h"
#include "MyUserDefaults.h"

#include <QFileInfo>

namespace {

const QString vendorHost = QStringLiteral("www.swisstopo.admin.ch");

} // namespace

std::shared_ptr<MySwissICAOMapEntry> MySwissICAOMapEntry::create()
{
    return std::shared_ptr<MySwissICAOMapEntry>(new MySwissICAOMapEntry());
}

MySwissICAOMapEntry::MySwissICAOMapEntry()
    : MyMapProductEntry({MyUserDefaultKeySwissICAOPath, QStringLiteral("map-mount-info-swisstopo-not-installed"),
                         QStringLiteral("map-mount-info-swisstopo-moved"),
                         QStringLiteral("map-mount-info-swisstopo-incompatible"), vendorHost,
                         QStringLiteral("Carte+numerique+aeronautique+oaci+site:") + vendorHost})
{
}

QString MySwissICAOMapEntry::name() const
{
    return QStringLiteral("Suisse OACI (SwissTopo)");
}

std::shared_ptr<MyGeoScaleLayer> MySwissICAOMapEntry::newLayer(const QString& tiffPath, MyMapMountResult& failure) const
{
    static const char* const method = "-[MySwissICAOMapEntry newLayer]";
    // The image layer places the image by its world file, else by its .grf, when there is one.
    bool placed = false;
    for (const QString& companion : {MyTWFData::twfPathForFile(tiffPath), MyGeoRefParams::pathOfGRFFile(tiffPath)}) {
        if (!QFileInfo::exists(companion))
            continue;
        if (!MyIsRegularFile(companion)) {
            MyLog(lcMapLibrary, "%s %s is not a regular file", method, MyUtf8(companion));
            return nullptr;
        }
        placed = true;
    }
    const auto unreadable = [&tiffPath] {
        MyLog(lcMapLibrary, "%s failed to read image data from %s", method, MyUtf8(tiffPath));
        return nullptr;
    };
    const QSizeF size = MyGeoImageLayer::findImageSize(tiffPath);
    if (size.width() == 0)
        return unreadable();
    // Without either, the image layer would take the image's pixels for Swiss metres and draw the chart far from
    // Switzerland: the place that a GeoTIFF keeps in its own tags is not read.
    if (!placed) {
        MyLog(lcMapLibrary, "%s found no world file or .grf file to place %s", method, MyUtf8(tiffPath));
        failure = MyMapMountResultNotPlaced;
        return nullptr;
    }
    auto reference = MyGeoImageLayer::findImageReference(tiffPath, size);
    if (!reference)
        return unreadable();
    const std::shared_ptr<MyGeoImageLayer> image = MyGeoImageLayer::create(tiffPath, std::move(reference), size);
    image->setProjection(MyGeoProjection::swissProjection());
    return MyGeoScaleLayer::create(image);
}
