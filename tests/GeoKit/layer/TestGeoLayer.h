#pragma once
// A leaf layer for tests: settable bounds, reference and projection; draws its image (layer pixels = image pixels,
// y up) and records what it was asked.
#include "MyGeoLayer.h"
#include "MyGeoLayerDrawing.h"

#include <QImage>
#include <QPainter>
#include <mutex>

class TestGeoLayer : public MyGeoLayer {
public:
    static std::shared_ptr<TestGeoLayer> create(const QRectF& bounds) { return std::shared_ptr<TestGeoLayer>(new TestGeoLayer(bounds)); }

    QRectF bounds() const override { return _bounds; }
    std::shared_ptr<const MyGeoReference> reference() const override { return _reference; }
    std::shared_ptr<const MyGeoProjection> projection() const override { return _projection; }
    bool isLoading() const override { return _loading; }
    void offload(const QRectF& visibleRect) override { lastOffload = visibleRect; }
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override
    {
        lastIn = inRect;
        lastFrom = fromRect;
        lastVisible = visibleRect;
        lastOptions = options;
        if (image.isNull())
            MyEraseRect(painter, inRect);
        else
            MyDrawImageInRect(painter, image, inRect, fromRect);
    }

    QRectF _bounds;
    std::shared_ptr<const MyGeoReference> _reference = MyGeoReference::identityReference();
    std::shared_ptr<const MyGeoProjection> _projection;
    bool _loading = false;
    QImage image;
    QRectF lastIn, lastFrom, lastVisible, lastOffload;
    uint32_t lastOptions = 0;

private:
    explicit TestGeoLayer(const QRectF& bounds) : _bounds(bounds) {}
};

// A painter on the image whose user space is y-up, as the map view sets it up.
inline void flipLikeTheMapView(QPainter& painter, int height)
{
    painter.translate(0, height);
    painter.scale(1, -1);
}
