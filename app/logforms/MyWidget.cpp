/*
 * Provides what the concrete widgets share: alignment conversion, fonts sized to the form's grid,
 * and one-unit frames. Each widget keeps a plain pointer to its form view, which must outlive it,
 * because scaledFont reads the view's grid on every call.
 */
#include "MyWidget.h"

#include "LogFormsLog.h"
#include "MyFormAlignment.h"
#include "MyFormGrid.h"
#include "MyFormView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

MyWidget::MyWidget(MyFormView& formView)
    : _formView(&formView)
{
}

MyWidget::~MyWidget() = default;

Qt::Alignment MyWidget::textAlignmentFromAlignment(uint8_t alignment)
{
    // Vertical bits are masked off first, so they cannot affect the choice.
    switch (alignment & MyAlignmentHorizontalMask) {
    case MyAlignmentLeft:
        return Qt::AlignLeft;
    case MyAlignmentRight:
        return Qt::AlignRight;
    case MyAlignmentCenter:
        return Qt::AlignHCenter;
    default:
        MyLog(lcLogForms, "%s unexpected alignment %u", "+[MyWidget textAlignmentFromAlignment:]",
              unsigned(alignment));
        return Qt::AlignLeft;
    }
}

QColor MyWidget::frameColor()
{
    return QColor::fromRgbF(0.5f, 0.5f, 0.5f);
}

QFont MyWidget::scaledFont(const MyTextAttr& textAttr) const
{
    QFont font = textAttr.font();
    // Rounds down so that text does not outgrow its scaled cell: a scaled size of 13.7 gives 13
    // pixels. The lower limit of 1 below matters because QFont rejects pixel sizes of zero or
    // less.
    const int size = int(std::floor(_formView->grid().scaleValue(float(textAttr.pointSize))));
    // Pixel sizes are units of the view: a form drawn at 72 dots per inch prints its 9-point texts at 9 points.
    font.setPixelSize(std::max(1, size));
    return font;
}

void MyWidget::frameRect(QPainter& painter, const QRectF& rect, const QColor& color)
{
    const double w = rect.width();
    const double h = rect.height();
    if (w <= 0 || h <= 0)
        return;
    painter.fillRect(QRectF(rect.x(), rect.y(), w, std::min(1.0, h)), color);
    painter.fillRect(QRectF(rect.x(), rect.bottom() - 1, w, std::min(1.0, h)), color);
    painter.fillRect(QRectF(rect.x(), rect.y(), std::min(1.0, w), h), color);
    painter.fillRect(QRectF(rect.right() - 1, rect.y(), std::min(1.0, w), h), color);
}
