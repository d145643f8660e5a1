/*
 * Builds the map layer of a tiled raster on demand: the BIT file is opened from the stored path
 * and tile index, then handed with the stored reference to the layer.
 */
#include "MyRasterPlusLayerInfo.h"

#include "MapLibraryLog.h"
#include "MyBITFile.h"
#include "MyGeoRasterPlusLayer.h"

MyRasterPlusLayerInfo::MyRasterPlusLayerInfo(QString path, std::shared_ptr<const MyBITInfoFile> infoFile,
                                             std::shared_ptr<const MyGeoReference> reference)
    : MyGeoLayerInfo(std::move(path))
    , _infoFile(std::move(infoFile))
    , _reference(std::move(reference))
{
}

std::shared_ptr<MyGeoLayer> MyRasterPlusLayerInfo::newGeoLayer() const
{
    std::shared_ptr<MyBITFile> bitFile = MyBITFile::create(path(), _infoFile);
    // A failed read gives the caller a null layer.
    if (!bitFile) {
        MyLog(lcMapLibrary, "%s failed to read %s", "-[MyRasterPlusLayerInfo newGeoLayer]", MyUtf8(path()));
        return nullptr;
    }
    return MyGeoRasterPlusLayer::create(std::move(bitFile), _reference);
}
