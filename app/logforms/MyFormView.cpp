/*
 * Builds the widgets of one form sheet, paints them and moves a single editor from one to the
 * next. A click or a tab step leads to editWidget; the widget then runs the edit itself and
 * reports to widgetDidEndEditing, which clears _editedWidget and may open the next edit. Tags link
 * a changed value to the widgets that show it, and their bounds decide what is repainted. The grid
 * has to be built before rectForCell is called, and the data source may be null at the time of a
 * click.
 */
#include "MyFormView.h"

#include "LogFormsLog.h"
#include "MyBoxWidget.h"
#include "MyChangeTaggedValueJob.h"
#include "MyChangeWayPointValueJob.h"
#include "MyDocument.h"
#include "MyEmptyFormDataSource.h"
#include "MyEditInProgress.h"
#include "MyFieldEditor.h"
#include "MyFieldWidget.h"
#include "MyFormGrid.h"
#include "MyFormLayout.h"
#include "MyLabelWidget.h"
#include "MyPageView.h"
#include "MyRect.h"
#include "MyTextAreaWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>

#include <cmath>

namespace {

// The first of these that the model shows is the input of the computed values (the last when several are).
const QStringList& speedCandidates()
{
    static const QStringList tags {MyTagBaseFactor, MyTagGroundSpeedKn, MyTagGroundSpeedKmh, MyTagGroundSpeedMph};
    return tags;
}

const QStringList& fuelFlowCandidates()
{
    static const QStringList tags {MyTagFuelFlow, MyTagFuelFlowGal};
    return tags;
}

const QStringList& taxyConsumptionCandidates()
{
    static const QStringList tags {MyTagTaxyConsumption, MyTagTaxyConsumptionGal};
    return tags;
}

// Every value of the fuel plan, in litres and in gallons.
const QString& fuelPlanTagPrefix()
{
    // The fuel flow and club reserve time inputs share this prefix, so a redraw by it repaints
    // them along with the computed values; the taxy inputs lie outside it.
    static const QString prefix = MY_FORM_TAG("fuel.");
    return prefix;
}

} // namespace

MyFormView::MyFormView(const QRectF& frame, const MyFormLayout& formLayout, QWidget* parent)
    : QWidget(parent)
    , _formLayout(formLayout)
    , _fieldEditor(new MyFieldEditor(this))
{
    setDataSource(&MyEmptyFormDataSource::sharedInstance());
    // drawRect fills its whole rectangle with white before anything else, so Qt need not erase the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Strong focus includes focus by click, which is what lets mousePressEvent count on an earlier
    // edit having ended.
    setFocusPolicy(Qt::StrongFocus);
    // Applied before the widgets are built, because constructWidgetsWithSize reads the current
    // position and height to keep the bottom edge in a page view.
    setGeometry(MyIntegralRect(frame).toRect());
    constructWidgetsWithSize(frame.size());
    searchSpeedAndFuelTags();
}

MyFormView::~MyFormView()
{
    // Connections are cut while the members still exist: QObject would drop them only after this
    // class's members are gone, and a late signal would then reach a half-destroyed view.
    setDocument(nullptr);
    QObject::disconnect(_dataSourceLifetime);
    // An edit still open dies with the view, unfinished: the editor goes before the widgets it serves.
    _fieldEditor->setDelegate(nullptr);
    // Deleted by hand because QWidget deletes its children only in its own destructor, after the
    // widget arrays of this class have been destroyed.
    delete _fieldEditor;
    _fieldEditor = nullptr;
}

void MyFormView::constructWidgetsWithSize(QSizeF size)
{
    _grid = std::make_unique<MyFormGrid>(_formLayout.rowSizes(), _formLayout.columnSizes(), size, isFlipped());
    const QSizeF gridSize = _grid->frame().size();
    // Rounded up so that no fraction of the last row or column is cut off: a grid of 595.2 by
    // 841.9 gives a view of 596 by 842.
    const QSize newSize(int(std::ceil(gridSize.width())), int(std::ceil(gridSize.height())));
    // A page view is not flipped: a view that shrinks in it keeps its bottom edge, as its frame origin is there.
    if (qobject_cast<MyPageView*>(parentWidget()))
        move(x(), y() + height() - newSize.height());
    // Follows the move, which needs the old height: with y 10, height 800 and a new height of 780
    // the view goes to y 30, and its bottom edge stays at 810.
    resize(newSize);

    // Each array keeps the model's order, which is also the painting order within one kind of
    // widget.
    for (const MyBoxLayoutItem& item : _formLayout.boxItemArray())
        _boxWidgetArray.push_back(std::make_unique<MyBoxWidget>(item, *this));
    for (const MyLabelLayoutItem& item : _formLayout.labelItemArray())
        _labelWidgetArray.push_back(std::make_unique<MyLabelWidget>(item, *this));
    for (const MyFieldLayoutItem& item : _formLayout.fieldItemArray())
        _fieldWidgetArray.push_back(std::make_unique<MyFieldWidget>(item, *this));
    for (const MyTextAreaLayoutItem& item : _formLayout.textAreaItemArray())
        _textAreaWidgetArray.push_back(std::make_unique<MyTextAreaWidget>(item, *this));
}

void MyFormView::searchSpeedAndFuelTags()
{
    const auto search = [this](const QStringList& candidates) {
        QString chosen;
        int count = 0;
        for (const QString& tag : candidates) {
            if (_formLayout.searchFieldWithTag(tag)) {
                chosen = tag;
                ++count;
            }
        }
        if (count > 1) {
            MyLog(lcLogForms, "%s form layout %s has %d speed fields", "-[MyFormView searchSpeedAndFuelTags]",
                  MyUtf8(_formLayout.identifier()), count);
            MyLog(lcLogForms, "%s will use %s for speed computation", "-[MyFormView searchSpeedAndFuelTags]",
                  MyUtf8(chosen));
        }
        // A model that shows none of the candidates still gets a tag, so these members are not
        // left empty: without a speed field, _speedTag is the base factor's tag.
        return count > 0 ? chosen : candidates.first();
    };
    _speedTag = search(speedCandidates());
    _fuelFlowTag = search(fuelFlowCandidates());
    _fuelTaxyConsumptionTag = search(taxyConsumptionCandidates());
}

QRectF MyFormView::rectForCell(MyCellInfo cell) const
{
    return _grid->rectForCell(cell);
}

void MyFormView::invalidate(const QRectF& rect)
{
    if (!MyIsEmptyRect(rect))
        update(MyIntegralRect(rect).toRect());
}

QRectF MyFormView::focusExtend() const
{
    // The ring is drawn 1.5 units outside the rectangle with a pen 3 wide, so it reaches 3 units
    // out; a margin of 5 leaves room for its smoothed edge.
    return MyInsetRect(_focusRect, -5, -5);
}

void MyFormView::setFocusRect(const QRectF& rect)
{
    // focusExtend depends on _focusRect, so the call before the assignment repaints the old ring's
    // area and the one after it the new ring's.
    invalidate(focusExtend());
    _focusRect = rect;
    invalidate(focusExtend());
}

void MyFormView::setNeedsDisplayAtWidget(const MyWidget& widget)
{
    invalidate(widget.bounds());
}

void MyFormView::setNeedsDisplayAtTag(const QString& tag)
{
    setNeedsDisplayAtTags([&tag](const QString& widgetTag) { return widgetTag == tag; });
}

void MyFormView::setNeedsDisplayAtIndexedTag(const QString& tag)
{
    // One prefix covers every line of a column. It can also match a longer tag:
    // "checkpoint.comment" finds "checkpoint.comment[3]" and "checkpoint.comment.radio[3]" alike,
    // at the cost of an extra repaint.
    setNeedsDisplayAtTags([&tag](const QString& widgetTag) { return widgetTag.startsWith(tag); });
}

void MyFormView::setNeedsDisplayAtTags(const std::function<bool(const QString&)>& matches)
{
    for (const auto& widget : _fieldWidgetArray)
        if (matches(widget->layoutItemTag()))
            setNeedsDisplayAtWidget(*widget);
    for (const auto& widget : _textAreaWidgetArray)
        if (matches(widget->layoutItemTag()))
            // The whole room it may take: its text may just have become shorter.
            invalidate(MyTextAreaWidget::boundsFromFieldEditorRect(widget->fieldEditorMaxRect()));
}

MyDocument* MyFormView::document() const
{
    return _document;
}

void MyFormView::setDocument(MyDocument* document)
{
    // The old connections go first, so a replaced document no longer redraws this view and setting
    // the same document twice does not double its signals.
    QObject::disconnect(_editJobConnection);
    QObject::disconnect(_savedFlightDataConnection);
    _document = document;
    if (document) {
        _editJobConnection = connect(document, &MyDocument::editJobDidRun, this, &MyFormView::editJobDidRun);
        _savedFlightDataConnection =
            connect(document, &MyDocument::documentDidSaveFlightData, this, &MyFormView::documentDidSaveFlightData);
    }
}

void MyFormView::setDataSource(MyFormDataSource* dataSource)
{
    QObject::disconnect(_dataSourceLifetime);
    _dataSource = dataSource;
    // A data source that is an object and goes away is forgotten rather than called.
    if (auto* object = dynamic_cast<QObject*>(dataSource)) {
        // When the source is destroyed the view is left with none, not with the shared empty one,
        // which is why clicks and edits check for null.
        _dataSourceLifetime = connect(object, &QObject::destroyed, this, [this, dataSource] {
            if (_dataSource == dataSource)
                _dataSource = nullptr;
        });
    }
}

void MyFormView::editJobDidRun(const std::shared_ptr<MyEditJob>& job)
{
    const auto* taggedJob = dynamic_cast<const MyChangeTaggedValueJob*>(job.get());
    if (!taggedJob) {
        update();
        return;
    }
    const QString& tag = taggedJob->tag();
    if (dynamic_cast<const MyChangeWayPointValueJob*>(taggedJob))
        // A waypoint value is stored under its column's tag: the column's lines show it.
        setNeedsDisplayAtIndexedTag(tag);
    else
        setNeedsDisplayAtTag(tag);

    // The computed values follow their inputs, undone and redone included.
    if (tag == _speedTag) {
        setNeedsDisplayAtIndexedTag(MyTagCheckpointTime);
        setNeedsDisplayAtIndexedTag(MyTagLegTime);
    }
    // A changed speed passes both tests and repaints times and fuel, a changed fuel flow only the
    // fuel. The club reserve time has a single tag for all models, so no member holds it.
    if (tag == _speedTag || tag == _fuelFlowTag || tag == _fuelTaxyConsumptionTag || tag == MyTagFuelClubReserveTime)
        setNeedsDisplayAtIndexedTag(fuelPlanTagPrefix());
}

void MyFormView::documentDidSaveFlightData()
{
    // A save changes the file's modification date without running an edit job, so the date field
    // needs its own redraw.
    setNeedsDisplayAtTag(MyTagDate);
}

void MyFormView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawRect(painter, QRectF(event->rect()));
}

void MyFormView::drawRect(QPainter& painter, const QRectF& rect)
{
    // Later kinds cover earlier ones where they overlap: boxes, labels, fields, then text areas.
    painter.fillRect(rect, Qt::white);
    for (const auto& widget : _boxWidgetArray)
        if (MyIntersectsRect(widget->bounds(), rect))
            widget->drawRect(painter, rect);
    for (const auto& widget : _labelWidgetArray)
        if (MyIntersectsRect(widget->bounds(), rect))
            widget->drawRect(painter, rect);
    for (const auto& widget : _fieldWidgetArray)
        if (widget.get() != _editedWidget && MyIntersectsRect(widget->bounds(), rect))
            widget->drawRect(painter, rect);
    for (const auto& widget : _textAreaWidgetArray)
        if (widget.get() != _editedWidget && MyIntersectsRect(widget->bounds(), rect))
            widget->drawRect(painter, rect);
    // Held back from the loops above so that the widget and its ring lie over their neighbours. It
    // is drawn without a bounds test, and the ring appears only while the editor has the keyboard
    // in an active window.
    if (_editedWidget) {
        if (_editedWidget->hasFocus())
            drawFocus(painter);
        _editedWidget->drawRect(painter, rect);
    }
}

void MyFormView::drawFocus(QPainter& painter)
{
    if (MyIsEmptyRect(_focusRect)) {
        MyLog(lcLogForms, "%s did nothing because _focusRect is empty", "-[MyFormView drawFocus]");
        return;
    }
    // The edited widget is drawn next with the same painter and must not inherit this pen, brush
    // or antialiasing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring = palette().color(QPalette::Active, QPalette::Highlight);
    ring.setAlphaF(0.6f);
    painter.setPen(QPen(ring, 3));
    painter.setBrush(Qt::NoBrush);
    // A ring outside the rectangle, within the area that setFocusRect invalidates.
    painter.drawRoundedRect(MyInsetRect(_focusRect, -1.5, -1.5), 2, 2);
    painter.restore();
}

void MyFormView::mousePressEvent(QMouseEvent* event)
{
    // Taking the keyboard on the press has already ended an edit in progress.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Picking does not look at whether a field is editable: a read-only field takes the click and
    // does not pass it on to another one at the same point.
    MyInputWidget* widget = pickWidgetWithMouseLocation(event->position());
    if (widget && _dataSource && _dataSource->isEditableForTag(widget->layoutItemTag()))
        editWidget(*widget);
}

void MyFormView::mouseDoubleClickEvent(QMouseEvent*)
{
    // Only a single click opens an edit.
}

void MyFormView::editWidget(MyInputWidget& widget)
{
    if (_fieldEditor->delegate())
        _fieldEditor->finishEditing(MyEditEnd::Leave);
    // Recorded only after the previous edit is finished, since widgetDidEndEditing clears this
    // pointer and would wipe out the new widget.
    _editedWidget = &widget;
    widget.startEditing();
}

void MyFormView::widgetDidEndEditing(MyInputWidget& widget, int textMovement)
{
    setNeedsDisplayAtTag(widget.layoutItemTag());
    // Stays null for any movement other than Tab and Backtab, and the edit then just ends. If the
    // chain leads back to the only editable field, next is the same widget and its edit reopens.
    MyInputWidget* next = nullptr;
    if (textMovement == MyTabTextMovement)
        next = findNextEditableWidget(widget);
    else if (textMovement == MyBacktabTextMovement)
        next = findPrevEditableWidget(widget);
    // Cleared even when no next widget is found, so that the finished one is painted with the
    // others again.
    _editedWidget = nullptr;
    if (next) {
        editWidget(*next);
        scrollRectToVisible(next->bounds());
    }
}

void MyFormView::scrollRectToVisible(const QRectF& rect)
{
    // Uses the nearest enclosing scroll area that has content; without one nothing is scrolled.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* scrollArea = qobject_cast<QScrollArea*>(ancestor);
        if (!scrollArea || !scrollArea->widget())
            continue;
        // ensureVisible takes a point and margins, so the centre with half the size plus one
        // covers the whole rectangle: 101 by 20 gives margins of 51 and 11.
        const QPoint center = mapTo(scrollArea->widget(), rect.center().toPoint());
        scrollArea->ensureVisible(center.x(), center.y(), int(rect.width() / 2) + 1, int(rect.height() / 2) + 1);
        return;
    }
}

MyInputWidget* MyFormView::pickWidgetWithName(const QString& name) const
{
    // Searches from the last item to the first, fields before text areas, so the later of two
    // fields with the same name wins.
    for (auto it = _fieldWidgetArray.rbegin(); it != _fieldWidgetArray.rend(); ++it)
        if ((*it)->layoutItemName() == name)
            return it->get();
    for (auto it = _textAreaWidgetArray.rbegin(); it != _textAreaWidgetArray.rend(); ++it)
        if ((*it)->layoutItemName() == name)
            return it->get();
    MyLog(lcLogForms, "%s failed to find a widget with name %s", "-[MyFormView pickWidgetWithName:]",
          name.isNull() ? "(null)" : MyUtf8(name));
    return nullptr;
}

MyInputWidget* MyFormView::pickWidgetWithMouseLocation(QPointF point) const
{
    // Runs against the painting order, so of two overlapping fields the one drawn on top is hit. A
    // field is preferred to a text area at the same point.
    for (auto it = _fieldWidgetArray.rbegin(); it != _fieldWidgetArray.rend(); ++it)
        if (MyPointInRect(point, (*it)->bounds()))
            return it->get();
    for (auto it = _textAreaWidgetArray.rbegin(); it != _textAreaWidgetArray.rend(); ++it)
        if (MyPointInRect(point, (*it)->bounds()))
            return it->get();
    return nullptr;
}

MyInputWidget* MyFormView::findNextWidget(const MyInputWidget& widget) const
{
    // A name missing from the dictionary yields a null string; when no widget matches it, the
    // lookup logs "(null)" and the tab chain ends there.
    return pickWidgetWithName(_formLayout.nextNameDictionary().value(widget.layoutItemName()));
}

MyInputWidget* MyFormView::findPrevWidget(const MyInputWidget& widget) const
{
    return pickWidgetWithName(_formLayout.prevNameDictionary().value(widget.layoutItemName()));
}

MyInputWidget* MyFormView::findNextEditableWidget(const MyInputWidget& widget) const
{
    return findEditableWidget(widget, &MyFormView::findNextWidget);
}

MyInputWidget* MyFormView::findPrevEditableWidget(const MyInputWidget& widget) const
{
    return findEditableWidget(widget, &MyFormView::findPrevWidget);
}

MyInputWidget* MyFormView::findEditableWidget(const MyInputWidget& widget,
                                              MyInputWidget* (MyFormView::*step)(const MyInputWidget&) const) const
{
    // A chain without an editable widget would loop: it ends after as many steps as there are fields.
    const MyInputWidget* current = &widget;
    // With 20 fields up to 21 steps are tried, so a chain through all of them can come full circle
    // and find the starting widget again.
    for (size_t count = 0; count <= _fieldWidgetArray.size(); ++count) {
        MyInputWidget* found = (this->*step)(*current);
        // A missing neighbour ends the search with null, while a read-only widget is stepped over.
        if (!found || found->isEditable())
            return found;
        current = found;
    }
    return nullptr;
}
