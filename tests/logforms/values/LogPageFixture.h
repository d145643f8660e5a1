#pragma once
// A document holding one route along a meridian whose legs have chosen lengths in nautical miles, a log page item
// over it, a form model of chosen capacity found through the application delegate, and a form view that records
// its redraws. The jobs that the document runs are kept.
#include "../InstalledAppDelegate.h"
#include "MyAppDel.h"
#include "MyDocument.h"
#include "MyEditJob.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyFormViewInterface.h"
#include "MyLogPageOutlineItem.h"
#include "MyRoute.h"
#include "MyRoutePath.h"
#include "MyWayPoint.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace logtest {

const int32_t columns[] = {783, 0};
const int32_t rows[] = {559, 0};

class CapacityLayout : public MyFormLayout {
public:
    explicit CapacityLayout(int32_t capacity)
        : _capacity(capacity)
    {
    }
    int32_t wayPointCapacity() const override { return _capacity; }
    const int32_t* columnSizes() const override { return columns; }
    const int32_t* rowSizes() const override { return rows; }
    QString identifier() const override { return QStringLiteral("llid.capacity%1").arg(_capacity); }
    QString title() const override { return identifier(); }

protected:
    void constructBoxItems() override {}
    void constructLabelItems() override {}
    void constructFieldItems() override {}
    void constructTextAreaItems() override {}
    void constructNextTagDictionary() override {}

private:
    int32_t _capacity;
};

// The application's models: one per capacity; documents that name none get the first.
class TestAppDelegate : public MyAppDelegateServices {
public:
    TestAppDelegate()
        : _layouts {new CapacityLayout(15), new CapacityLayout(21), new CapacityLayout(31)}
    {
    }
    ~TestAppDelegate() override { qDeleteAll(_layouts); }
    QList<const MyFormLayout*> formLayoutArray() const override { return _layouts; }
    QString identifierOfFormLayout(const MyFormLayout* formLayout) const override
    {
        return formLayout->identifier();
    }
    const MyFormLayout* fallbackFormLayout() const override { return _layouts.first(); }

private:
    QList<const MyFormLayout*> _layouts;
};

struct Redraw {
    bool indexed;
    QString tag;
    bool operator==(const Redraw&) const = default;
};

class RecordingFormView : public MyFormViewInterface {
public:
    QString speedTag() const override { return speed; }
    QString fuelFlowTag() const override { return fuelFlow; }
    QString fuelTaxyConsumptionTag() const override { return fuelTaxyConsumption; }
    void setNeedsDisplayAtTag(const QString& tag) override { redraws.push_back({false, tag}); }
    void setNeedsDisplayAtIndexedTag(const QString& tag) override { redraws.push_back({true, tag}); }

    QString speed = MyTagBaseFactor;
    QString fuelFlow = MyTagFuelFlow;
    QString fuelTaxyConsumption = MyTagTaxyConsumption;
    std::vector<Redraw> redraws;
};

inline constexpr double parisLatitude = 48.75 * std::numbers::pi / 180;
inline constexpr double parisLongitude = 2.1 * std::numbers::pi / 180;

// The text with "#" replaced by the locale's decimal separator.
inline QString localized(const char* pattern)
{
    return QString::fromUtf8(pattern).replace(u'#', QLocale().decimalPoint());
}

class LogPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        item.setRoutePageIndex(0);
        QObject::connect(&document, &MyDocument::editJobDidRun,
                         [this](const std::shared_ptr<MyEditJob>& job) { jobs.push_back(job); });
    }

    // A route northwards along a meridian from (latitude, longitude) with legs of the given lengths, waypoints
    // named "P0", "P1", ...; the item shows page 0 of its forward path.
    void makeMeridianRoute(const std::vector<double>& legs, double latitude = parisLatitude,
                           double longitude = parisLongitude)
    {
        route = std::make_shared<MyRoute>();
        route->addToFlightData(*document.flightData());
        std::make_shared<MyWayPoint>(QStringLiteral("P0"), latitude, longitude)->addToRoute(*route);
        for (size_t i = 0; i < legs.size(); ++i) {
            latitude += legs[i] * 1852 / 6371000;
            std::make_shared<MyWayPoint>(QStringLiteral("P%1").arg(i + 1), latitude, longitude)->addToRoute(*route);
        }
        usePath(MyRoutePath::Forward);
    }

    void usePath(int32_t direction)
    {
        path = std::make_shared<MyRoutePath>(route, direction);
        item.setRoutePath(path);
    }

    void useCapacity(int32_t capacity)
    {
        document.flightData()->dictionary().insert(MyTagLogLayoutId, QStringLiteral("llid.capacity%1").arg(capacity));
    }

    std::optional<QString> value(const QString& tag) { return item.valueForTag(view, tag); }
    std::optional<QString> value(const QString& tag, int32_t line)
    {
        return value(MyIndexedTagFromTagAndIndex(tag, line));
    }

    InstalledAppDelegate<TestAppDelegate> installed;
    const TestAppDelegate& appDelegate = installed.delegate;
    MyDocument document;
    std::shared_ptr<MyRoute> route;
    std::shared_ptr<MyRoutePath> path;
    MyLogPageOutlineItem item {nullptr, &document};
    RecordingFormView view;
    std::vector<std::shared_ptr<MyEditJob>> jobs; // every job the document ran: edits, undos and redos
};

} // namespace logtest
