#pragma once
// One sheet of a log form, drawn and edited in place. The form view turns every item of its model into a widget
// laid on the model's grid fitted to the view, asks its data source for the text of every field and hands every
// finished edit back to it. A click on an editable field opens an edit in the view's one editor; Tab and Backtab
// at the end of an edit move it along the model's tab chain, Return ends it. After an edit job of the document
// it redraws only the fields of the changed tag (and the times and fuel computed from a changed speed, flow or
// taxi input), the whole sheet after any other job. The view is flipped: y grows downwards, as in Qt.
// Main thread only.
#include "MyCellInfo.h"
#include "MyFormViewInterface.h"

#include <QMetaObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class MyBoxWidget;
class MyDocument;
class MyEditJob;
class MyFieldEditor;
class MyFieldWidget;
class MyFormDataSource;
class MyFormGrid;
class MyFormLayout;
class MyInputWidget;
class MyLabelWidget;
class MyTextAreaWidget;
class MyWidget;

class MyFormView : public QWidget, public MyFormViewInterface {
    Q_OBJECT
public:
    // The frame is in the parent's coordinates; the view then takes the size of the model's grid fitted to it
    // (in a page view, which is not flipped, it keeps its bottom edge).
    MyFormView(const QRectF& frame, const MyFormLayout& formLayout, QWidget* parent = nullptr);
    ~MyFormView() override;

    // The tags of the inputs that the computed times and fuel read in this model.
    QString speedTag() const override { return _speedTag; }
    QString fuelFlowTag() const override { return _fuelFlowTag; }
    QString fuelTaxyConsumptionTag() const override { return _fuelTaxyConsumptionTag; }

    // The one editor of the view, lent to the widget being edited.
    MyFieldEditor* fieldEditor() const { return _fieldEditor; }
    // The widget being edited, or none.
    MyInputWidget* editedWidget() const { return _editedWidget; }
    // Called by the edited widget once it has handed its text to the data source (MyTextMovement).
    void widgetDidEndEditing(MyInputWidget& widget, int textMovement);

    QRectF rectForCell(MyCellInfo cell) const;
    const MyFormGrid& grid() const { return *_grid; }
    bool isFlipped() const { return true; }
    const MyFormLayout& formLayout() const { return _formLayout; }

    // The focus ring drawn around the edited widget; empty when no edit is open.
    QRectF focusRect() const { return _focusRect; }
    void setFocusRect(const QRectF& rect);

    void setNeedsDisplayAtIndexedTag(const QString& tag) override;
    void setNeedsDisplayAtTag(const QString& tag) override;
    void setNeedsDisplayAtWidget(const MyWidget& widget);

    // The document whose edit jobs and saves the view follows, not owned; none until set.
    MyDocument* document() const;
    void setDocument(MyDocument* document);
    // Not owned: the owner clears it before the data source goes. The shared empty one until set.
    MyFormDataSource* dataSource() const { return _dataSource; }
    void setDataSource(MyFormDataSource* dataSource);

    // The tab chain of the model, by field name, and picking (view coordinates).
    MyInputWidget* findPrevEditableWidget(const MyInputWidget& widget) const;
    MyInputWidget* findNextEditableWidget(const MyInputWidget& widget) const;
    MyInputWidget* findPrevWidget(const MyInputWidget& widget) const;
    MyInputWidget* findNextWidget(const MyInputWidget& widget) const;
    MyInputWidget* pickWidgetWithName(const QString& name) const;
    MyInputWidget* pickWidgetWithMouseLocation(QPointF point) const;

    // Draws what of the sheet lies in the rectangle: on screen and when printed.
    void drawRect(QPainter& painter, const QRectF& rect);

    const std::vector<std::unique_ptr<MyBoxWidget>>& boxWidgetArray() const { return _boxWidgetArray; }
    const std::vector<std::unique_ptr<MyLabelWidget>>& labelWidgetArray() const { return _labelWidgetArray; }
    const std::vector<std::unique_ptr<MyFieldWidget>>& fieldWidgetArray() const { return _fieldWidgetArray; }
    const std::vector<std::unique_ptr<MyTextAreaWidget>>& textAreaWidgetArray() const { return _textAreaWidgetArray; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void editJobDidRun(const std::shared_ptr<MyEditJob>& job);
    void documentDidSaveFlightData();
    void drawFocus(QPainter& painter);
    QRectF focusExtend() const;
    void invalidate(const QRectF& rect);
    void setNeedsDisplayAtTags(const std::function<bool(const QString&)>& matches);
    // The first widget along the tab chain (one step at a time) that can be edited.
    MyInputWidget* findEditableWidget(const MyInputWidget& widget,
                                      MyInputWidget* (MyFormView::*step)(const MyInputWidget&) const) const;
    void constructWidgetsWithSize(QSizeF size);
    void searchSpeedAndFuelTags();
    // Ends the edit in progress, if any, and opens one of the widget.
    void editWidget(MyInputWidget& widget);
    void scrollRectToVisible(const QRectF& rect);

    MyFormDataSource* _dataSource = nullptr;
    QMetaObject::Connection _dataSourceLifetime;
    const MyFormLayout& _formLayout;
    QPointer<MyDocument> _document;
    // Broken by handle: a document being destroyed is only a QObject by then, and is never read as a MyDocument.
    QMetaObject::Connection _editJobConnection;
    QMetaObject::Connection _savedFlightDataConnection;
    std::unique_ptr<MyFormGrid> _grid;
    QString _speedTag;
    QString _fuelFlowTag;
    QString _fuelTaxyConsumptionTag;
    std::vector<std::unique_ptr<MyBoxWidget>> _boxWidgetArray;
    std::vector<std::unique_ptr<MyLabelWidget>> _labelWidgetArray;
    std::vector<std::unique_ptr<MyFieldWidget>> _fieldWidgetArray;
    std::vector<std::unique_ptr<MyTextAreaWidget>> _textAreaWidgetArray;
    MyInputWidget* _editedWidget = nullptr;
    QRectF _focusRect;
    MyFieldEditor* _fieldEditor; // a child of the view
};
