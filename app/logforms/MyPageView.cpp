/*
 * Computes a sheet's size and printable area from a page layout, then paints the sheet blank on
 * screen or draws it with its form for print. The set-up comes first: it stores the orientation
 * and content rectangle and resets the paper transform, so a turn for print has to follow it each
 * time. Areas are kept with y up, and are flipped when a subview is placed.
 */
#include "MyPageView.h"

#include "MyFormView.h"
#include "MyRect.h"

#include <QPaintEvent>
#include <QPainter>

MyPageView::MyPageView(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent has to fill the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void MyPageView::setupWithPrintInfo(const QPageLayout& printInfo, float dpi, unsigned orientation)
{
    _orientation = orientation;
    // The paper and its printable area in points, origin at the lower left.
    const QRectF paper = printInfo.fullRect(QPageLayout::Point);
    const QRectF printable = printInfo.paintRect(QPageLayout::Point);
    const double w = paper.width();
    const double h = paper.height();
    QRectF page(0, 0, w, h);
    QRectF area(printable.x(), h - printable.y() - printable.height(), printable.width(), printable.height());
    if (orientation == 1) {
        page = QRectF(0, 0, h, w);
        // The paper's top edge becomes the sheet's left edge and its left edge the bottom. With a
        // left margin of 18 points and a top one of 36, the area starts at (36, 18).
        area = QRectF(h - area.y() - area.height(), area.x(), area.height(), area.width());
    }
    const double scale = double(dpi / 72.0f);
    const auto scaled = [scale](const QRectF& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };
    const QRectF frame = MyIntegralRect(scaled(page));
    _contentRect = MyIntegralRect(scaled(area));
    _paperTransform = QTransform();
    setFixedSize(frame.size().toSize());
}

void MyPageView::turnForPrint(const QPageLayout& printInfo)
{
    const double paperWidth = printInfo.fullRect(QPageLayout::Point).width();
    // (x, y) of the turned sheet, y down, lands at (paperWidth - y, x) on the upright paper.
    _paperTransform = QTransform(0, 1, -1, 0, paperWidth, 0);
}

QRectF MyPageView::widgetRectFromViewRect(const QRectF& rect) const
{
    // On a sheet 990 high, a rectangle at y 30 and 900 high starts 60 below the top.
    return {rect.x(), height() - rect.y() - rect.height(), rect.width(), rect.height()};
}

MyFormView* MyPageView::formView() const
{
    const QList<QWidget*> subviews = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return subviews.isEmpty() ? nullptr : qobject_cast<MyFormView*>(subviews.first());
}

bool MyPageView::knowsPageRange(MyPageRange& range)
{
    range = {1, 1};
    return true;
}

QRectF MyPageView::rectForPage(int)
{
    return rect();
}

void MyPageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
}

void MyPageView::drawPage(QPainter& painter)
{
    painter.fillRect(rect(), Qt::white);
    if (MyFormView* form = formView()) {
        painter.save();
        painter.translate(form->pos());
        // Intersecting keeps the clip the caller has already set for the page.
        painter.setClipRect(form->rect(), Qt::IntersectClip);
        form->drawRect(painter, form->rect());
        painter.restore();
    }
}
