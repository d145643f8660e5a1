/*
 * Shows a georeferenced image file as a layer and decodes it only when it is first drawn. A draw
 * paints the decoded image, or erases the area when there is none, and asks loadImage() for it;
 * the operation then reports to operationDidLoadImage(), which stores the result and posts a
 * redraw notification. The image, the pending operation, the failure flag and the projection are
 * guarded by one mutex, which is released before drawing, running an operation or notifying. The
 * pending operation pointer also identifies the current load, so a late result can be recognised.
 */
#include "MyGeoImageLayer.h"

#include "GeoKitLog.h"
#include "MyBitmapImageRepAdditions.h"
#include "MyGeoImageOperation.h"
#include "MyGeoLayerDrawing.h"
#include "MyGeoRefParams.h"
#include "MyPrecondition.h"
#include "MyRect.h"
#include "MyTWFData.h"
#include "MyThreadHandOver.h"

#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>

namespace {

// Qt refuses to decode images above 256 MB by default; scanned charts are larger. The limit still stops a header
// that claims an absurd size.
constexpr int imageAllocationLimitMB = 4096;

// The limit belongs to the whole process, so it is set once, before the first layer can decode
// anything.
void raiseImageAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(imageAllocationLimitMB); });
}

} // namespace

std::shared_ptr<MyGeoImageLayer> MyGeoImageLayer::create(const QString& path)
{
    // The size comes first because a world file's reference is turned over using the image height.
    // Width 0 is how findImageSize() reports failure.
    const QSizeF size = findImageSize(path);
    if (size.width() == 0)
        return nullptr;
    auto reference = findImageReference(path, size);
    if (!reference)
        return nullptr;
    return create(path, std::move(reference), size);
}

std::shared_ptr<MyGeoImageLayer> MyGeoImageLayer::create(const QString& path,
                                                         std::shared_ptr<const MyGeoReference> reference,
                                                         QSizeF imageSize)
{
    raiseImageAllocationLimit();
    // The constructor is not public, so std::make_shared cannot be used here.
    return std::shared_ptr<MyGeoImageLayer>(new MyGeoImageLayer(path, std::move(reference), imageSize));
}

MyGeoImageLayer::MyGeoImageLayer(const QString& path, std::shared_ptr<const MyGeoReference> reference, QSizeF imageSize)
    : _path(path), _reference(std::move(reference)), _pixelImageSize(imageSize)
{
}

MyGeoImageLayer::~MyGeoImageLayer() = default;

QSizeF MyGeoImageLayer::findImageSize(const QString& path)
{
    const auto properties = MyBitmapImageRepAdditions::propertiesOfBitmapImageRep(path, 0);
    if (!properties) {
        MyLog(lcGeoKit, "%s did not find any properties in %s", "+[MyGeoImageLayer findImageSize:]", MyUtf8(path));
        return QSizeF(0, 0);
    }
    return MyBitmapImageRepAdditions::pixelSizeFromImageProperties(*properties);
}

// A world file takes precedence over a GRF file. A file that exists but does not parse gives null,
// and create() then fails instead of placing the image wrongly; when neither exists, a default
// reference is used and the layer is still created.
std::shared_ptr<const MyGeoReference> MyGeoImageLayer::findImageReference(const QString& path, QSizeF imageSize)
{
    static const char* const method = "+[MyGeoImageLayer findImageReference:imageSize:]";
    const QString twfPath = MyTWFData::twfPathForFile(path);
    if (QFileInfo::exists(twfPath)) {
        const auto twf = MyTWFData::createWithContentsOfFile(twfPath);
        if (!twf) {
            MyLog(lcGeoKit, "%s failed to parse %s", method, MyUtf8(twfPath));
            return nullptr;
        }
        // World files count rows from the top; the layer's pixels count from the bottom.
        return MyGeoReference::createFlipped(*twf->reference(), float(imageSize.height()));
    }
    const QString grfPath = MyGeoRefParams::pathOfGRFFile(path);
    if (QFileInfo::exists(grfPath)) {
        const auto params = MyGeoRefParams::create(grfPath);
        auto reference = params ? params->reference() : nullptr;
        if (!reference)
            MyLog(lcGeoKit, "%s failed to parse %s", method, MyUtf8(grfPath));
        return reference;
    }
    MyLog(lcGeoKit, "%s no .tfw or .grf file for %s", method, MyUtf8(path));
    return std::make_shared<const MyGeoReference>();
}

void MyGeoImageLayer::setProjection(std::shared_ptr<const MyGeoProjection> projection)
{
    std::lock_guard lock(_mutex);
    _projection = std::move(projection);
}

std::shared_ptr<const MyGeoProjection> MyGeoImageLayer::projection() const
{
    // Returns a shared pointer copied under the lock, so the projection stays alive for the caller
    // even if another thread replaces it.
    std::lock_guard lock(_mutex);
    return _projection;
}

QRectF MyGeoImageLayer::bounds() const
{
    // Depends on the size given at construction alone, so it is known before decoding and needs no
    // lock.
    return QRectF(QPointF(0, 0), _pixelImageSize);
}

bool MyGeoImageLayer::isLoading() const
{
    std::lock_guard lock(_mutex);
    return _loadOperation != nullptr;
}

void MyGeoImageLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF&,
                                 uint32_t options)
{
    // Decodes on the calling thread before the image is fetched below, so that this very draw can
    // show it.
    if (options & MyGeoLayerOptionLoadNow) {
        MyLog(lcGeoKit, "%s running loading operation immediatly",
              "-[MyGeoImageLayer drawInRect:fromRect:visibleRect:options:]");
        loadImage(true);
    }
    QImage image;
    {
        std::lock_guard lock(_mutex);
        image = _image; // shared, not copied: the pixels stay valid even if the layer unloads meanwhile
    }
    if (!image.isNull()) {
        // One layer pixel is one image pixel unless the layer was given another size than the file's.
        const double sx = _pixelImageSize.width() > 0 ? image.width() / _pixelImageSize.width() : 1.0;
        const double sy = _pixelImageSize.height() > 0 ? image.height() / _pixelImageSize.height() : 1.0;
        // With a layer 1000 wide and an image 500 wide, sx is 0.5, and a source x of 200 reads
        // from image column 100.
        const QRectF from(fromRect.x() * sx, fromRect.y() * sy, fromRect.width() * sx, fromRect.height() * sy);
        MyDrawImageInRect(painter, image, inRect, from);
        // Both bits are needed: unloading after a draw that loads in the background would make
        // every redraw decode again.
        if ((options & (MyGeoLayerOptionLoadNow | MyGeoLayerOptionUnloadAfterDraw))
            == (MyGeoLayerOptionLoadNow | MyGeoLayerOptionUnloadAfterDraw))
            unloadImage();
    } else {
        MyEraseRect(painter, inRect);
    }
    // Requested after painting; it returns at once when the image is present, already loading or
    // known to have failed.
    if (!(options & MyGeoLayerOptionLoadNow))
        loadImage(false);
}

void MyGeoImageLayer::offload(const QRectF& visibleRect)
{
    // The rectangle is in layer pixels. An image that is even partly visible is kept whole.
    if (MyIsEmptyRect(MyIntersectionRect(visibleRect, bounds())))
        unloadImage();
}

QString MyGeoImageLayer::description() const
{
    QImage image;
    {
        // Only the shared handle is taken under the lock; the text is built after it is released.
        std::lock_guard lock(_mutex);
        image = _image;
    }
    const QString imageText = image.isNull() ? QStringLiteral("(null)")
                                             : QStringLiteral("<QImage %1x%2>").arg(image.width()).arg(image.height());
    return QStringLiteral("<MyGeoImageLayer: bounds=%1, worldBounds=%2, path=%3, _image=%4>")
        .arg(MyStringFromRect(bounds()), MyStringFromRect(convertToWorldRect(bounds())), _path, imageText);
}

void MyGeoImageLayer::drawDebugRect(QPainter& painter, const QRectF& rect) const
{
    bool decoded = false;
    {
        // The lock ends with this block because description() below takes the same mutex.
        std::lock_guard lock(_mutex);
        decoded = !_image.isNull();
    }
    MyFillDebugRect(painter, rect, decoded);
    MyDrawDebugFrame(painter, bounds(), description());
}

void MyGeoImageLayer::loadImage(bool now)
{
    std::shared_ptr<MyGeoImageOperation> operation;
    {
        std::lock_guard lock(_mutex);
        // Tested and claimed under one lock, so two threads cannot both start a load. A failed
        // load is not tried again until unloadImage() clears the flag.
        if (!_image.isNull() || _loadOperation || _loadFailed)
            return;
        // shared_from_this() requires that the layer is already owned by a shared pointer, which
        // create() ensures.
        operation = std::make_shared<MyGeoImageOperation>(shared_from_this());
        _loadOperation = operation;
    }
    if (now) {
        // Run without the lock, since operationDidLoadImage() takes it to store the result.
        operation->main();
        std::lock_guard lock(_mutex);
        // By now the operation must have reported back, or been dropped by an unload; either
        // clears the pointer.
        MY_PRECONDITION(_loadOperation == nullptr);
        return;
    }
    MyStartOnPool(MyGeoLayer::operationQueue(), [operation] {
        // An exception must not leave a pool task, where no caller could catch it.
        try {
            operation->main();
        } catch (const std::exception& error) {
            MyLog(lcGeoKit, "%s %s", "-[MyGeoImageOperation main]", error.what());
        }
    });
}

void MyGeoImageLayer::unloadImage()
{
    std::lock_guard lock(_mutex);
    // A draw that has already taken its own handle keeps the pixels alive until it finishes.
    _image = QImage();
    if (_loadOperation) {
        // Cancelling may come too late to stop the work; dropping the pointer is what makes the
        // late result be ignored.
        _loadOperation->cancel();
        _loadOperation.reset();
    }
    // Lets the next draw try a file that failed before.
    _loadFailed = false;
}

void MyGeoImageLayer::operationDidLoadImage(const MyGeoImageOperation& operation)
{
    bool loaded = false;
    {
        std::lock_guard lock(_mutex);
        if (_loadOperation.get() != &operation) {
            // Unloaded meanwhile, or cancelled and replaced by a newer load whose place this one must not take.
            MyLog(lcGeoKit, "%s ignored", "-[MyGeoImageLayer operationDidLoadImage]");
            return;
        }
        _image = operation.image();
        loaded = !_image.isNull();
        // Remembering the failure keeps later draws from decoding the same bad file over and over.
        _loadFailed = !loaded;
        _loadOperation.reset();
    }
    // Posted after the lock is released, because a receiver may call back into the layer. A failed
    // load changes nothing on screen and posts nothing.
    if (loaded)
        postNotificationWithRect(bounds());
}
