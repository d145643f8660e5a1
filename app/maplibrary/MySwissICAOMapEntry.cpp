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

std::shared_ptr<MyGeoScaleLayer> MySwissICAOMapEntry::newLayer(const QString& tiffPath, MyMapMountResult&) const
{
    // The image layer places the image by its world file, else by its .grf, when there is one.
    for (const QString& companion : {MyTWFData::twfPathForFile(tiffPath), MyGeoRefParams::pathOfGRFFile(tiffPath)}) {
        if (QFileInfo::exists(companion) && !MyIsRegularFile(companion)) {
            MyLog(lcMapLibrary, "%s %s is not a regular file", "-[MySwissICAOMapEntry newLayer]", MyUtf8(companion));
            return nullptr;
        }
    }
    const std::shared_ptr<MyGeoImageLayer> image = MyGeoImageLayer::create(tiffPath);
    if (!image) {
        MyLog(lcMapLibrary, "%s failed to read image data from %s", "-[MySwissICAOMapEntry newLayer]",
              MyUtf8(tiffPath));
        return nullptr;
    }
    image->setProjection(MyGeoProjection::swissProjection());
    return MyGeoScaleLayer::create(image);
}
