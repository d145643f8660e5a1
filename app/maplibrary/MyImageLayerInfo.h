#pragma once
// An image of the user's map folder with its .grf: the pixel size read from the image's header and the reference
// and projection of the .grf. The layer is an image layer placed by them, decoded when it is first drawn.
#include "MyGeoLayerInfo.h"

#include <QSizeF>

class MyGeoProjection;
class MyGeoReference;

class MyImageLayerInfo : public MyGeoLayerInfo {
public:
    MyImageLayerInfo(QString path, QSizeF size, std::shared_ptr<const MyGeoReference> reference,
                     std::shared_ptr<const MyGeoProjection> projection);

    QSizeF size() const { return _size; }
    const std::shared_ptr<const MyGeoReference>& reference() const { return _reference; }
    const std::shared_ptr<const MyGeoProjection>& projection() const { return _projection; }

    // Never null.
    std::shared_ptr<MyGeoLayer> newGeoLayer() const override;

private:
    const QSizeF _size;
    const std::shared_ptr<const MyGeoReference> _reference;
    // The .grf's tie points are latitudes and longitudes: without its projection the chart could not be placed.
    const std::shared_ptr<const MyGeoProjection> _projection;
};
