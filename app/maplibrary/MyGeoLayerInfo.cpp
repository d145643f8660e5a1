/*
 * Holds a chart's path and a fallback newGeoLayer that gives null, so callers must test the
 * result.
 */
#include "MyGeoLayerInfo.h"

#include "MapLibraryLog.h"
#include "MyGeoLayer.h"

MyGeoLayerInfo::MyGeoLayerInfo(QString path)
    : _path(std::move(path))
{
}

MyGeoLayerInfo::~MyGeoLayerInfo() = default;

std::shared_ptr<MyGeoLayer> MyGeoLayerInfo::newGeoLayer() const
{
    MyLog(lcMapLibrary, "%s should be subclassed", "-[MyGeoLayerInfo newGeoLayer]");
    return nullptr;
}
