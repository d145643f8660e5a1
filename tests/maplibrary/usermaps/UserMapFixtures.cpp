/*
 * Makes chart files on the spot, so that the tests need no stored samples. The builders for
 * property lists, PNG tiles and RPL indexes only return bytes, while writeFile() and makeTiff()
 * put files on disk and create the folders they need. ChartTree joins the two: addChart() pairs a
 * TIFF with its .grf, and addTiledChart() strings two PNGs together and takes the index offsets
 * from their sizes. Whatever writes to disk returns false on failure, so a test can assert its
 * files before it scans them.
 */
#include "UserMapFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gdal.h>

namespace usermaps_test {

// Replaces a file that is already there, which lets a test write a valid chart first and then
// damage one part of it. A short write counts as failure.
bool writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

bool makeTiff(const QString& path, int width, int height, QColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    if (!driver)
        return false;
    GDALDatasetH dataset = GDALCreate(driver, path.toUtf8().constData(), width, height, 3, GDT_Byte, nullptr);
    if (!dataset)
        return false;
    const int values[3] = {colour.red(), colour.green(), colour.blue()};
    bool ok = true;
    // GDAL numbers bands from 1, and the loop stops at the first band that cannot be filled.
    for (int band = 0; band < 3 && ok; ++band)
        ok = GDALFillRaster(GDALGetRasterBand(dataset, band + 1), values[band], 0) == CE_None;
    // Closing writes out what GDAL still holds in memory, so the file is complete only after this.
    // It also runs when a fill has failed, to release the dataset.
    GDALClose(dataset);
    return ok;
}

QString tiePoint(double x, double y, double latitude, double longitude)
{
    // Seventeen significant digits are enough to read back exactly the same double.
    return QStringLiteral("<dict><key>tiePointLocation</key><string>{%1, %2}</string>"
                          "<key>referenceSpotLatitude</key><real>%3</real>"
                          "<key>referenceSpotLongitude</key><real>%4</real></dict>")
        .arg(x, 0, 'g', 17)
        .arg(y, 0, 'g', 17)
        .arg(latitude, 0, 'g', 17)
        .arg(longitude, 0, 'g', 17);
}

QByteArray grf(const QString& tiePoints)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\"><dict>"
                          "<key>projectionParams</key><array>%1</array>"
                          "<key>tiePointArray</key><array>%2</array>"
                          "</dict></plist>\n")
        .arg(QLatin1String(plateCarree), tiePoints)
        .toUtf8();
}

// For width 100 and longitude 0.03 the second tie point lies at 0.03 + 0.01 = 0.04, on the same
// latitude, which makes 10 000 m over 100 pixels.
QByteArray grfAt(int width, double latitude, double longitude)
{
    // 100 m per pixel is 0.0001 radian per pixel on a sphere of 1 000 km.
    return grf(tiePoint(0, 0, latitude, longitude) + tiePoint(width, 0, latitude, longitude + width * 0.0001));
}

QByteArray pngTile(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The sizes and the count go in as they are given, unchecked, so a test can ask for an impossible
// index such as a tile size of "{0, 0}".
QByteArray tib(const QString& size, const QString& tileSize, const QString& count, const std::vector<qint64>& offsets)
{
    QString integers;
    for (const qint64 offset : offsets)
        integers += QStringLiteral("<integer>%1</integer>").arg(offset);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<plist version=\"1.0\"><dict>"
                          "<key>size</key><string>%1</string>"
                          "<key>tileSize</key><string>%2</string>"
                          "<key>tilePositionCount</key><string>%3</string>"
                          "<key>offsetArray</key><array>%4</array>"
                          "</dict></plist>\n")
        .arg(size, tileSize, count, integers)
        .toUtf8();
}

namespace {

// Writes the lowest byte first whatever the byte order of the machine. Bits beyond `width` bytes
// are dropped, and the caller must make the array large enough beforehand.
void putLittleEndian(QByteArray& data, qsizetype at, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        data[at + i] = char((value >> (8 * i)) & 0xff);
}

} // namespace

// Bytes that are not set stay zero, the row numbers among them, so all tiles lie in one row with
// columns 0, 1, 2 and so on.
QByteArray rpl(int width, int height, const std::vector<quint32>& offsets)
{
    // A 1148-byte header (magic, raster size at 1042 and 1044, tile count at 1130), then 22 bytes per tile: its
    // offset, then 1, then its column and row.
    QByteArray data(1148 + 22 * qsizetype(offsets.size()), '\0');
    putLittleEndian(data, 0, 0x5250, 2);
    putLittleEndian(data, 1042, quint64(width), 2);
    putLittleEndian(data, 1044, quint64(height), 2);
    putLittleEndian(data, 1130, offsets.size(), 2);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const qsizetype at = 1148 + 22 * qsizetype(i);
        putLittleEndian(data, at, offsets[i], 4);
        putLittleEndian(data, at + 4, 1, 2);
        putLittleEndian(data, at + 6, i, 2);
    }
    return data;
}

// Only the last extension is replaced: "Alps/a.b.tif" gets "Alps/a.b.grf". A name given for the
// .grf counts from the root of the tree, not from the chart's folder. The width of 100 must be the
// same in both calls, or the .grf no longer fits the image.
bool ChartTree::addChart(const QString& relative, QColor colour, double latitude, double longitude,
                         const QString& grfRelative)
{
    const QFileInfo info(relative);
    const QString grfPath = grfRelative.isEmpty() ? info.path() + u'/' + info.completeBaseName() + QStringLiteral(".grf")
                                                  : grfRelative;
    return makeTiff(path(relative), 100, 50, colour) && writeFile(path(grfPath), grfAt(100, latitude, longitude));
}

// With PNGs of 120 and 130 bytes the offsets would be 0, 120 and 250; the real sizes are known
// only after encoding.
bool ChartTree::addTiledChart(const QString& relative, QColor left, QColor right, const QString& tibRelative,
                              const QString& grfRelative)
{
    const QByteArray first = pngTile(50, 50, left);
    const QByteArray second = pngTile(50, 50, right);
    return writeFile(path(relative), first + second)
        && writeFile(path(tibRelative), tib("{100, 50}", "{50, 50}", "{2, 1}",
                                            {0, first.size(), first.size() + second.size()}))
        && writeFile(path(grfRelative), grfAt(100, 0.8, 0.03));
}

} // namespace usermaps_test
