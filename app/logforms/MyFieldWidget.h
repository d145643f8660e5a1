#pragma once
// A one-line value of a form: a grey cell (white for the date, lighter grey when editable) outlined in grey,
// with the data source's text on one line placed in the cell by the item's alignment. Its editor covers exactly
// that line.
#include "MyFieldLayoutItem.h"
#include "MyInputWidget.h"

class MyFieldWidget : public MyInputWidget {
public:
    MyFieldWidget(const MyFieldLayoutItem& layoutItem, MyFormView& formView);

    void drawRect(QPainter& painter, const QRectF& rect) override;
    QRectF bounds() const override { return _bounds; }
    // The rectangle of the one line of text.
    QRectF textRect() const { return _textRect; }

    const MyFieldLayoutItem& layoutItem() const override { return _layoutItem; }
    void drawTextRect(QPainter& painter, const QRectF& rect) override;
    void drawBackgroundRect(QPainter& painter, const QRectF& rect) override;
    QTextOption fieldEditorParagraphStyle() const override { return _paragraphStyle; }
    Qt::Alignment fieldEditorAlignment() const override;
    QColor fieldEditorBackgroundColor() const override;
    QFont fieldEditorFont() const override { return _font; }
    bool isFieldEditorMultiline() const override { return false; }
    QRectF fieldEditorMaxRect() const override { return _textRect; }
    QRectF fieldEditorMinRect() const override { return _textRect; }
    QRectF fieldEditorRectWithText(const std::optional<QString>&) const override { return _textRect; }
    // The field shows one line only: a text that would wrap past it is refused while typed, so that what the
    // editor shows, what the field draws when left and what is kept stay the same.
    bool fieldEditorAcceptsText(const QString& text) const override;

private:
    void constructTextAttrAndRect();

    MyFieldLayoutItem _layoutItem;
    QRectF _bounds;
    QRectF _textRect;
    QFont _font;
    QTextOption _paragraphStyle;
};
