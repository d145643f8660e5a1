#pragma once
// A sublayer enlarged or reduced by a zoom factor per axis; the root of every chart layer tree. Its pixels are the
// sublayer's multiplied by the scale: the sublayer's (x, y) is (sx·x, sy·y) here. The map view changes the scale to
// zoom, and sizes itself to bounds() rounded outwards (MyIntegralRect).
#include "MyGeoLayer.h"

#include <mutex>

class MyGeoScaleLayer : public MyGeoLayer {
public:
    // Scale (1, 1); observes the sublayer and forwards its notifications scaled, on the posting thread.
    static std::shared_ptr<MyGeoScaleLayer> create(std::shared_ptr<MyGeoLayer> sublayer);
    ~MyGeoScaleLayer() override;

    QPointF scale() const;
    // Both factors finite and non-zero (precondition). Posts nothing: the caller redraws.
    void setScale(QPointF scale);
    const std::shared_ptr<MyGeoLayer>& sublayer() const { return _sublayer; }

    QPointF scalePoint(QPointF point) const;   // (sx·x, sy·y)
    QPointF unscalePoint(QPointF point) const; // (x / sx, y / sy)
    QRectF scaleRect(const QRectF& rect) const;   // origin and size multiplied per axis
    QRectF unscaleRect(const QRectF& rect) const; // origin and size divided per axis

    QRectF bounds() const override; // the sublayer's, scaled
    // World = the sublayer's reference of (x / sx, y / sy).
    std::shared_ptr<const MyGeoReference> reference() const override;
    std::shared_ptr<const MyGeoProjection> projection() const override;
    bool isLoading() const override;
    // The sublayer draws its unscaled fromRect (and visibleRect) into the same inRect.
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    void offload(const QRectF& visibleRect) override;
    // The sublayer's diagnostic drawing of the unscaled fromRect into the same inRect.
    void drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect) override;
    // The rectangle as both destination and source.
    void drawRect(QPainter& painter, const QRectF& rect, const QRectF& visibleRect, uint32_t options);

    // The scale at which the whole sublayer fills the size; (1, 1), after a diagnostic, for a sublayer of empty size.
    // The layer is not changed.
    QPointF scaleToFitSize(QSizeF size) const;

protected:
    explicit MyGeoScaleLayer(std::shared_ptr<MyGeoLayer> sublayer);

private:
    void layerNotification(const MyGeoLayerNotification& notification);
    void updateReference(); // with _mutex held

    const std::shared_ptr<MyGeoLayer> _sublayer;
    mutable std::mutex _mutex; // the scale changes on the main thread while notifications read it on workers
    QPointF _scale {1.0, 1.0};
    std::shared_ptr<const MyGeoReference> _reference;
    MyObservation _sublayerObservation; // last: released first, before the members its handler reads
};
