/*
 * Builds the files and settings that the chart-source tests give to a map entry, and reads back
 * what the entry made of them. ChartFolder writes a placeholder and a GeoTIFF beside it;
 * standInOpener leads from the first to the second, so mosaicPaths lists the GeoTIFFs. mountEnds
 * runs a mount in the background and frees a worker held up by a fifo from makeFifo. The files
 * last as long as their ChartFolder and a setting as long as its SettingGuard, so both must still
 * exist when a mount reads them.
 */
#include "ChartFixtures.h"

#include "MyECWLayer.h"
#include "MyGeoMosaicLayer.h"
#include "MyGeoScaleLayer.h"
#include "MySettings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace chart_test {

bool makeRaster(const QString& path, int width, int height, int epsg, const std::vector<double>& geoTransform,
                const std::vector<QString>& creationOptions, GDALDataType type)
{
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    if (!driver)
        return false;
    char** options = nullptr;
    // CSLAddString may move the list, so its result must replace the old pointer. The list stays
    // ours after GDALCreate and is freed whether or not that succeeds.
    for (const QString& option : creationOptions)
        options = CSLAddString(options, option.toUtf8().constData());
    GDALDatasetH dataset = GDALCreate(driver, path.toUtf8().constData(), width, height, 3, type, options);
    CSLDestroy(options);
    if (!dataset)
        return false;
    bool ok = true;
    // GDAL reads six coefficients from this array, so a vector that is not empty must hold all
    // six.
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
    // Closing writes out what GDAL still holds in memory, so it must come before anyone opens the
    // path. It is reached after a failed step too.
    GDALClose(dataset);
    return ok;
}

bool writeFile(const QString& path, const QByteArray& contents)
{
    // Makes the parent folders, which neither QFile nor GDAL would create. Opening for writing
    // then empties an existing file, so a path can be rewritten with shorter contents.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

QByteArray ecwFileWithoutImage()
{
    QByteArray bytes;
    const auto byte = [&](int value) { bytes.append(char(value)); };
    // The header's integers are big-endian, its doubles little-endian.
    const auto bigEndian = [&](uint32_t value, int size) {
        // Highest byte first: 128 in 4 bytes becomes 00 00 00 80.
        for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
            byte(int((value >> shift) & 0xff));
    };
    const auto littleEndianDouble = [&](double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8)
            byte(int((bits >> shift) & 0xff));
    };
    const auto text = [&](const char* value, int size) {
        QByteArray field(value);
        field.resize(size, '\0');
        bytes += field;
    };
    byte('e'); // the tag of an ECW file
    byte(2);   // format version
    byte(1);   // blocked by level
    byte(2);   // YUV colour
    byte(1);   // one level
    byte(4);   // four sidebands per level
    bigEndian(128, 4); // width
    bigEndian(128, 4); // height
    bigEndian(3, 2);   // bands
    bigEndian(1, 2);   // scale factor
    bigEndian(64, 2);  // block width
    bigEndian(64, 2);  // block height
    bigEndian(10, 2);  // compression rate
    byte(1);           // cells in metres
    littleEndianDouble(1000);
    littleEndianDouble(-1000);
    littleEndianDouble(500000);
    littleEndianDouble(2400000);
    text("NTF", 16);
    text("LM2FRANC", 16);
    // Level 0: 64 × 64 cells, one bin size per band.
    byte(0);
    // 64 cells in blocks of 64 make one block each way, hence a single offset in the table below.
    bigEndian(64, 4);
    bigEndian(64, 4);
    for (int band = 0; band < 3; ++band)
        bigEndian(16, 4);
    // The block table, stored raw: the offset of the level's one block.
    bigEndian(1 + 8, 4);
    // The length just written, 9, counts this mark and the 8 bytes of the offset.
    byte(1);
    for (int i = 0; i < 8; ++i)
        byte(0);
    return bytes;
}

bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool mountEnds(const std::shared_ptr<MyMapEntry>& entry, const QStringList& fifos)
{
    // Shared with the observer, which runs on the mount worker and may outlive this call if the mount never ends.
    struct End {
        std::mutex mutex;
        std::condition_variable ended;
        bool mounted = false;
    };
    const auto end = std::make_shared<End>();
    // The direct connection runs the observer on the thread that emits. A queued one would wait
    // for this thread's event loop, which stands still in wait_for. Connecting before mount()
    // means no notification is missed.
    const QMetaObject::Connection connection = QObject::connect(
        entry.get(), &MyMountableObject::mountNotification, entry.get(),
        [end](MyMountableObject* object) {
            const bool mounted = object->mountState() == MyMountStateMounted;
            std::lock_guard lock(end->mutex);
            end->mounted = end->mounted || mounted;
            end->ended.notify_all();
        },
        Qt::DirectConnection);
    entry->mount(false);
    const auto hasEnded = [&](std::chrono::minutes limit) {
        std::unique_lock lock(end->mutex);
        return end->ended.wait_for(lock, limit, [&] { return end->mounted; });
    };
    const bool inTime = hasEnded(std::chrono::minutes(1));
    if (!inTime) {
        for (const QString& fifo : fifos) {
            // With O_NONBLOCK the open fails at once when the fifo has no reader, instead of
            // blocking this thread as well.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        hasEnded(std::chrono::minutes(1));
    }
    // The wait below needs the caller to hold exactly one reference; with a second one it would
    // run to its limit.
    QObject::disconnect(connection);
    // The worker gives its reference back through this thread's event loop.
    test::waitUntil([&] { return entry.use_count() == 1; }, 60000);
    return inTime;
}

QStringList mosaicPaths(const std::shared_ptr<MyGeoScaleLayer>& tree)
{
    QStringList paths;
    const auto mosaic = tree ? std::dynamic_pointer_cast<MyGeoMosaicLayer>(tree->sublayer()) : nullptr;
    if (mosaic)
        for (const auto& sheet : mosaic->sublayerArray())
            paths << std::static_pointer_cast<MyECWLayer>(sheet)->path();
    return paths;
}

MyECWLayerOpener standInOpener()
{
    return [](const QString& path) { return MyECWLayer::create(path + QStringLiteral(".tif")); };
}

QString ChartFolder::addECW(const QString& relative, int epsg, double x, double y)
{
    const QString placeholder = path(relative);
    // The placeholder comes first because writeFile also makes the folder. The raster's origin is
    // its top left corner: 100 rows of 1000 m put it at y + 100000.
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
    // The key is removed, not set back to an earlier value, so guards on the same key must not be
    // nested.
    MySettings::remove(_key);
}

} // namespace chart_test
