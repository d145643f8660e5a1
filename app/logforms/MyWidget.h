#pragma once
// The drawn form of one layout item of a log form inside a form view: boxes, labels, and the input widgets
// (fields and text areas) that the user edits in place. Widgets take their geometry from the form view's grid
// when they are made and refer to the form view without owning it. Coordinates are the form view's, y down.
// Main thread only.
#include "MyTextAttr.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <Qt>
#include <cstdint>

class MyFormView;
class QPainter;

class MyWidget {
public:
    explicit MyWidget(MyFormView& formView);
    virtual ~MyWidget();
    MyWidget(const MyWidget&) = delete;
    MyWidget& operator=(const MyWidget&) = delete;

    // Draws what of the widget lies in the rectangle.
    virtual void drawRect(QPainter& painter, const QRectF& rect) = 0;
    // The rectangle that the widget covers when drawn.
    virtual QRectF bounds() const = 0;

    // The paragraph alignment of an alignment byte's horizontal bits; left, with a diagnostic, for none.
    static Qt::Alignment textAlignmentFromAlignment(uint8_t alignment);

    // The platform's standard grey, which outlines boxes and fields.
    static QColor frameColor();

protected:
    // The font of the text attributes at their point size scaled as the grid scales the form: one unit of the
    // view per point of the paper form.
    QFont scaledFont(const MyTextAttr& textAttr) const;
    // Fills a one-unit line just inside every edge of the rectangle, so that neighbouring cells share it.
    static void frameRect(QPainter& painter, const QRectF& rect, const QColor& color);

    MyFormView* _formView; // not owned
};
