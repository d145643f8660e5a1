#include "MySwissICAOMapEntry.h"

#include "MapLibraryLog.h"
#include "MyGeoBounds.h"
#include "MyGeoImageLayer.h"
#include "MyGeoProjection.h"
#include "MyGeoReference.h"
#include "MyGeoRefParams.h"
#include "MyGeoScaleLayer.h"
#include "MyRegularFile.h"
#include "MyTWFData.h"
#include "MyUserDefaults.h"

#include <QFileInfo>
#include <QTransform>
#include <QtMath>

namespace {

const QString vendorHost = QStringLiteral("www.swisstopo.admin.ch");

// The newer Swiss grid is the older one moved by these metres (within about 2 m): charts are now published in it.
constexpr double newerGridEasting = 2000000;
constexpr double newerGridNorthing = 1000000;

// Switzerland with a margin of a degree or so, for the charts that reach beyond its borders.
constexpr MyGeoBounds aroundSwitzerland {44.8, 48.8, 4.9, 11.5};

// The reference in the older grid: one in the newer grid moved back.
std::shared_ptr<const MyGeoReference> inOlderGrid(std::shared_ptr<const MyGeoReference> reference, QSizeF size)
{
    const QPointF centre = reference->convertToWorldPoint(QPointF(size.width() / 2, size.height() / 2));
    if (centre.x() < newerGridEasting || centre.y() < newerGridNorthing)
        return reference;
    return MyGeoReference::create(reference->toWorldTransform()
                                  * QTransform::fromTranslate(-newerGridEasting, -newerGridNorthing));
}

bool isNearSwitzerland(const MyGeoReference& reference, QSizeF size)
{
    MyGeoBounds bounds;
    if (!MyGeoProjection::swissProjection()->convertRectToGeoBounds(
            reference.convertToWorldRect(QRectF(QPointF(0, 0), size)), bounds))
        return false;
    const auto degrees = [](double radians) { return qRadiansToDegrees(radians); };
    return degrees(bounds.minlat) < aroundSwitzerland.maxlat && degrees(bounds.maxlat) > aroundSwitzerland.minlat
        && degrees(bounds.minlon) < aroundSwitzerland.maxlon && degrees(bounds.maxlon) > aroundSwitzerland.minlon;
}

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
    if (reference)
        reference = inOlderGrid(std::move(reference), size);
    if (!reference)
        return unreadable();
    // A world file in another grid, or none of the image's own pixels, would draw the chart anywhere but here.
    if (!isNearSwitzerland(*reference, size)) {
        MyLog(lcMapLibrary, "%s found no place in Switzerland for %s", method, MyUtf8(tiffPath));
        failure = MyMapMountResultNotPlaced;
        return nullptr;
    }
    const std::shared_ptr<MyGeoImageLayer> image = MyGeoImageLayer::create(tiffPath, std::move(reference), size);
    image->setProjection(MyGeoProjection::swissProjection());
    return MyGeoScaleLayer::create(image);
}
