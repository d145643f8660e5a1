#pragma once
// Chart files made with GDAL for the chart-source tests, in a temporary folder, and the settings the sources read.
//
// Reading real .ecw files needs GDAL's ECW plugin, which cannot write them either: a chart file "X.ecw" is an empty
// placeholder (its name and presence are what the sources look for) and its contents are the GeoTIFF "X.ecw.tif"
// beside it, which standInOpener() opens in its place.
#include "MyECWLayerOpener.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace chart_test {

// A three-band raster of one colour. epsg 0: no coordinate system; an empty geoTransform: none.
bool makeRaster(const QString& path, int width, int height, int epsg, const std::vector<double>& geoTransform,
                const std::vector<QString>& creationOptions = {});
bool writeFile(const QString& path, const QByteArray& contents);

// Opens "X.tif" in place of "X".
MyECWLayerOpener standInOpener();

class ChartFolder {
public:
    QString path(const QString& relative) const { return _folder.filePath(relative); }
    // "name" as an empty placeholder and "name.tif" as a raster of the given coordinate system (Lambert II étendu by
    // default) covering 100 km by 100 km from (x, y).
    QString addECW(const QString& relative, int epsg = 27572, double x = 500000, double y = 2300000);

private:
    QTemporaryDir _folder;
};

// Sets a settings key for the life of the object.
class SettingGuard {
public:
    SettingGuard(QString key, const QString& value);
    ~SettingGuard();
    SettingGuard(const SettingGuard&) = delete;
    SettingGuard& operator=(const SettingGuard&) = delete;

private:
    const QString _key;
};

} // namespace chart_test
