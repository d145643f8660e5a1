/*
 * Holds the behaviour that layers of every kind share: coordinate conversions, rendering to TIFF
 * bytes, debug drawing, observers and the decoding pool. A conversion asks the subclass for its
 * reference() or projection() at each call and chains the two, from pixels through world units to
 * latitude and longitude or back. The TIFF path clips a rectangle to the bounds, allocates an
 * image for it and has the subclass's drawInRect paint into it. The only state kept per layer here
 * is the observer list.
 */
#include "MyGeoLayer.h"

#include "GeoKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyGeoLayerDrawing.h"
#include "MyGeometry.h"
#include "MyRect.h"
#include "MyStringDrawing.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QThreadPool>
#include <cmath>

MyGeoLayer::~MyGeoLayer() = default;

std::shared_ptr<const MyGeoProjection> MyGeoLayer::projection() const
{
    // With no projection the geographic conversions return false, so a subclass without one needs
    // no override.
    return nullptr;
}

bool MyGeoLayer::isLoading() const
{
    return false;
}

void MyGeoLayer::offload(const QRectF&)
{
}

QString MyGeoLayer::description() const
{
    const QRectF layerBounds = bounds();
    return QStringLiteral("<MyGeoLayer: bounds=%1, worldBounds=%2>")
        .arg(MyStringFromRect(layerBounds), MyStringFromRect(convertToWorldRect(layerBounds)));
}

void MyGeoLayer::drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect)
{
    const QTransform t = MyAffineTransformAdditions::transformFromRect(fromRect, inRect);
    // The whole bounds are mapped, not just the part inside fromRect, so the frame can reach
    // beyond inRect.
    const QRectF frame = MyAffineTransformAdditions::transformRect(t, bounds());
    MyEraseRect(painter, frame);
    MyDrawDebugFrame(painter, frame, description());
}

QByteArray MyGeoLayer::tiffDataWithRect(const QRectF& rect)
{
    // The zero rectangle stands for the whole layer; any other is cut to the bounds, so no pixels
    // outside the layer are requested.
    const QRectF clipped = MyIntersectionRect(MyEqualRects(rect, MyZeroRect) ? bounds() : rect, bounds());
    // Checked in floating point, before any conversion: NaN fails every comparison, and a side beyond the int range
    // has no int.
    const double width = std::ceil(clipped.width()), height = std::ceil(clipped.height());
    // Stays null when a limit is exceeded or the allocation fails, so one test below covers both.
    // Sides are rounded up: 100.2 x 50 gives an image of 101 x 50. At 4 bytes a pixel, 8192 x 4096
    // takes exactly 134217728 bytes and still passes.
    QImage image;
    if (width >= 1 && height >= 1 && width <= MyDebugImageMaximumSide && height <= MyDebugImageMaximumSide
        && width * height * 4 <= double(MyDebugImageMaximumBytes))
        image = QImage(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) {
        MyLog(lcGeoKit, "%s failed to alloc image of size %s", "-[MyGeoLayer tiffDataWithRect:]",
              MyUtf8(MyStringFromSize(clipped.size())));
        return QByteArray();
    }
    // A new QImage has undefined contents, and the drawing may leave a strip uncovered: with a
    // width of 100.2, the last of the 101 columns is only partly painted.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is encoded.
        QPainter painter(&image);
        // Layers draw y up.
        painter.translate(0, image.height());
        // Together with the translation this maps y to height - y: in an image 50 high, y = 0
        // lands on the bottom edge at 50 and y = 50 on the top edge at 0.
        painter.scale(1, -1);
        // Source and destination have the same size, so the scale is one to one. The pixels must
        // be decoded during this call, as the image is encoded right after it and a later
        // notification would come too late.
        drawInRect(painter, QRectF(QPointF(0, 0), clipped.size()), clipped, clipped,
                   MyGeoLayerOptionLoadNow | MyGeoLayerOptionUnloadAfterDraw);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to derive it from. Qt writes TIFF
    // through an image plugin; without that plugin write() fails and the result is empty.
    QImageWriter writer(&buffer, "tiff");
    if (!writer.write(image)) {
        MyLog(lcGeoKit, "%s failed to encode TIFF (%s)", "-[MyGeoLayer tiffDataWithRect:]", MyUtf8(writer.errorString()));
        return QByteArray();
    }
    return data;
}

QPointF MyGeoLayer::convertToWorldPoint(QPointF point) const
{
    // The local shared pointer keeps the reference alive for the whole call. The other conversions
    // hold theirs the same way.
    const auto ref = reference();
    return ref ? ref->convertToWorldPoint(point) : QPointF(0, 0);
}

QPointF MyGeoLayer::convertFromWorldPoint(QPointF point) const
{
    const auto ref = reference();
    return ref ? ref->convertFromWorldPoint(point) : QPointF(0, 0);
}

QRectF MyGeoLayer::convertToWorldRect(const QRectF& rect) const
{
    const auto ref = reference();
    return ref ? ref->convertToWorldRect(rect) : MyZeroRect;
}

QRectF MyGeoLayer::convertFromWorldRect(const QRectF& rect) const
{
    const auto ref = reference();
    return ref ? ref->convertFromWorldRect(rect) : MyZeroRect;
}

float MyGeoLayer::convertToWorldDistance(float distance) const
{
    const auto ref = reference();
    return ref ? ref->convertToWorldDistance(distance) : 0.0f;
}

float MyGeoLayer::convertFromWorldDistance(float distance) const
{
    const auto ref = reference();
    return ref ? ref->convertFromWorldDistance(distance) : 0.0f;
}

bool MyGeoLayer::convertLatitudeLongitudeToWorldPoint(double latitude, double longitude, QPointF& worldPoint) const
{
    const auto proj = projection();
    return proj && proj->convertLatitudeLongitudeToPoint(latitude, longitude, worldPoint);
}

bool MyGeoLayer::convertWorldPointToLatitudeLongitude(QPointF worldPoint, double& latitude, double& longitude) const
{
    const auto proj = projection();
    return proj && proj->convertPointToLatitudeLongitude(worldPoint, latitude, longitude);
}

bool MyGeoLayer::convertGeoBoundsToWorldRect(const MyGeoBounds& bounds, QRectF& worldRect) const
{
    const auto proj = projection();
    return proj && proj->convertGeoBoundsToRect(bounds, worldRect);
}

bool MyGeoLayer::convertWorldRectToGeoBounds(const QRectF& worldRect, MyGeoBounds& bounds) const
{
    const auto proj = projection();
    return proj && proj->convertRectToGeoBounds(worldRect, bounds);
}

bool MyGeoLayer::convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point) const
{
    // Written in world units first, then replaced by pixels.
    const auto ref = reference();
    // The reference is tested first, so without one the caller's point is not touched.
    if (!ref || !convertLatitudeLongitudeToWorldPoint(latitude, longitude, point))
        return false;
    // Reads the world position from point and overwrites it with the pixel position.
    point = ref->convertFromWorldPoint(point);
    return true;
}

bool MyGeoLayer::convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude) const
{
    const auto ref = reference();
    // Runs the chain the other way: pixel to world by the reference, then world to angles by the
    // projection.
    return ref && convertWorldPointToLatitudeLongitude(ref->convertToWorldPoint(point), latitude, longitude);
}

bool MyGeoLayer::convertGeoBoundsToRect(const MyGeoBounds& bounds, QRectF& rect) const
{
    // A failing projection writes its zero rectangle; a success is replaced by pixels.
    const auto ref = reference();
    if (!ref || !convertGeoBoundsToWorldRect(bounds, rect))
        return false;
    rect = ref->convertFromWorldRect(rect);
    return true;
}

bool MyGeoLayer::convertRectToGeoBounds(const QRectF& rect, MyGeoBounds& bounds) const
{
    const auto ref = reference();
    return ref && convertWorldRectToGeoBounds(ref->convertToWorldRect(rect), bounds);
}

bool MyGeoLayer::containsLatitudeLongitude(double latitude, double longitude) const
{
    QPointF point;
    // A position that cannot be converted counts as outside, and point is then not read.
    return convertLatitudeLongitudeToPoint(latitude, longitude, point) && MyPointInRect(point, bounds());
}

MyObservation MyGeoLayer::addObserver(MyObserverList<MyGeoLayerNotification>::Callback observer)
{
    return _observers.addObserver(std::move(observer));
}

void MyGeoLayer::postNotificationWithRect(const QRectF& rect)
{
    // Observers run inside this call, so a poster must not hold a lock that an observer may need,
    // for instance when it asks the layer for its state.
    _observers.notify(MyGeoLayerNotification {this, MyRectObj(rect)});
}

QThreadPool& MyGeoLayer::operationQueue()
{
    // Created at the first call, which C++ makes thread-safe, and destroyed at program exit, where
    // QThreadPool waits for running work.
    static QThreadPool queue;
    return queue;
}
