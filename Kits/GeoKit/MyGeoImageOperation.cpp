/*
 * Loads one layer's image in a single pass through main(): file bytes, decoded bitmap, drawable
 * image, then a report back to the layer. Cancellation is polled between these steps, so a read or
 * decode already running finishes first.
 */
#include "MyGeoImageOperation.h"

#include "GeoKitLog.h"
#include "MyGeoImageLayer.h"
#include "MyPrecondition.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// Drawing converts anything else on every paint; decoding converts once, off the main thread.
QImage drawableImage(const QImage& image)
{
    // Keeping alpha only where the source has it leaves opaque images in the plain 32-bit format.
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.format() == format ? image : image.convertToFormat(format);
}

} // namespace

MyGeoImageOperation::MyGeoImageOperation(std::shared_ptr<MyGeoImageLayer> layer) : _layer(std::move(layer))
{
    // Tests the member, because the parameter has been moved from by now.
    MY_PRECONDITION(_layer != nullptr);
}

void MyGeoImageOperation::main()
{
    static const char* const method = "-[MyGeoImageOperation main]";
    const QString& path = _layer->path();
    {
        QByteArray data;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        // error() also catches a read that broke off after a successful open, so a truncated file
        // is not decoded.
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            MyLog(lcGeoKit, "%s failed to load data from %s", method, MyUtf8(path));
        } else if (isCancelled()) {
            MyLog(lcGeoKit, "%s aborting decode of %s", method, MyUtf8(path));
        } else {
            QBuffer buffer(&data);
            QImageReader reader(&buffer);
            QImage decoded;
            if (!reader.read(&decoded))
                MyLog(lcGeoKit, "%s failed to decode image from %s", method, MyUtf8(path));
            else if (isCancelled())
                MyLog(lcGeoKit, "%s aborting image creation of %s", method, MyUtf8(path));
            else
                _image = drawableImage(decoded);
        }
    } // the file's bytes and the decoder's bitmap go before the layer is told
    // A failed load is reported too, with a null image; only a cancelled one stays silent.
    if (!isCancelled())
        _layer->operationDidLoadImage(*this);
}
