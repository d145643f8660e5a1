/*
 * Splits the alignment byte by mask into a horizontal and a vertical part and works out x and y
 * independently; the size is returned unchanged, even when it exceeds the rectangle.
 */
#include "MyAlignInRect.h"

#include "LogFormsLog.h"
#include "MyFormAlignment.h"

QRectF MyAlignInRect(QSizeF size, uint8_t alignment, bool isFlipped, const QRectF& rect)
{
    const double w = size.width();
    const double h = size.height();
    double x = 0;
    switch (alignment & MyAlignmentHorizontalMask) {
    case MyAlignmentLeft:
        x = rect.x();
        break;
    case MyAlignmentRight:
        x = rect.x() + rect.width() - w;
        break;
    default:
        // Centring shares this branch with unknown values, and only the unknown ones are logged.
        if ((alignment & MyAlignmentHorizontalMask) != MyAlignmentCenter)
            MyLog(lcLogForms, "%s unexpected horizontal alignment %d", "MyAlignInRect",
                  alignment & MyAlignmentHorizontalMask);
        // For x 10, width 100 and w 40, left gives 10, right 70 and centre 40.
        x = rect.x() + rect.width() * 0.5 - w * 0.5;
        break;
    }
    double y = 0;
    switch (alignment & MyAlignmentVerticalMask) {
    case MyAlignmentTop:
        // For y 20, height 50 and h 10, top is 20 when flipped and 60 otherwise.
        y = isFlipped ? rect.y() : rect.y() + rect.height() - h;
        break;
    case MyAlignmentBottom:
        y = isFlipped ? rect.y() + rect.height() - h : rect.y();
        break;
    default:
        if ((alignment & MyAlignmentVerticalMask) != MyAlignmentMiddle)
            MyLog(lcLogForms, "%s unexpected vertical alignment %d", "MyAlignInRect",
                  alignment & MyAlignmentVerticalMask);
        y = rect.y() + rect.height() * 0.5 - h * 0.5;
        break;
    }
    return {x, y, w, h};
}
