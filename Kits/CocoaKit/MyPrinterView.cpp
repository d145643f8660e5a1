/*
 * Cuts a widget's picture into page tiles and paints them on a printer. The constructor derives
 * the scale, its inverse and the picture's size from the target's size at that moment, so a later
 * resize does not change the page count. For each page print() moves the painter to the page's
 * rectangle, and drawRect() maps that rectangle back to target pixels and renders them.
 */
#include "MyPrinterView.h"

#include "MyAffineTransformAdditions.h"
#include "MyGeometry.h"
#include "MyPrecondition.h"
#include "MyRect.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

MyPrinterView::MyPrinterView(QWidget* targetView, float dpi, const QPageLayout& printInfo)
    : _targetView(targetView), _dpi(dpi), _printInfo(printInfo)
{
    MY_PRECONDITION(targetView != nullptr);
    MY_PRECONDITION(dpi > 0);
    MY_PRECONDITION(printInfo.isValid());
    // Comes first, as the inverse and the frame size are derived from it. At 144 dpi the scale is
    // 0.5, so 1000 pixels become 500 points.
    _targetToPaperTransform = createTargetToPaperTransform();
    _paperToTargetTransform = _targetToPaperTransform.inverted();
    _frameSize = MyAffineTransformAdditions::transformSize(_targetToPaperTransform, QSizeF(targetView->size()));
}

QTransform MyPrinterView::createTargetToPaperTransform() const
{
    const double scale = 72.0 / _dpi;
    return QTransform::fromScale(scale, scale);
}

QSizeF MyPrinterView::imageablePageSize() const
{
    return _printInfo.paintRect(QPageLayout::Point).size();
}

QSizeF MyPrinterView::tileSize() const
{
    return imageablePageSize() * 0.97;
}

int MyPrinterView::rowCount() const
{
    // A width of 1000 points with tiles of 485 gives 2.06, hence 3 tiles.
    return int(std::ceil(float(_frameSize.width()) / float(tileSize().width())));
}

int MyPrinterView::colCount() const
{
    return int(std::ceil(float(_frameSize.height()) / float(tileSize().height())));
}

bool MyPrinterView::knowsPageRange(int& firstPage, int& lastPage) const
{
    firstPage = 1;
    lastPage = rowCount() * colCount();
    return true;
}

QPointF MyPrinterView::originOfPage(int pageIndex) const
{
    const QSizeF tile = tileSize();
    // An empty picture has no tiles across; the minimum of 1 avoids a division by zero below.
    const int across = std::max(rowCount(), 1);
    return QPointF((pageIndex % across) * tile.width(), (pageIndex / across) * tile.height());
}

QRectF MyPrinterView::rectForPage(int page) const
{
    return QRectF(originOfPage(page - 1), imageablePageSize());
}

void MyPrinterView::drawRect(QPainter& painter, const QRectF& rect) const
{
    if (!_targetView)
        return;
    // Rounding outwards keeps pixels that the rectangle's edge cuts through.
    const QRect source = MyIntegralRect(MyRectTransform(rect, _paperToTargetTransform)).toRect() & _targetView->rect();
    if (source.isEmpty())
        return;
    painter.save();
    // Combined with the painter's transform, so the page's own scale and offset stay in force.
    painter.setTransform(_targetToPaperTransform, true);
    _targetView->render(&painter, source.topLeft(), QRegion(source), QWidget::DrawChildren);
    painter.restore();
}

bool MyPrinterView::print(QPrinter& printer) const
{
    printer.setPageLayout(_printInfo);
    int first = 0;
    int last = 0;
    knowsPageRange(first, last);
    // A first page of 0 means that no range was set. Otherwise the ranges are intersected: 2 to 9
    // of 6 pages prints 2 to 6.
    if (printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter starts at the printable area's top-left corner, in printer dots.
    const double dotsPerPoint = printer.resolution() / 72.0;
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first page.
        if (page != first)
            printer.newPage();
        const QRectF rect = rectForPage(page);
        painter.save();
        // Scaling comes before the translation so that the offset is taken in points.
        painter.scale(dotsPerPoint, dotsPerPoint);
        painter.translate(-rect.topLeft());
        painter.setClipRect(rect);
        drawRect(painter, rect);
        painter.restore();
    }
    return painter.end();
}
