#pragma once
// A folder of the user's map folder: the descriptions of its charts and sub-folders, in the order of their names.
// Its layer shows them all as one mosaic.
#include "MyGeoLayerInfo.h"

#include <vector>

class MyMosaicLayerInfo : public MyGeoLayerInfo {
public:
    using LayerInfoArray = std::vector<std::shared_ptr<const MyGeoLayerInfo>>;

    MyMosaicLayerInfo(QString path, LayerInfoArray layerInfoArray);

    const LayerInfoArray& layerInfoArray() const { return _layerInfoArray; }

    // A mosaic of the children's layers in order, leaving out those that build none; null when none is left.
    std::shared_ptr<MyGeoLayer> newGeoLayer() const override;

private:
    const LayerInfoArray _layerInfoArray;
};
