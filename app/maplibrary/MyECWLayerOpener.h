#pragma once
// How a chart source opens the ECW files of its product: MyECWLayer::create unless the source is given another way
// (the tests read stand-in rasters, as reading real .ecw files needs GDAL's ECW plugin).
#include <QString>
#include <functional>
#include <memory>

class MyECWLayer;

using MyECWLayerOpener = std::function<std::shared_ptr<MyECWLayer>(const QString& path)>;
