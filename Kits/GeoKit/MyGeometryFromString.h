#pragma once
// The platform's text forms of points, sizes and rectangles read back: "{x, y}", "{width, height}" and
// "{{x, y}, {width, height}}" (MyRect.h writes them). As the platform's readers do, they take the numbers in order
// and whatever the punctuation, and read a missing number as 0; numbers are read in the C locale.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

QPointF MyPointFromString(const QString& text);
QSizeF MySizeFromString(const QString& text);
QRectF MyRectFromString(const QString& text);
