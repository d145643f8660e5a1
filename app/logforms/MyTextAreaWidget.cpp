/*
 * Draws a multi-line value and works out how far down it reaches. The text comes from the form
 * view's data source on each call, is measured with the widget's font, and the resulting height is
 * widened to whole grid rows. fieldEditorRectWithText is the centre of this: bounds, the white
 * ground and the drawn text all derive from it, unless an editor is open, whose geometry then
 * decides the bounds.
 */
#include "MyTextAreaWidget.h"

#include "MyAlignInRect.h"
#include "MyFieldEditor.h"
#include "MyFormAlignment.h"
#include "MyFormDataSource.h"
#include "MyFormGrid.h"
#include "MyFormView.h"
#include "MyRect.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

// Measuring and drawing share these flags; if they differed, the measured height would no longer
// fit the drawn lines.
constexpr int textAreaTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

MyTextAreaWidget::MyTextAreaWidget(const MyTextAreaLayoutItem& layoutItem, MyFormView& formView)
    : MyInputWidget(formView)
    , _layoutItem(layoutItem)
{
    constructTextAttr();
}

// The font follows the grid's scale at this moment, so a later change of scale reaches _font only
// if this runs again.
void MyTextAreaWidget::constructTextAttr()
{
    _font = scaledFont(_layoutItem.textAttr());
}

QTextOption MyTextAreaWidget::fieldEditorParagraphStyle() const
{
    QTextOption style(Qt::AlignLeft);
    // Wraps by words like textAreaTextFlags, so that lines break alike during and after editing.
    style.setWrapMode(QTextOption::WordWrap);
    return style;
}

QRectF MyTextAreaWidget::fieldEditorRectFromBounds(const QRectF& bounds)
{
    return MyInsetRect(bounds, 3, 1);
}

// Exact inverse of fieldEditorRectFromBounds: a change to one inset must be made in both, or
// bounds drift from the editor.
QRectF MyTextAreaWidget::boundsFromFieldEditorRect(const QRectF& rect)
{
    return MyInsetRect(rect, -3, -1);
}

QRectF MyTextAreaWidget::fieldEditorMinRect() const
{
    return fieldEditorRectFromBounds(_formView->rectForCell(_layoutItem.cellInfo()));
}

QRectF MyTextAreaWidget::fieldEditorMaxRect() const
{
    MyCellInfo cell = _layoutItem.cellInfo();
    // Only the bottom row changes, so the column range, and with it the wrapping width, is that of
    // the item's own cell.
    cell.bottom = _layoutItem.lowerMostLevel();
    return fieldEditorRectFromBounds(_formView->rectForCell(cell));
}

QRectF MyTextAreaWidget::fieldEditorRectWithText(const std::optional<QString>& text) const
{
    const QRectF minRect = fieldEditorMinRect();
    if (!text || text->isEmpty())
        return minRect;
    const QRectF maxRect = fieldEditorMaxRect();
    const QRectF laidOut = QFontMetricsF(_font).boundingRect(QRectF(QPointF(0, 0), maxRect.size()),
                                                             textAreaTextFlags, *text);
    // The text's height is held between both limits: with a minimum of 18 and a maximum of 60, a
    // text of 40 gives 40, one of 90 gives 60. The minimum is applied last and wins if the maximum
    // is smaller.
    const double height = std::max(minRect.height(), std::min(laidOut.height(), maxRect.height()));
    const QRectF placed = MyAlignInRect(QSizeF(maxRect.width(), height), MyAlignmentLeft | MyAlignmentTop,
                                        _formView->isFlipped(), maxRect);
    // Whole rows of the form, so that the grown area ends on one of its lines.
    const MyFormGrid& grid = _formView->grid();
    return fieldEditorRectFromBounds(grid.rectForCell(grid.cellForRect(placed)));
}

std::optional<QString> MyTextAreaWidget::text() const
{
    const MyFormDataSource* dataSource = _formView->dataSource();
    return dataSource ? dataSource->valueForTag(*_formView, _layoutItem.tag()) : std::nullopt;
}

QRectF MyTextAreaWidget::bounds() const
{
    // An open editor may have a different size from the stored text's rectangle, so its actual
    // geometry counts.
    if (_fieldEditor)
        return boundsFromFieldEditorRect(QRectF(_fieldEditor->geometry()));
    return boundsFromFieldEditorRect(fieldEditorRectWithText(text()));
}

void MyTextAreaWidget::drawBackgroundRect(QPainter& painter, const QRectF&)
{
    // Inside the grid lines around it, which stay visible.
    painter.fillRect(MyInsetRect(bounds(), 1, 1), Qt::white);
}

void MyTextAreaWidget::drawTextRect(QPainter& painter, const QRectF&)
{
    const std::optional<QString> value = text();
    if (!value || value->isEmpty())
        return;
    const QRectF textRect = fieldEditorRectWithText(value);
    painter.save();
    painter.setFont(_font);
    painter.setPen(_layoutItem.textAttr().color);
    // A text longer than the largest rectangle is cut off here; intersecting keeps the clip the
    // caller already set.
    painter.setClipRect(textRect, Qt::IntersectClip);
    painter.drawText(textRect, textAreaTextFlags, *value);
    painter.restore();
}

void MyTextAreaWidget::drawRect(QPainter& painter, const QRectF& rect)
{
    // The editor shows the text itself, so only the ground is painted, even when the stored value
    // is empty.
    if (_fieldEditor) {
        drawBackgroundRect(painter, rect);
        return;
    }
    const std::optional<QString> value = text();
    if (!value || value->isEmpty())
        return;
    drawBackgroundRect(painter, rect);
    drawTextRect(painter, rect);
}
