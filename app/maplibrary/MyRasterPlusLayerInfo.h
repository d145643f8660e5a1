#pragma once
// A tiled raster (BIT file) of the user's map folder: its tile index (RPL or TIB) and the reference of its .grf.
// The BIT file itself is read only when a layer is built.
#include "MyGeoLayerInfo.h"

class MyBITInfoFile;
class MyGeoReference;

class MyRasterPlusLayerInfo : public MyGeoLayerInfo {
public:
    MyRasterPlusLayerInfo(QString path, std::shared_ptr<const MyBITInfoFile> infoFile,
                          std::shared_ptr<const MyGeoReference> reference);

    const std::shared_ptr<const MyBITInfoFile>& infoFile() const { return _infoFile; }
    const std::shared_ptr<const MyGeoReference>& reference() const { return _reference; }

    // Null, after a diagnostic, when the BIT file cannot be read.
    std::shared_ptr<MyGeoLayer> newGeoLayer() const override;

private:
    const std::shared_ptr<const MyBITInfoFile> _infoFile;
    const std::shared_ptr<const MyGeoReference> _reference;
};
