/*
 * Builds one mosaic layer for a folder by asking each description for its layer; sub-folders
 * answer through the same call, so mosaics nest.
 */
#include "MyMosaicLayerInfo.h"

#include "MyGeoMosaicLayer.h"

MyMosaicLayerInfo::MyMosaicLayerInfo(QString path, LayerInfoArray layerInfoArray)
    : MyGeoLayerInfo(std::move(path))
    , _layerInfoArray(std::move(layerInfoArray))
{
}

std::shared_ptr<MyGeoLayer> MyMosaicLayerInfo::newGeoLayer() const
{
    std::vector<std::shared_ptr<MyGeoLayer>> sheets;
    for (const std::shared_ptr<const MyGeoLayerInfo>& info : _layerInfoArray) {
        if (std::shared_ptr<MyGeoLayer> layer = info->newGeoLayer())
            sheets.push_back(std::move(layer));
    }
    // An empty list is passed on too; create() decides its result.
    return MyGeoMosaicLayer::create(std::move(sheets));
}
