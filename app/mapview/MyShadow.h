#pragma once
// The soft shadow that route bands and highlight discs cast on the chart, drawn before the shape itself: the
// shape's silhouette moved by the offset, in the shadow colour with its alpha multiplied by the shape colour's
// alpha, its edge softened over the blur radius.
// A true blur would cost an offscreen image per shape at every redraw; three nested copies of the shape (grown by
// the blur radius, as is, shrunk by it) give the same soft edge: all three overlap in the core, fewer on the rim.
#include <QColor>
#include <QPointF>

class QPainter;

class MyShadow {
public:
    static constexpr int layerCount = 3;

    MyShadow(double blurRadius, QColor color) : _blurRadius(blurRadius), _color(color) {}

    double blurRadius() const { return _blurRadius; }
    // In the painter's y-up user space: (s, −s) falls to the right and below.
    QPointF offset() const { return _offset; }
    void setOffset(QPointF offset) { _offset = offset; }

    // How much layer 0, 1, 2 adds to the shape's width or diameter: +r, 0, −r.
    double layerGrowth(int layer) const { return _blurRadius * (1 - layer); }
    // The shadow colour where layers 0 to `layer` overlap, for a shape of the given colour: the core (all
    // layers) has the shadow's alpha times the shape's.
    QColor coveredColor(int layer, const QColor& shapeColor) const;

    // The shadow of a disc filled with the colour.
    void fillDisc(QPainter& painter, QPointF center, double diameter, const QColor& fillColor) const;

private:
    double _blurRadius;
    QColor _color;
    QPointF _offset {0, 0};
};
