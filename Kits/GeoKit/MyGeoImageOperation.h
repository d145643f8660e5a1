#pragma once
// Reads and decodes the image file of one image layer, on the kit's shared pool (MyGeoLayer::operationQueue()) or
// inline. Cancelling is cooperative: the operation checks before decoding, before building the image and before
// reporting to its layer.
#include <QImage>
#include <atomic>
#include <memory>

class MyGeoImageLayer;

class MyGeoImageOperation {
public:
    // The operation keeps its layer alive while it exists (precondition: a layer).
    explicit MyGeoImageOperation(std::shared_ptr<MyGeoImageLayer> layer);

    // Reads and decodes the file, then, unless cancelled, reports to the layer (operationDidLoadImage) on this thread.
    void main();

    void cancel() { _cancelled.store(true); }
    bool isCancelled() const { return _cancelled.load(); }
    // The decoded image, null when the file could not be read or decoded. Set once, by main().
    const QImage& image() const { return _image; }

private:
    const std::shared_ptr<MyGeoImageLayer> _layer;
    std::atomic<bool> _cancelled {false};
    QImage _image;
};
