#include "ChartFixtures.h"

#include "MyECWLayer.h"
#include "MySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>

namespace chart_test {

bool makeRaster(const QString& path, int width, int height, int epsg, const std::vector<double>& geoTransform,
                const std::vector<QString>& creationOptions)
{
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    if (!driver)
        return false;
    char** options = nullptr;
    for (const QString& option : creationOptions)
        options = CSLAddString(options, option.toUtf8().constData());
    GDALDatasetH dataset = GDALCreate(driver, path.toUtf8().constData(), width, height, 3, GDT_Byte, options);
    CSLDestroy(options);
    if (!dataset)
        return false;
    bool ok = true;
    if (!geoTransform.empty())
        ok = GDALSetGeoTransform(dataset, const_cast<double*>(geoTransform.data())) == CE_None;
    if (epsg) {
        OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
        ok = ok && OSRImportFromEPSG(srs, epsg) == OGRERR_NONE && GDALSetSpatialRef(dataset, srs) == CE_None;
        OSRDestroySpatialReference(srs);
    }
    const int values[3] = {200, 120, 40};
    for (int band = 0; band < 3 && ok; ++band)
        ok = GDALFillRaster(GDALGetRasterBand(dataset, band + 1), values[band], 0) == CE_None;
    GDALClose(dataset);
    return ok;
}

bool writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

MyECWLayerOpener standInOpener()
{
    return [](const QString& path) { return MyECWLayer::create(path + QStringLiteral(".tif")); };
}

QString ChartFolder::addECW(const QString& relative, int epsg, double x, double y)
{
    const QString placeholder = path(relative);
    if (!writeFile(placeholder, QByteArray())
        || !makeRaster(placeholder + QStringLiteral(".tif"), 100, 100, epsg, {x, 1000, 0, y + 100000, 0, -1000}))
        return {};
    return placeholder;
}

SettingGuard::SettingGuard(QString key, const QString& value) : _key(std::move(key))
{
    MySettings::setString(_key, value);
}

SettingGuard::~SettingGuard()
{
    MySettings::remove(_key);
}

} // namespace chart_test
