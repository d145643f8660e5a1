/*
 * Lets a test see what a composite layer passes down to its sublayers. drawInRect and offload
 * store their arguments in public fields that the test reads afterwards, each call overwriting the
 * previous one's values. Colour, loading state and projection are set directly on the object,
 * while bounds and reference are fixed at creation.
 */
#pragma once
// A sheet for composite-layer tests: settable bounds and reference, a solid colour (or erased), and a record of what
// it was asked.
#include "MyGeoLayer.h"
#include "MyGeoLayerDrawing.h"

#include <QPainter>
#include <optional>

class SheetLayer : public MyGeoLayer {
public:
    static std::shared_ptr<SheetLayer> create(const QRectF& bounds, std::shared_ptr<const MyGeoReference> reference)
    {
        // The constructor is private, so std::make_shared could not call it.
        return std::shared_ptr<SheetLayer>(new SheetLayer(bounds, std::move(reference)));
    }

    QRectF bounds() const override { return _bounds; }
    std::shared_ptr<const MyGeoReference> reference() const override { return _reference; }
    std::shared_ptr<const MyGeoProjection> projection() const override { return _projection; }
    bool isLoading() const override { return loading; }
    void offload(const QRectF& visibleRect) override { offloaded = visibleRect; }
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override
    {
        ++draws;
        lastIn = inRect;
        lastFrom = fromRect;
        lastVisible = visibleRect;
        lastOptions = options;
        if (colour) {
            painter.save();
            // Replaces the pixels underneath instead of blending with them; the restore gives the
            // caller its own mode back.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(inRect.normalized(), *colour);
            painter.restore();
        } else {
            MyEraseRect(painter, inRect);
        }
    }

    std::shared_ptr<const MyGeoProjection> _projection;
    // While empty, drawing erases the area instead of filling it.
    std::optional<QColor> colour;
    bool loading = false;
    int draws = 0;
    QRectF lastIn, lastFrom, lastVisible;
    // Empty until the first offload, which tells no call apart from a call with a zero rectangle.
    std::optional<QRectF> offloaded;
    uint32_t lastOptions = 0;

private:
    SheetLayer(const QRectF& bounds, std::shared_ptr<const MyGeoReference> reference)
        : _bounds(bounds), _reference(std::move(reference))
    {
    }
    QRectF _bounds;
    std::shared_ptr<const MyGeoReference> _reference;
};
