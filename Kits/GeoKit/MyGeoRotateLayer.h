#pragma once
// A sublayer turned by an angle (radians, counter-clockwise with y up) about the origin of its bounds. The rotation
// R maps sublayer pixels to this layer's: p -> o + Rot(angle)·(p - o). The bounds are R applied to the sublayer's
// bounds by origin and size (not a bounding box, so their size may be negative); the reference makes each pixel here
// the world point of the sublayer pixel it shows. The sublayer's notifications are forwarded with the box of their
// rectangle turned, on the posting thread.
#include "MyGeoLayer.h"

#include <QTransform>
#include <mutex>

class MyGeoRotateLayer : public MyGeoLayer {
public:
    // Angle 0. Precondition: a sublayer.
    static std::shared_ptr<MyGeoRotateLayer> create(std::shared_ptr<MyGeoLayer> sublayer);
    ~MyGeoRotateLayer() override;

    float angle() const;
    // The rotation and the reference follow. Posts nothing: the caller redraws.
    void setAngle(float angle);
    const std::shared_ptr<MyGeoLayer>& sublayer() const { return _sublayer; }
    QTransform rotation() const;
    QTransform inverseRotation() const;

    QRectF bounds() const override;
    // None while the sublayer has none.
    std::shared_ptr<const MyGeoReference> reference() const override;
    std::shared_ptr<const MyGeoProjection> projection() const override;
    bool isLoading() const override;
    // The sublayer draws, under the rotation, the box of the turned-back rectangles, so that what it shows lands on
    // inRect whatever the angle.
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    // The sublayer's diagnostic drawing under the rotation, as drawInRect.
    void drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect) override;
    // The rectangle as both destination and source.
    void drawRect(QPainter& painter, const QRectF& rect, const QRectF& visibleRect, uint32_t options);
    // The sublayer offloads the box of the rectangle turned back.
    void offload(const QRectF& visibleRect) override;

private:
    explicit MyGeoRotateLayer(std::shared_ptr<MyGeoLayer> sublayer);
    void layerNotification(const MyGeoLayerNotification& notification);
    void updateRotation();  // with _mutex held
    void updateReference(); // with _mutex held
    // What a drawing of fromRect onto inRect asks of the sublayer: the rotation to set on the painter, the
    // rectangles turned back, and the inverse rotation.
    struct SublayerDrawing {
        QTransform rotation;
        QTransform inverse;
        QRectF inRect;
        QRectF fromRect;
    };
    SublayerDrawing sublayerDrawing(const QRectF& inRect, const QRectF& fromRect) const;

    const std::shared_ptr<MyGeoLayer> _sublayer;
    mutable std::mutex _mutex; // notifications read the rotation on worker threads
    float _angle = 0;
    QTransform _rotation;
    QTransform _inverseRotation;
    std::shared_ptr<const MyGeoReference> _reference;
    MyObservation _sublayerObservation; // last: released first, before the members its handler reads
};
