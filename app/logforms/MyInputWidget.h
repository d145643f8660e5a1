#pragma once
// A widget whose value the user edits in place: it borrows the form view's editor between startEditing and
// the end of the edit, configured by the subclass (font, alignment, colour, the rectangles between which the
// editor grows), and hands the typed text to the form view's data source when the edit ends.
#include "MyWidget.h"

#include <QMetaObject>
#include <QTextOption>
#include <optional>

class MyFieldEditor;
class MyFieldLayoutItem;

class MyInputWidget : public MyWidget {
public:
    using MyWidget::MyWidget;
    ~MyInputWidget() override;

    // The editor's window is the active window and the editor has the keyboard.
    bool hasFocus() const;
    // Opens an edit of this widget's value, ending any other edit of the form first.
    void startEditing();
    bool isEdited() const { return _fieldEditor != nullptr; }
    // The editor while this widget is edited, else none.
    MyFieldEditor* fieldEditor() const { return _fieldEditor; }

    bool isEditable() const;
    QString layoutItemName() const;
    QString layoutItemTag() const;
    virtual const MyFieldLayoutItem& layoutItem() const = 0;

    virtual void drawTextRect(QPainter& painter, const QRectF& rect) = 0;
    virtual void drawBackgroundRect(QPainter& painter, const QRectF& rect) = 0;

    // How the editor shows the text of this widget.
    virtual QTextOption fieldEditorParagraphStyle() const = 0;
    virtual Qt::Alignment fieldEditorAlignment() const = 0;
    virtual QColor fieldEditorBackgroundColor() const = 0;
    virtual QFont fieldEditorFont() const = 0;
    virtual bool isFieldEditorMultiline() const = 0;
    // The editor grows with its text from the minimum to the maximum rectangle, as fieldEditorRectWithText says.
    virtual QRectF fieldEditorMaxRect() const = 0;
    virtual QRectF fieldEditorMinRect() const = 0;
    virtual QRectF fieldEditorRectWithText(const std::optional<QString>& text) const = 0;
    // Whether the editor may take a keystroke or a paste that leaves this text in it; all by default.
    virtual bool fieldEditorAcceptsText(const QString& text) const;

    // Called by the editor when the edit ends, with the way the user left it (MyTextMovement).
    void textDidEndEditing(int textMovement);
    // Called while the text changes: fits the editor to its text and moves the focus ring along.
    void fieldEditorFrameDidChange();
    // The bounds grown by 1 on every side.
    QRectF focusRect() const;

protected:
    // The editor's frame for a rectangle of the view: whole units, rounded outwards.
    static QRect editorFrame(const QRectF& rect);

    MyFieldEditor* _fieldEditor = nullptr; // the form view's, while edited
    QMetaObject::Connection _frameObservation;
};
