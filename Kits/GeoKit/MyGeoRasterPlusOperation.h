#pragma once
// Decodes one tile of a raster-plus layer, on the kit's shared pool (MyGeoLayer::operationQueue()) or inline, and
// hands it to the layer. Cancelling is cooperative: a cancelled operation skips the decoding when it has not begun
// and never reports.
#include <QImage>
#include <atomic>
#include <cstdint>
#include <memory>

class MyGeoRasterPlusLayer;

class MyGeoRasterPlusOperation {
public:
    // The operation keeps its layer alive while it exists (precondition: a layer).
    MyGeoRasterPlusOperation(std::shared_ptr<MyGeoRasterPlusLayer> layer, int32_t imageIndex);

    void main();
    void cancel() { _cancelled.store(true); }
    bool isCancelled() const { return _cancelled.load(); }
    int32_t imageIndex() const { return _imageIndex; }
    // Null until decoded, or when the tile does not decode. Set once, by main().
    const QImage& image() const { return _image; }

private:
    const std::shared_ptr<MyGeoRasterPlusLayer> _layer;
    const int32_t _imageIndex;
    std::atomic<bool> _cancelled {false};
    QImage _image;
};
