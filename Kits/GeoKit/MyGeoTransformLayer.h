#pragma once
// A sublayer seen through an affine transform: this layer's pixels are the sublayer's pixels mapped by the transform
// (sheets of a mosaic carried into the reference sheet's pixels). Its reference follows: a pixel here is the world
// point of the sublayer pixel it comes from. The sublayer's notifications are forwarded with their rectangle mapped,
// on the posting thread.
#include "MyGeoLayer.h"

#include <QTransform>
#include <mutex>
#include <utility>

class MyGeoTransformLayer : public MyGeoLayer {
public:
    // The identity transform; observes the sublayer (precondition: a sublayer).
    static std::shared_ptr<MyGeoTransformLayer> create(std::shared_ptr<MyGeoLayer> sublayer);
    ~MyGeoTransformLayer() override;

    // From sublayer pixels to this layer's pixels. Setting the same six numbers changes nothing; otherwise the
    // inverse and the reference follow (a transform that cannot be inverted is refused: precondition). Posts nothing.
    void setTransform(const QTransform& transform);
    // A uniform scale by the factor (precondition: not 0).
    void setTransformWithScale(float scale);
    QTransform transform() const;
    QTransform invertTransform() const;
    const std::shared_ptr<MyGeoLayer>& sublayer() const { return _sublayer; }

    // The box of the sublayer's bounds mapped by the transform.
    QRectF bounds() const override;
    std::shared_ptr<const MyGeoReference> reference() const override;
    std::shared_ptr<const MyGeoProjection> projection() const override;
    bool isLoading() const override;
    // The three rectangles are mapped back into sublayer pixels and the sublayer draws under the transform.
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    // The visible part of the bounds, mapped back into sublayer pixels (a point when nothing is visible).
    void offload(const QRectF& visibleRect) override;
    // "<MyGeoTransformLayer: bounds=..., worldBounds=..., sublayer=...>"
    QString description() const override;
    // The sublayer's diagnostic drawing, under the transform like drawInRect.
    void drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect) override;

    // The factor that fits the sublayer in the size: the smaller of the two ratios, in single precision.
    float scaleToFitSize(QSizeF size) const;
    // Logs the bounds' origin, its world point and that point converted back.
    void test() const;

private:
    explicit MyGeoTransformLayer(std::shared_ptr<MyGeoLayer> sublayer);
    void layerNotification(const MyGeoLayerNotification& notification);
    void updateReference(); // with _mutex held
    // The transform and its inverse, read together.
    std::pair<QTransform, QTransform> transforms() const;

    const std::shared_ptr<MyGeoLayer> _sublayer;
    mutable std::mutex _mutex; // notifications read the transform on worker threads
    QTransform _transform;
    QTransform _invertTransform;
    std::shared_ptr<const MyGeoReference> _reference;
    MyObservation _sublayerObservation; // last: released first, before the members its handler reads
};
