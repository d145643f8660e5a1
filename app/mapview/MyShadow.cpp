/*
 * Works out the colours of the stacked shadow layers and paints a disc's shadow with them.
 */
#include "MyShadow.h"

#include <QPainter>
#include <cmath>

QColor MyShadow::coveredColor(int layer, const QColor& shapeColor) const
{
    // Each layer takes the alpha that makes the three of them, stacked, the wanted one.
    const double coreAlpha = _color.alphaF() * shapeColor.alphaF();
    // For a core alpha of 0.8 each layer gets 1 − 0.2^(1/3) ≈ 0.415, so one, two and three layers
    // cover about 0.415, 0.658 and 0.8.
    const double layerAlpha = 1 - std::pow(1 - coreAlpha, 1.0 / layerCount);
    QColor color = _color;
    color.setAlphaF(float(1 - std::pow(1 - layerAlpha, layer + 1)));
    return color;
}

void MyShadow::fillDisc(QPainter& painter, QPointF center, double diameter, const QColor& fillColor) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(coveredColor(0, fillColor));
    for (int layer = 0; layer < layerCount; ++layer) {
        const double layerDiameter = diameter + layerGrowth(layer);
        // With blur radius 4, a disc of diameter 4 or less has no third layer.
        if (layerDiameter > 0)
            painter.drawEllipse(center + _offset, layerDiameter / 2, layerDiameter / 2);
    }
    painter.restore();
}
