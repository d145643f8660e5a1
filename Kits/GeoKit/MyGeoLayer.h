#pragma once
// The contract of every drawable chart layer.
//
// Coordinate spaces:
// - layer pixels: the layer's own space, doubles, origin at the LOWER LEFT and y UP; bounds() is a rectangle in it
//   (for a leaf normally origin (0, 0) and the image size);
// - world: projected coordinates of the layer's projection (metres for the Lambert projections); reference()
//   converts pixels to world and back;
// - geographic: latitude and longitude in radians; projection() converts world to geographic and back.
// Rectangles follow MyRect.h (empty rectangles meet nothing, containment is half-open, signs of sizes are kept).
//
// Drawing: drawInRect() paints the fromRect part of the layer, scaled and translated, onto inRect of the painter.
// The painter's user space is y-up like the layer's (the map view flips its painter once); a layer that draws
// images flips them locally (MyGeoLayerDrawing.h does it). Pixels a layer does not have yet are erased (white);
// images are copied without blending at full opacity.
//
// Subclasses provide bounds(), reference(), drawInRect() and, where they have them, projection(), isLoading() and
// offload(). The conversions below are the base's for every layer and are not overridden.
//
// Notification: a layer announces that some of its pixels changed by postNotificationWithRect(), synchronously on
// the calling thread (for decoding leaves, a worker thread). Composite layers observe their sublayers, convert the
// rectangle into their own pixels and post again on the same thread. Observers that touch the interface hop to
// the main thread themselves (QMetaObject::invokeMethod with a context object, queued).
//
// Threads: layers are shared (std::shared_ptr) and used from the main thread and worker threads; subclasses guard
// their own changing state.
#include "MyGeoBounds.h"
#include "MyGeoProjection.h"
#include "MyGeoReference.h"
#include "MyObserverList.h"
#include "MyRectObj.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>

class QPainter;
class QThreadPool;
class MyGeoLayer;

// Drawing options, a set of bits.
inline constexpr uint32_t MyGeoLayerOptionLoadNow = 1; // decode missing pixels now, on the calling thread, first
// Only together with MyGeoLayerOptionLoadNow (options & 3 == 3): release the decoded pixels after drawing.
inline constexpr uint32_t MyGeoLayerOptionUnloadAfterDraw = 2;

// The layer notification ("MyGeoLayerNotification"): `object` is the layer whose pixels changed, valid for the
// duration of the call; `rectObj` ("MyGeoLayerKeyRect") holds the changed rectangle in that layer's pixels.
struct MyGeoLayerNotification {
    MyGeoLayer* object;
    MyRectObj rectObj;
};

class MyGeoLayer {
public:
    virtual ~MyGeoLayer();

    // --- What a subclass provides ---
    virtual QRectF bounds() const = 0;
    // None only while a layer cannot be placed; the conversions through it then answer neutral values.
    virtual std::shared_ptr<const MyGeoReference> reference() const = 0;
    // inRect: destination in the painter's (y-up) user space; fromRect: source in layer pixels; visibleRect: the
    // part of the layer, in layer pixels, that is on screen (to decide what to keep or read ahead).
    virtual void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                            uint32_t options) = 0;
    // None: the layer cannot be placed on the earth.
    virtual std::shared_ptr<const MyGeoProjection> projection() const;
    // True while a decoding of the layer (or of a sublayer) is pending.
    virtual bool isLoading() const;
    // The layer may release decoded pixels outside the visible rectangle (layer pixels).
    virtual void offload(const QRectF& visibleRect);
    // "<MyGeoLayer: bounds={{x, y}, {w, h}}, worldBounds={{x, y}, {w, h}}>"
    virtual QString description() const;
    // Diagnostic drawing: the layer's bounds, mapped as fromRect maps onto inRect, erased, framed in blue and labelled
    // with the description. Composite layers hand it to their sublayers.
    virtual void drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect);

    // The rectangle of the layer (the whole bounds for the zero rectangle), clipped to the bounds, decoded now, drawn
    // into an image of its size and encoded as TIFF. Empty, after a diagnostic, when the image cannot be made.
    QByteArray tiffDataWithRect(const QRectF& rect);

    // --- Pixels and world, through reference(); without one: the zero point, rectangle, size or distance ---
    QPointF convertToWorldPoint(QPointF point) const;
    QPointF convertFromWorldPoint(QPointF point) const;
    QRectF convertToWorldRect(const QRectF& rect) const;   // origin and size mapped, sign kept
    QRectF convertFromWorldRect(const QRectF& rect) const; // origin and size mapped, sign kept
    float convertToWorldDistance(float distance) const;
    float convertFromWorldDistance(float distance) const;

    // --- World and geography, through projection(); false, writing nothing, without one ---
    bool convertLatitudeLongitudeToWorldPoint(double latitude, double longitude, QPointF& worldPoint) const;
    bool convertWorldPointToLatitudeLongitude(QPointF worldPoint, double& latitude, double& longitude) const;
    bool convertGeoBoundsToWorldRect(const MyGeoBounds& bounds, QRectF& worldRect) const;
    bool convertWorldRectToGeoBounds(const QRectF& worldRect, MyGeoBounds& bounds) const;

    // --- Pixels and geography, composed; false, writing nothing, without projection or reference ---
    bool convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point) const;
    bool convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude) const;
    // The projection's box of the four corners, then mapped to pixels by origin and size (not normalised).
    bool convertGeoBoundsToRect(const MyGeoBounds& bounds, QRectF& rect) const;
    bool convertRectToGeoBounds(const QRectF& rect, MyGeoBounds& bounds) const;
    // The position maps into bounds(), half-open: a point on the maximum x or y edge is outside.
    bool containsLatitudeLongitude(double latitude, double longitude) const;

    // --- Notification ---
    // The observer is called on the posting thread until the token is reset or destroyed.
    [[nodiscard]] MyObservation addObserver(MyObserverList<MyGeoLayerNotification>::Callback observer);
    void postNotificationWithRect(const QRectF& rect);

    // The one pool of all decoding work of the kit's layers.
    static QThreadPool& operationQueue();

protected:
    MyGeoLayer() = default;
    MyGeoLayer(const MyGeoLayer&) = delete;
    MyGeoLayer& operator=(const MyGeoLayer&) = delete;

private:
    MyObserverList<MyGeoLayerNotification> _observers;
};
