/*
 * Wraps a chart description as a map entry: createGeoLayer asks the description for a layer and
 * puts a scale layer over it, while mounting and unmounting do no work.
 */
#include "MyCustomMapEntry.h"

#include "MapLibraryLog.h"
#include "MyGeoLayerInfo.h"
#include "MyGeoScaleLayer.h"
#include "MyPrecondition.h"

std::shared_ptr<MyCustomMapEntry> MyCustomMapEntry::create(QString name, std::shared_ptr<const MyGeoLayerInfo> layerInfo)
{
    // createGeoLayer uses the description without testing it, so a null one is stopped here.
    MY_PRECONDITION(layerInfo != nullptr);
    return std::shared_ptr<MyCustomMapEntry>(new MyCustomMapEntry(std::move(name), std::move(layerInfo)));
}

MyCustomMapEntry::MyCustomMapEntry(QString name, std::shared_ptr<const MyGeoLayerInfo> layerInfo)
    : _name(std::move(name))
    , _layerInfo(std::move(layerInfo))
{
}

MyCustomMapEntry::~MyCustomMapEntry() = default;

QString MyCustomMapEntry::name() const
{
    return _name;
}

bool MyCustomMapEntry::lastMountOK() const
{
    return true;
}

std::shared_ptr<MyGeoScaleLayer> MyCustomMapEntry::createGeoLayer()
{
    // The description is not examined before this call, so a chart that cannot be built first
    // shows up here, although lastMountOK is true.
    std::shared_ptr<MyGeoLayer> layer = _layerInfo->newGeoLayer();
    if (!layer) {
        MyLog(lcMapLibrary, "%s failed to build geo layer for %s", "-[MyCustomMapEntry createGeoLayer]",
              MyUtf8(_layerInfo->path()));
        return nullptr;
    }
    return MyGeoScaleLayer::create(std::move(layer));
}

void MyCustomMapEntry::performMount() {}

void MyCustomMapEntry::performUnmount() {}
