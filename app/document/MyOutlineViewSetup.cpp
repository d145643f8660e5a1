/*
 * Saves and restores what the right-hand pane showed. On saving, encode writes the fields of a
 * setup under string keys; on reading, decode fills a default-constructed setup from the same
 * keys, and applyTo then replays it through the controller's services. registerClasses ties each
 * class to its archive name and must cover every subclass that is to be archived. The base methods
 * only log.
 */
#include "MyOutlineViewSetup.h"

#include "DocumentLog.h"
#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"
#include "MyOutlineViewSetupTarget.h"

void MyOutlineViewSetup::applyTo(MyOutlineViewSetupTarget&) const
{
    MyLog(lcDocument, "%s to be subclassed", "-[MyOutlineViewSetup applyTo:]");
}

void MyOutlineViewSetup::encode(MyKeyedArchiver&) const
{
    MyLog(lcDocument, "%s to be subclassed", "-[MyOutlineViewSetup encodeWithCoder:]");
}

void MyOutlineViewSetup::decode(MyKeyedUnarchiver&)
{
    MyLog(lcDocument, "%s to be subclassed", "-[MyOutlineViewSetup initWithCoder:]");
}

MyMapOutlineViewSetup::MyMapOutlineViewSetup(const QString& mapName, double centerLatitude, double centerLongitude,
                                             float zoomLevel)
    : _mapName(mapName)
    , _centerLatitude(centerLatitude)
    , _centerLongitude(centerLongitude)
    , _zoomLevel(zoomLevel)
{
}

void MyMapOutlineViewSetup::applyTo(MyOutlineViewSetupTarget& controller) const
{
    // The chart may have gone since the save, hence the fallback; when there is no built-in map
    // item either, the pane is left as it is.
    MyOutlineItem* item = controller.searchForMapItem(_mapName);
    if (!item)
        item = controller.builtinMapItem();
    if (!item)
        return;
    // The position must be cached before the item is selected, since the map view takes it up when
    // it sets itself up for that item.
    controller.setCachedMapPosition(item, _centerLatitude, _centerLongitude, _zoomLevel);
    controller.selectItem(item);
}

void MyMapOutlineViewSetup::encode(MyKeyedArchiver& archiver) const
{
    // These keys are the file format: decode must use the same names and types, and renaming one
    // would lose the value from files already saved.
    archiver.encodeString(_mapName, "MyMapName");
    archiver.encodeDouble(_centerLatitude, "MyCenterLatitude");
    archiver.encodeDouble(_centerLongitude, "MyCenterLongitude");
    archiver.encodeFloat(_zoomLevel, "MyZoomLevel");
}

void MyMapOutlineViewSetup::decode(MyKeyedUnarchiver& unarchiver)
{
    _mapName = unarchiver.decodeString("MyMapName");
    _centerLatitude = unarchiver.decodeDouble("MyCenterLatitude");
    _centerLongitude = unarchiver.decodeDouble("MyCenterLongitude");
    _zoomLevel = unarchiver.decodeFloat("MyZoomLevel");
}

MyDataOutlineViewSetup::MyDataOutlineViewSetup(int32_t selectedRouteIndex)
    : _selectedRouteIndex(selectedRouteIndex)
{
}

void MyDataOutlineViewSetup::applyTo(MyOutlineViewSetupTarget& controller) const
{
    if (MyOutlineItem* item = controller.routeTableDataItem())
        controller.selectItem(item);
    // Called even when there is no route data item, and with the index unchecked: the controller
    // takes -1 or an index out of range as no route.
    controller.selectRouteWithIndex(_selectedRouteIndex);
}

void MyDataOutlineViewSetup::encode(MyKeyedArchiver& archiver) const
{
    archiver.encodeInt32(_selectedRouteIndex, "MySelectedRouteIndex");
}

void MyDataOutlineViewSetup::decode(MyKeyedUnarchiver& unarchiver)
{
    _selectedRouteIndex = unarchiver.decodeInt32("MySelectedRouteIndex");
}

MyPageOutlineViewSetup::MyPageOutlineViewSetup(int32_t selectedPageIndex)
    : _selectedPageIndex(selectedPageIndex)
{
}

void MyPageOutlineViewSetup::applyTo(MyOutlineViewSetupTarget& controller) const
{
    const QList<MyOutlineItem*> children = controller.pageItems();
    // The index comes from a file and pages may have been removed since, so both bounds are
    // checked before indexing. With three pages, 0 to 2 select a page, while 3 or -1 is logged and
    // falls back to the built-in map.
    if (_selectedPageIndex >= 0 && _selectedPageIndex < children.size()) {
        controller.selectItem(children[_selectedPageIndex]);
        return;
    }
    MyLog(lcDocument, "%s failed to retrieve page item for index %d", "-[MyPageOutlineViewSetup applyTo:]",
          _selectedPageIndex);
    if (MyOutlineItem* item = controller.builtinMapItem())
        controller.selectItem(item);
}

void MyPageOutlineViewSetup::encode(MyKeyedArchiver& archiver) const
{
    archiver.encodeInt32(_selectedPageIndex, "MySelectedPageIndex");
}

void MyPageOutlineViewSetup::decode(MyKeyedUnarchiver& unarchiver)
{
    _selectedPageIndex = unarchiver.decodeInt32("MySelectedPageIndex");
}

void MyOutlineViewSetup::registerClasses(MyKeyedArchiveRegistry& registry)
{
    // One encoder serves all four classes, because the virtual call reaches the subclass's encode.
    // The decoders are written per class, each taking its own type.
    const auto encode = [](const MyOutlineViewSetup& setup, MyKeyedArchiver& archiver) { setup.encode(archiver); };
    const QStringList base {QStringLiteral("NSObject")};
    // Superclass names, nearest first. They are archive names kept as strings, so renaming a C++
    // class must not change them.
    const QStringList subclass {QStringLiteral("MyOutlineViewSetup"), QStringLiteral("NSObject")};
    registry.add<MyOutlineViewSetup>(QStringLiteral("MyOutlineViewSetup"), base, encode,
                                     [](MyOutlineViewSetup& setup, MyKeyedUnarchiver& u) { setup.decode(u); });
    registry.add<MyMapOutlineViewSetup, MyOutlineViewSetup>(
        QStringLiteral("MyMapOutlineViewSetup"), subclass, encode,
        [](MyMapOutlineViewSetup& setup, MyKeyedUnarchiver& u) { setup.decode(u); });
    registry.add<MyDataOutlineViewSetup, MyOutlineViewSetup>(
        QStringLiteral("MyDataOutlineViewSetup"), subclass, encode,
        [](MyDataOutlineViewSetup& setup, MyKeyedUnarchiver& u) { setup.decode(u); });
    registry.add<MyPageOutlineViewSetup, MyOutlineViewSetup>(
        QStringLiteral("MyPageOutlineViewSetup"), subclass, encode,
        [](MyPageOutlineViewSetup& setup, MyKeyedUnarchiver& u) { setup.decode(u); });
}
