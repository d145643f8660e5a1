#pragma once
// Sheets joined into one layer whose pixels are those of the reference sheet (the first): every sheet is wrapped in
// a transform layer that carries its pixels onto the reference sheet's pixels with the same world coordinates. The
// mosaic draws each sheet that meets the requested area (later sheets over earlier ones), tells the others to
// release their pixels, and forwards the sheets' notifications on the posting thread.
// Its reference and projection are the reference sheet's; the other sheets' projections are not consulted.
#include "MyGeoLayer.h"

#include <atomic>
#include <vector>

class MyGeoTransformLayer;

class MyGeoMosaicLayer : public MyGeoLayer {
public:
    // None when no sheet is given (a chart set without readable sheets is no layer); empty entries are left out.
    static std::shared_ptr<MyGeoMosaicLayer> create(std::vector<std::shared_ptr<MyGeoLayer>> sublayerArray);
    ~MyGeoMosaicLayer() override;

    const std::vector<std::shared_ptr<MyGeoLayer>>& sublayerArray() const { return _sublayerArray; }
    const std::vector<std::shared_ptr<MyGeoTransformLayer>>& transformLayerArray() const { return _transformLayerArray; }
    int32_t indexOfReferenceImage() const { return _indexOfReferenceImage; }
    // Another sheet becomes the reference: the transform layers and the bounds are rebuilt in its pixels. Precondition:
    // the index names a sheet. Called where the mosaic is drawn, not while another thread draws it.
    void setIndexOfReferenceImage(int32_t index);

    // The union of the sheets' bounds in the reference sheet's pixels.
    QRectF bounds() const override { return _bounds; }
    std::shared_ptr<const MyGeoReference> reference() const override;
    std::shared_ptr<const MyGeoProjection> projection() const override;
    bool isLoading() const override;
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    void offload(const QRectF& visibleRect) override;
    // Each sheet's diagnostic drawing of the part of fromRect it covers.
    void drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect) override;

private:
    explicit MyGeoMosaicLayer(std::vector<std::shared_ptr<MyGeoLayer>> sublayerArray);
    void buildTransformLayers();
    void computeBounds();
    std::shared_ptr<MyGeoTransformLayer> newTransformLayerAtIndex(size_t index);
    void layerNotification(const MyGeoLayerNotification& notification);

    const std::vector<std::shared_ptr<MyGeoLayer>> _sublayerArray;
    std::vector<std::shared_ptr<MyGeoTransformLayer>> _transformLayerArray;
    std::atomic<int32_t> _indexOfReferenceImage = 0; // read by conversions on any thread
    QRectF _bounds {0, 0, 0, 0};
    std::vector<MyObservation> _observations; // last: released first, before the members the handler reads
};
