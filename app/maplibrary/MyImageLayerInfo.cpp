/*
 * Makes an image layer from a size, reference and projection read beforehand, so newGeoLayer
 * itself reads no header or .grf.
 */
#include "MyImageLayerInfo.h"

#include "MyGeoImageLayer.h"

MyImageLayerInfo::MyImageLayerInfo(QString path, QSizeF size, std::shared_ptr<const MyGeoReference> reference,
                                   std::shared_ptr<const MyGeoProjection> projection)
    : MyGeoLayerInfo(std::move(path))
    , _size(size)
    , _reference(std::move(reference))
    , _projection(std::move(projection))
{
}

std::shared_ptr<MyGeoLayer> MyImageLayerInfo::newGeoLayer() const
{
    const std::shared_ptr<MyGeoImageLayer> layer = MyGeoImageLayer::create(path(), _reference, _size);
    // Set before the layer is handed out, so callers receive it already placed.
    layer->setProjection(_projection);
    return layer;
}
