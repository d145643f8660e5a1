#pragma once
// One printable page of a route's navigation log: a route path (the route in one direction) and the index of one
// of its log pages. As the data source of the form view that shows the page, it answers the text of every field
// tag, stored (route, page and waypoint values, waypoint names) or computed from the route path and from other
// fields of the same form (headings, distances, times, fuel plan, date), and turns each edit of a field into one
// undoable edit job run by the document. Main thread only.
#include "MyFormDataSource.h"
#include "MyPageOutlineItem.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class MyDocument;
class MyFormLayout;
class MyRoutePath;

class MyLogPageOutlineItem : public MyPageOutlineItem, public MyFormDataSource {
    Q_OBJECT
public:
    // The source list makes one item per page of each log it shows, for the document of its window.
    MyLogPageOutlineItem(MyOutlineItemController* controller, MyDocument* document, QObject* parent = nullptr);
    ~MyLogPageOutlineItem() override;

    // -1 until set.
    int32_t routePageIndex() const { return _routePageIndex; }
    void setRoutePageIndex(int32_t routePageIndex) { _routePageIndex = routePageIndex; }
    const std::shared_ptr<MyRoutePath>& routePath() const { return _routePath; }
    void setRoutePath(std::shared_ptr<MyRoutePath> routePath);

    MyDocument* document() const override { return _document; }
    // The document's log-form model.
    const MyFormLayout* formLayout() const;

    // The source list's title of the page: "departure ➔ destination".
    QString name() const override;

    // Lays the page out in the page view at a resolution (120 dots per inch on screen, 72 in print): the sheet of
    // the document's page setup and, over its printable area, a form view of the document's model that shows
    // this page. unsetupView takes the form view down; it never calls this item again.
    void setupView(MyPageView* pageView, float dpi) override;
    void unsetupView(MyPageView* pageView) override;

    bool isEditableForTag(const QString& tag) const override;
    std::optional<QString> valueForTag(MyFormViewInterface& formView, const QString& tag) const override;
    void setValue(MyFormViewInterface& formView, const std::optional<QString>& value, const QString& tag) override;

    // A frequency typed as a number shows three decimals with the locale's separator; other texts stay.
    static QString formatFrequency(const QString& text);

    std::optional<QString> computeFuelTag(MyFormViewInterface& formView, const QString& tag) const;
    std::optional<QString> computeLegTag(MyFormViewInterface& formView, const QString& tag) const;
    std::optional<QString> computeCheckPointTag(MyFormViewInterface& formView, const QString& tag) const;
    QString computeDateTag() const;

    // Inputs of the computed values, read from the fields of the form; a missing or unreadable number, and 0,
    // give the fallback.
    float computeClubReserveTime(MyFormViewInterface& formView, float fallback) const; // minutes
    float computeFuelTaxyConsumption(MyFormViewInterface& formView, float fallback) const; // litres
    float computeFuelFlow(MyFormViewInterface& formView, float fallback) const; // litres per hour
    float computeSpeedValue(MyFormViewInterface& formView, float fallback) const; // knots
    float floatValueForTag(MyFormViewInterface& formView, const QString& tag, float fallback) const;

    // The route path's waypoint of the line of an indexed tag on this page, -1 when the line has none.
    int32_t wayPointIndexFromIndexedTag(const QString& tag) const;

private:
    // The number in the field of `tag` in litres: as typed when `tag` is the litre input, converted when it is
    // the gallon one.
    float litresForTag(MyFormViewInterface& formView, const QString& tag, const QString& litreTag,
                       const QString& gallonTag, float fallback, const char* method) const;

    MyDocument* _document; // not owned
    std::shared_ptr<MyRoutePath> _routePath;
    int32_t _routePageIndex = -1;
};
