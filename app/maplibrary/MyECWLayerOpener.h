#pragma once
// How a chart source opens the ECW files of its product: MyECWLayer::create unless the source is given another way
// (the tests read stand-in rasters, as reading real .ecw files needs GDAL's ECW plugin); and why a file could not be.
#include "MyMapEntry.h"

#include <QString>
#include <functional>
#include <memory>

class MyECWLayer;

using MyECWLayerOpener = std::function<std::shared_ptr<MyECWLayer>(const QString& path)>;

// The mount result that a chart file which gave no layer calls for: the needs-plugin result for an ECW file that GDAL
// cannot read for want of its ECW plugin, the unsupported-data-type one for a raster whose cells are not colours,
// corrupted otherwise. Any thread.
MyMapMountResult MyECWLayerFailure(const QString& path);
