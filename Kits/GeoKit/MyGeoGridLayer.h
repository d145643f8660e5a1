#pragma once
// An overlay layer that draws a square grid in world units (projected metres) over another layer of the same pixel
// space, and labels its major lines with their world coordinate. setupWithLayer() copies the covered layer's bounds
// and reference and chooses a major step from its width.
//
// Grid coordinates count minor cells: the grid point (gx, gy) is the lower-left corner of a minor cell, whose side is
// the minor step m = major step / minor count; a line is major when its grid coordinate is a multiple of the minor
// count. Lines are stroked with the painter's pen colour, 3 wide when major and 1 otherwise, through pixel centres.
//
// Main thread only, like the views that draw it.
#include "MyGeoLayer.h"
#include "MyStringDrawing.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <memory>

class MyGeoGridLayer : public MyGeoLayer {
public:
    // Identity reference, zero bounds, major step 10 with 1 minor cell, labels "%f" in the default font.
    static std::shared_ptr<MyGeoGridLayer> create();
    ~MyGeoGridLayer() override;

    // Bounds and reference of the layer, and the step for its width in world units.
    virtual void setupWithLayer(const MyGeoLayer& layer);

    QRectF bounds() const override { return _bounds; }
    void setBounds(const QRectF& bounds) { _bounds = bounds; }
    std::shared_ptr<const MyGeoReference> reference() const override { return _reference; }
    // Precondition: a reference.
    void setReference(std::shared_ptr<const MyGeoReference> reference);
    double gridMajorStep() const { return _gridMajorStep; }
    // Precondition: finite and more than 0.
    void setGridMajorStep(double step);
    uint32_t gridMinorCount() const { return _gridMinorCount; }
    // Precondition: at least 1.
    void setGridMinorCount(uint32_t count);
    QFont gridFont() const { return _textAttributes.font; }
    void setGridFont(const QFont& font) { _textAttributes.font = font; }
    const MyTextAttributes& textAttributes() const { return _textAttributes; }
    const QString& valueFormat() const { return _valueFormat; }
    // Precondition: a printf format of exactly one double ("%.2f", "%.0f m", "%g"), any "%%" aside.
    void setValueFormat(const QString& valueFormat);

    // World point to grid point (divided by the minor step) and back.
    QPointF convertToGridPoint(QPointF worldPoint) const;
    QPointF convertFromGridPoint(QPointF gridPoint) const;
    // The value in the value format, read in single precision.
    virtual QString makeGridLabel(double value, bool isMeridian) const;

    // The cells that fromRect covers, through the transform from fromRect onto inRect.
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    // The bottom and left edges of the minor cell at the grid point.
    void drawCellAtGridPoint(QPainter& painter, QPointF gridPoint, const QTransform& transform);
    // From world point to world point; the label is the start's world x (a meridian) or y.
    void drawLineFromPoint(QPainter& painter, QPointF from, QPointF to, bool drawValue, bool isMeridian,
                           const QTransform& transform, double lineWidth);

    // "<MyGeoGridLayer: bounds=..., worldBounds=..., reference=..., majorStep=..., minorCount=..., font=...,
    // valueFormat=...>"
    QString description() const override;
    // Logs the upper-right corner of the bounds, its world point and that point converted back.
    void test() const;

    // More cells than this in one drawing are not drawn (a step far too small for the area).
    static constexpr double maximumCellCount = 1e6;

protected:
    MyGeoGridLayer();

    double minorStep() const { return _gridMajorStep / _gridMinorCount; }
    // Whether the cells between two grid corners can be drawn; logs when not.
    static bool isDrawableCellRange(QPointF lower, QPointF upper, const char* method);
    // Ends rounded to pixel centres and the segment stroked with the pen's colour at the width; then, when text is
    // given, the label beside the segment's middle: below a segment drawn rightwards, right of one drawn upwards.
    void strokeLine(QPainter& painter, QPointF from, QPointF to, double width, const QString& label) const;
    QString referenceDescription() const;

    std::shared_ptr<const MyGeoReference> _reference;
    QRectF _bounds {0, 0, 0, 0};
    double _gridMajorStep = 10;
    uint32_t _gridMinorCount = 1;
    QString _valueFormat = QStringLiteral("%f");
    MyTextAttributes _textAttributes;
};
