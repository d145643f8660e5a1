#pragma once
// The built-in map as drawn: land filled on a grey background, and every French aerodrome as a dot with its code
// above and its short name to the left, to the right or below, by a fixed choice per code that keeps neighbours
// apart. Dots and lettering grow with the zoom: smallest while the outline is drawn at most 1000 units high,
// largest when it is drawn at one unit per layer pixel.
//
// Drawing is on the main thread. The transformed geometry and the fonts are kept for the last transform, so a
// redraw at the same zoom and position reuses them. The dots take the painter's fill colour (its brush; black when
// it has none); the text is black.
#include "MyBuiltinSublayer.h"
#include "MyGeoScaleLayer.h"

#include <QFont>
#include <QStaticText>
#include <QSet>
#include <QTransform>
#include <optional>

class MyBuiltinGeoLayer : public MyGeoScaleLayer {
public:
    // Null when the sublayer cannot be made (a point that cannot be projected).
    static std::shared_ptr<MyBuiltinGeoLayer> create(const MyWDBData& wdbData, const MyAirportRecordArray& airports);

    std::shared_ptr<MyBuiltinSublayer> builtinSublayer() const;

    // The scale layer's bounds grown by 10 on every side.
    QRectF bounds() const override;
    // The options are not used: nothing is decoded.
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;

    // Codes whose name is drawn to the right of the dot, and to the left (consulted first).
    static const QSet<QString>& rightHandCodeSet();
    static const QSet<QString>& leftHandCodeSet();

    struct DrawingAttributes {
        float symbolSize = 0;
        QFont codeFont; // bold
        QFont nameFont;
    };
    // What the last drawing used (for a look from outside).
    const DrawingAttributes& drawingAttributes() const { return _drawingAttributes; }

private:
    explicit MyBuiltinGeoLayer(std::shared_ptr<MyBuiltinSublayer> sublayer);

    void constructPathAndPointArrays(const QTransform& transform);
    void constructDrawingAttributes();
    void drawBackground(QPainter& painter, const QRectF& rect, const QRectF& visibleRect) const;
    void drawAirports(QPainter& painter, const QRectF& rect) const;
    void drawAirport(QPainter& painter, size_t index, const QRectF& rect) const;

    // An aerodrome's code and name laid out once for the fonts in use: shaping text is the costliest part of a draw.
    struct Label {
        QStaticText code;
        QStaticText name;
        QSizeF codeSize; // advance and line height
        QSizeF nameSize;
    };

    std::vector<QPainterPath> _bezierPathArray;  // in destination units for _lastScale
    std::vector<MyAirportPoint> _airportPointArray;
    DrawingAttributes _drawingAttributes;
    std::vector<Label> _labels; // one per aerodrome, in order, for the fonts of _drawingAttributes
    std::optional<QTransform> _lastScale;
};
