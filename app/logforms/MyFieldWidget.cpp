/*
 * Shows a form's one-line value and supplies the look of its in-place editor. Construction works
 * out the font, wrapping and text rectangle once; drawing and the acceptance test share them, so
 * what is measured matches what is painted. Painting goes background first, then the data source's
 * current value.
 */
#include "MyFieldWidget.h"

#include "MyAlignInRect.h"
#include "MyColor.h"
#include "MyFormDataSource.h"
#include "MyFormTags.h"
#include "MyFormView.h"
#include "MyRect.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

MyFieldWidget::MyFieldWidget(const MyFieldLayoutItem& layoutItem, MyFormView& formView)
    : MyInputWidget(formView)
    , _layoutItem(layoutItem)
{
    constructTextAttrAndRect();
}

void MyFieldWidget::constructTextAttrAndRect()
{
    _font = scaledFont(_layoutItem.textAttr());
    _paragraphStyle = QTextOption(textAlignmentFromAlignment(_layoutItem.alignment()));
    _paragraphStyle.setWrapMode(QTextOption::WrapAnywhere);
    _bounds = _formView->rectForCell(_layoutItem.cellInfo());
    const QRectF inner = MyInsetRect(_bounds, 3, 1);
    // Only the height of the sample word is used; the text rectangle keeps the full inner width,
    // and the paragraph style aligns the text within it.
    const double lineHeight = QFontMetricsF(_font).size(0, QStringLiteral("TAGADA")).height();
    _textRect = MyAlignInRect(QSizeF(inner.width(), lineHeight), _layoutItem.alignment(), _formView->isFlipped(),
                              inner);
}

Qt::Alignment MyFieldWidget::fieldEditorAlignment() const
{
    return textAlignmentFromAlignment(_layoutItem.alignment());
}

QColor MyFieldWidget::fieldEditorBackgroundColor() const
{
    // The date field is white whether or not it can be edited.
    if (_layoutItem.tag() == MyTagDate)
        return Qt::white;
    return isEditable() ? MyColor::grayColor1() : MyColor::grayColor2();
}

bool MyFieldWidget::fieldEditorAcceptsText(const QString& text) const
{
    // Laid out as drawTextRect lays it out, line breaks included.
    QString line = text;
    // QTextLayout breaks at a line separator but not at a newline character, so without this "A",
    // newline, "B" would count as one line.
    line.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(line, _font);
    layout.setTextOption(_paragraphStyle);
    layout.beginLayout();
    int lineCount = 0;
    for (QTextLine textLine = layout.createLine(); textLine.isValid(); textLine = layout.createLine()) {
        // The width decides how many characters this line takes, so it must be set before the next
        // line is created.
        textLine.setLineWidth(_textRect.width());
        ++lineCount;
    }
    layout.endLayout();
    return lineCount <= 1;
}

void MyFieldWidget::drawBackgroundRect(QPainter& painter, const QRectF&)
{
    painter.save();
    painter.fillRect(_bounds, fieldEditorBackgroundColor());
    frameRect(painter, _bounds, frameColor());
    painter.restore();
}

void MyFieldWidget::drawTextRect(QPainter& painter, const QRectF&)
{
    const MyFormDataSource* dataSource = _formView->dataSource();
    const std::optional<QString> text = dataSource ? dataSource->valueForTag(*_formView, _layoutItem.tag())
                                                   : std::nullopt;
    // A missing data source, an absent value and an empty one all leave just the background.
    if (!text || text->isEmpty())
        return;
    painter.save();
    painter.setFont(_font);
    painter.setPen(_layoutItem.textAttr().color);
    // A text longer than the field wraps by character; only its first line shows.
    painter.setClipRect(_textRect, Qt::IntersectClip);
    painter.drawText(_textRect, *text, _paragraphStyle);
    painter.restore();
}

void MyFieldWidget::drawRect(QPainter& painter, const QRectF& rect)
{
    drawBackgroundRect(painter, rect);
    // During an edit the editor shows the text, so the stored value is not drawn as well.
    if (!isEdited())
        drawTextRect(painter, rect);
}
