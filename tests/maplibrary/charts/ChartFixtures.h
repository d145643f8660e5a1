#pragma once
// Chart files made with GDAL for the chart-source tests, in a temporary folder, and the settings the sources read.
//
// Reading real .ecw files needs GDAL's ECW plugin, which cannot write them either: a chart file "X.ecw" is an empty
// placeholder (its name and presence are what the sources look for) and its contents are the GeoTIFF "X.ecw.tif"
// beside it, which standInOpener() opens in its place.
#include "MyECWLayerOpener.h"
#include "MyMapEntry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gdal.h>
#include <memory>
#include <vector>

namespace chart_test {

// A three-band raster of one colour, in cells of `type`. epsg 0: no coordinate system; an empty geoTransform: none.
bool makeRaster(const QString& path, int width, int height, int epsg, const std::vector<double>& geoTransform,
                const std::vector<QString>& creationOptions = {}, GDALDataType type = GDT_Byte);
bool writeFile(const QString& path, const QByteArray& contents);

// A Cartabossy projection file in Lambert II étendu, as the vendor writes it (CR LF).
inline const QByteArray projectionFile = "projection=Lambert_Conformal_Conic\r\n"
                                         "datum=WGE\r\n"
                                         "origin_latitude=N 46 48 00.00\r\n"
                                         "central_meridian=E 002 20 14.025\r\n"
                                         "std_parallel_1=N 45 53 56.108\r\n"
                                         "std_parallel_2=N 47 41 45.652\r\n"
                                         "false_easting=600000\r\n"
                                         "false_northing=2200000\r\n";

// The ECW files of the mosaic under a chart tree, in order; empty when the tree holds no mosaic.
QStringList mosaicPaths(const std::shared_ptr<MyGeoScaleLayer>& tree);

// Opens "X.tif" in place of "X".
MyECWLayerOpener standInOpener();

// An ECW file of 128 × 128 cells in three bands, placed in Lambert II étendu ("NTF" "LM2FRANC"), whose header is
// whole (one level, a block table) but which holds no image data: what GDAL without its ECW plugin refuses as a
// format it does not support, as it refuses every ECW file.
QByteArray ecwFileWithoutImage();

// A fifo at the path: opening it for reading blocks until a writer comes.
bool makeFifo(const QString& path);

// Mounts the entry on the shared mount queue and waits until the mount has ended, at most a generous minute; true
// when it did. A mount that does not end is blocked on one of `fifos`: each is then opened and closed for writing,
// which lets its reader go, so that the queue's thread is not lost to the other tests. Returns once the worker has
// handed the entry back to this thread (the caller's reference is then the only one).
bool mountEnds(const std::shared_ptr<MyMapEntry>& entry, const QStringList& fifos);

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
