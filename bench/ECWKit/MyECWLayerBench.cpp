// A 1920 × 1080 screen read from a 16000 × 16000 tiled GeoTIFF with overviews (JPEG-compressed tiles, as scanned
// charts are), at three zooms, through the ECW layer (draw, wait for the read, draw again) and, side by side, the
// same read made directly with GDAL: the same cells (the layer reads the screen plus its read-ahead margin) at the
// same output size and resampling, in one call. Cold: a new layer or dataset and GDAL's block cache emptied (the
// system's file cache stays warm); warm: the same layer or dataset read again. The counters give the median time of
// each, the median of the ratios layer / GDAL of the reads made side by side, and the ratio of the mean times, which
// a burst of other work on a shared machine can move by tens of percent. The file is made when the benchmark
// starts, in a temporary folder.
#include "MyECWLayer.h"
#include "MyGeoScaleLayer.h"

#include <QImage>
#include <QtGlobal>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cpl_conv.h>
#include <gdal.h>
#include <algorithm>
#include <mutex>
#include <numeric>
#include <vector>

namespace {

constexpr int fileSize = 16000;
const QRectF screenSize(0, 0, 1920, 1080);

// A texture with some noise, so that the compressed tiles cost what a scanned chart's cost to decode.
uint8_t texture(int band, int x, int y)
{
    const uint32_t hash = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ (uint32_t(band) * 83492791u);
    const int base = band == 0 ? x / 63 : band == 1 ? y / 63 : (x + y) / 128;
    return uint8_t((base + (hash >> 28)) & 0xFF);
}

const QString& chartPath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        GDALAllRegister();
        const QString file = folder.filePath("chart.tif");
        const char* options[] = {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256", "COMPRESS=JPEG", "PHOTOMETRIC=YCBCR",
                                 "JPEG_QUALITY=85", "BIGTIFF=IF_SAFER", nullptr};
        GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), fileSize, fileSize,
                                          3, GDT_Byte, const_cast<char**>(options));
        const double geoTransform[6] = {100000, 50, 0, 2800000, 0, -50};
        GDALSetGeoTransform(dataset, const_cast<double*>(geoTransform));
        constexpr int strip = 256;
        std::vector<uint8_t> buffer(size_t(3) * fileSize * strip);
        for (int top = 0; top < fileSize; top += strip) {
            const int lines = std::min(strip, fileSize - top);
            for (int y = 0; y < lines; ++y)
                for (int x = 0; x < fileSize; ++x)
                    for (int band = 0; band < 3; ++band)
                        buffer[(size_t(y) * fileSize + x) * 3 + band] = texture(band, x, top + y);
            if (GDALDatasetRasterIO(dataset, GF_Write, 0, top, fileSize, lines, buffer.data(), fileSize, lines,
                                    GDT_Byte, 3, nullptr, 3, 3 * fileSize, 1)
                != CE_None)
                qFatal("failed to write the benchmark's chart");
        }
        CPLSetConfigOption("COMPRESS_OVERVIEW", "JPEG");
        CPLSetConfigOption("PHOTOMETRIC_OVERVIEW", "YCBCR");
        int levels[] = {2, 4, 8, 16, 32};
        if (GDALBuildOverviews(dataset, "AVERAGE", 5, levels, 0, nullptr, nullptr, nullptr) != CE_None)
            qFatal("failed to build the benchmark chart's overviews");
        GDALClose(dataset);
        return file;
    }();
    return path;
}

void emptyBlockCache()
{
    const GIntBig size = GDALGetCacheMax64();
    GDALSetCacheMax64(0);
    GDALSetCacheMax64(size);
}

// The screen centred on the file at the scale, in the root layer's pixels.
QRectF screenAt(double scale)
{
    const double side = fileSize * scale;
    return QRectF((side - screenSize.width()) / 2, (side - screenSize.height()) / 2, screenSize.width(),
                  screenSize.height());
}

class Reader {
public:
    explicit Reader(double scale) : _layer(MyECWLayer::create(chartPath())), _root(MyGeoScaleLayer::create(_layer))
    {
        _root->setScale(QPointF(scale, scale));
        _observation = _root->addObserver([this](const MyGeoLayerNotification&) {
            std::lock_guard lock(_mutex);
            ++_reads;
            _changed.notify_all();
        });
    }

    // Draws the screen, waits for the read it asks for, and draws it again.
    void readScreen(const QRectF& screen)
    {
        int before = 0;
        {
            std::lock_guard lock(_mutex);
            before = _reads;
        }
        draw(screen);
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _reads > before; });
        lock.unlock();
        draw(screen);
    }

    // Forgets the image, so that the same screen is read again.
    void forget() { _layer->offload(QRectF(-10, -10, 1, 1)); }

    // The cells the layer read for the screen and the image size: the same read, for GDAL directly.
    void lastRead(double scale, int& x, int& y, int& width, int& height, int& outWidth, int& outHeight) const
    {
        const QRectF scope = _layer->fileView().calledScope(); // in the layer's destination units
        outWidth = int(scope.width());
        outHeight = int(scope.height());
        x = int(std::rint(scope.x() / scale));
        width = int(std::rint(scope.width() / scale));
        height = int(std::rint(scope.height() / scale));
        y = fileSize - height - int(std::rint(scope.y() / scale));
    }

private:
    void draw(const QRectF& screen)
    {
        QPainter painter(&_screen);
        painter.translate(-screen.x(), screen.y() + screen.height());
        painter.scale(1, -1);
        _root->drawInRect(painter, screen, screen, screen, 0);
    }

    QImage _screen {int(screenSize.width()), int(screenSize.height()), QImage::Format_RGB32};
    std::shared_ptr<MyECWLayer> _layer;
    std::shared_ptr<MyGeoScaleLayer> _root;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _reads = 0;
    MyObservation _observation;
};

double scaleOf(const benchmark::State& state)
{
    return 1.0 / double(state.range(0));
}

// The region the layer reads for the screen at the scale.
struct Region {
    int x, y, width, height, outWidth, outHeight;
};

Region regionAt(double scale)
{
    Region r {};
    Reader reader(scale);
    reader.readScreen(screenAt(scale));
    reader.lastRead(scale, r.x, r.y, r.width, r.height, r.outWidth, r.outHeight);
    return r;
}

GDALDatasetH openChart()
{
    return GDALOpenEx(chartPath().toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
}

// Into a new buffer, as the layer reads into a new image while the last one stays on screen.
bool readDirectly(GDALDatasetH dataset, const Region& r)
{
    std::vector<uint8_t> buffer(size_t(3) * r.outWidth * r.outHeight);
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.eResampleAlg = r.outWidth < r.width ? GRIORA_Average : GRIORA_NearestNeighbour;
    int bands[] = {1, 2, 3};
    return GDALDatasetRasterIOEx(dataset, GF_Read, r.x, r.y, r.width, r.height, buffer.data(), r.outWidth,
                                 r.outHeight, GDT_Byte, 3, bands, 3, GSpacing(3) * r.outWidth, 1, &extra)
        == CE_None;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration makes both reads, in alternating order so that neither always follows the other; the iteration's
// time is the layer's.
void readScreen(benchmark::State& state, bool cold)
{
    const double scale = scaleOf(state);
    const Region region = regionAt(scale);
    Reader warmReader(scale);
    GDALDatasetH warmDataset = openChart();
    warmReader.readScreen(screenAt(scale));
    bool ok = readDirectly(warmDataset, region);

    std::vector<double> layerTimes, gdalTimes, ratios;
    int64_t iteration = 0;
    for (auto _ : state) {
        double layerTime = 0, gdalTime = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if (cold)
                emptyBlockCache();
            if ((turn + iteration) % 2 == 0) {
                const auto start = std::chrono::steady_clock::now();
                if (cold) {
                    GDALDatasetH dataset = openChart();
                    ok = ok && readDirectly(dataset, region);
                    GDALClose(dataset);
                } else {
                    ok = ok && readDirectly(warmDataset, region);
                }
                gdalTime = millisecondsSince(start);
            } else {
                if (!cold)
                    warmReader.forget();
                const auto start = std::chrono::steady_clock::now();
                if (cold) {
                    Reader reader(scale);
                    reader.readScreen(screenAt(scale));
                } else {
                    warmReader.readScreen(screenAt(scale));
                }
                layerTime = millisecondsSince(start);
            }
        }
        state.SetIterationTime(layerTime / 1000);
        layerTimes.push_back(layerTime);
        gdalTimes.push_back(gdalTime);
        ratios.push_back(layerTime / gdalTime);
        ++iteration;
    }
    GDALClose(warmDataset);
    if (!ok)
        state.SkipWithError("GDAL read failed");
    state.counters["layer_ms"] = median(layerTimes);
    state.counters["gdal_ms"] = median(gdalTimes);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_of_means"] = std::accumulate(layerTimes.begin(), layerTimes.end(), 0.0)
        / std::accumulate(gdalTimes.begin(), gdalTimes.end(), 0.0);
    state.SetLabel("1:" + std::to_string(state.range(0)) + " read " + std::to_string(region.width) + "x"
                   + std::to_string(region.height) + " cells into " + std::to_string(region.outWidth) + "x"
                   + std::to_string(region.outHeight));
}

void cold(benchmark::State& state)
{
    readScreen(state, true);
}

void warm(benchmark::State& state)
{
    readScreen(state, false);
}

// 1:1, 1:4 and 1:10 (between two overviews).
BENCHMARK(cold)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(warm)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

} // namespace
