#pragma once
// A multi-line value of a form: its text, left aligned and wrapped by words, on a white ground that grows
// downwards by whole rows as the text needs room, from the item's own cell range down to its lowerMostLevel row.
// Without a text it draws nothing, so the form's printed lines show through.
#include "MyInputWidget.h"
#include "MyTextAreaLayoutItem.h"

class MyTextAreaWidget : public MyInputWidget {
public:
    MyTextAreaWidget(const MyTextAreaLayoutItem& layoutItem, MyFormView& formView);

    void drawRect(QPainter& painter, const QRectF& rect) override;
    QRectF bounds() const override;

    const MyFieldLayoutItem& layoutItem() const override { return _layoutItem; }
    void drawTextRect(QPainter& painter, const QRectF& rect) override;
    void drawBackgroundRect(QPainter& painter, const QRectF& rect) override;
    QTextOption fieldEditorParagraphStyle() const override;
    Qt::Alignment fieldEditorAlignment() const override { return Qt::AlignLeft; }
    QColor fieldEditorBackgroundColor() const override { return Qt::white; }
    QFont fieldEditorFont() const override { return _font; }
    bool isFieldEditorMultiline() const override { return true; }
    QRectF fieldEditorMaxRect() const override;
    QRectF fieldEditorMinRect() const override;
    QRectF fieldEditorRectWithText(const std::optional<QString>& text) const override;

    // The editor's rectangle inside a cell rectangle, and back.
    static QRectF fieldEditorRectFromBounds(const QRectF& bounds);
    static QRectF boundsFromFieldEditorRect(const QRectF& rect);
    // The data source's value.
    std::optional<QString> text() const;

private:
    void constructTextAttr();

    MyTextAreaLayoutItem _layoutItem;
    QFont _font;
};
