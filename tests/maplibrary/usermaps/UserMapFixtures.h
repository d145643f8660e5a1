#pragma once
// Chart files of a user's map folder, written by the tests: GeoTIFFs made with GDAL, PNG tiles in BIT files with
// their TIB or RPL index, and .grf files placing each chart in a plate carrée of radius 1 000 km, so that world
// metres are 1 000 000 × radians.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace usermaps_test {

// The projection parameters of every .grf written here.
inline const char* const plateCarree = "<string>proj=eqc</string><string>R=1000000</string>";

bool writeFile(const QString& path, const QByteArray& contents);
// A three-band GeoTIFF of one colour, without georeferencing of its own.
bool makeTiff(const QString& path, int width, int height, QColor colour);
// A tie point of a .grf: layer pixel (y up) to latitude and longitude in radians.
QString tiePoint(double x, double y, double latitude, double longitude);
// A .grf holding the tie points given (text of tiePoint()s).
QByteArray grf(const QString& tiePoints);
// The .grf of a chart `width` pixels wide whose lower-left pixel lies at (latitude, longitude), 100 m per pixel,
// north up: tie points at pixels (0, 0) and (width, 0).
QByteArray grfAt(int width, double latitude, double longitude);
// A PNG tile of one colour.
QByteArray pngTile(int width, int height, QColor colour);
// A TIB index; `offsets` are the tiles' starts and, last, the end of the BIT file.
QByteArray tib(const QString& size, const QString& tileSize, const QString& count, const std::vector<qint64>& offsets);
// An RPL index of a width × height raster (200-pixel tiles) whose tiles start at the offsets.
QByteArray rpl(int width, int height, const std::vector<quint32>& offsets);

// A folder that lasts as long as the object.
class ChartTree {
public:
    QString root() const { return _folder.path(); }
    QString path(const QString& relative) const { return _folder.filePath(relative); }
    // "relative" as a GeoTIFF with its .grf ("<base>.grf", or the name given) placed at (latitude, longitude).
    bool addChart(const QString& relative, QColor colour = Qt::red, double latitude = 0.8, double longitude = 0.03,
                  const QString& grfRelative = QString());
    // A BIT file of two 50 × 50 tiles side by side (left, right), its TIB index and its .grf.
    bool addTiledChart(const QString& relative, QColor left, QColor right, const QString& tibRelative,
                       const QString& grfRelative);

private:
    QTemporaryDir _folder;
};

} // namespace usermaps_test
