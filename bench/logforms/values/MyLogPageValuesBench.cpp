// What showing or printing a whole navigation log costs: the text of every field of every page, stored and
// computed alike, for a model with the fields of the 31-line VKS form (203 fields and 34 text areas a page).
#include "MyAppDel.h"
#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyFormViewInterface.h"
#include "MyLogPageOutlineItem.h"
#include "MyRoute.h"
#include "MyRoutePath.h"
#include "MyWayPoint.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

// Times the lookup of every field and text area value on all the pages of a navigation log,
// without drawing anything. A layout that matters only for its tags, an application delegate that
// offers it and a form view that ignores redraws stand in for the user interface. valuesOfWholeLog
// installs the delegate, fills a route and its pages, makes one outline item per page, then asks
// each item for the value of each tag. The benchmarks at the end differ in the number of waypoints
// and in whether the route moves before each pass.
const int32_t columns[] = {783, 0};
const int32_t rows[] = {559, 0};

// The tags of the 31-line VKS form with its club fuel plan, in its field order.
class VKSLikeLayout : public MyFormLayout {
public:
    // Consecutive pages share a waypoint: the last line of one is the first of the next. A page
    // therefore advances by 30 waypoints, and page k starts at waypoint 30k.
    int32_t wayPointCapacity() const override { return 31; }
    const int32_t* columnSizes() const override { return columns; }
    const int32_t* rowSizes() const override { return rows; }
    QString identifier() const override { return QStringLiteral("llid.bench"); }
    QString title() const override { return identifier(); }
    static const VKSLikeLayout& sharedInstance() { return makeSharedInstance<VKSLikeLayout>(); }

protected:
    // All fields get the same cell and size, since only their tags are read here.
    void field(const QString& tag) { addFieldItemWithTag(tag, 'A', 'A', 1, 1, 0x31, MyTextAttr::plain(9)); }
    void field(const QString& tag, int line) { field(MyIndexedTagFromTagAndIndex(tag, line)); }
    void constructBoxItems() override {}
    void constructLabelItems() override {}
    void constructFieldItems() override
    {
        // The second pass repeats the same four tags, which makes 8 fields.
        for (int half = 0; half < 2; ++half) {
            for (const QString* tag : {&MyTagDepartureName, &MyTagBaseFactor, &MyTagDestinationName,
                                       &MyTagDestinationAltitude})
                field(*tag);
        }
        for (const QString* tag : {&MyTagFuelFlow, &MyTagFuelRouteConsumption, &MyTagFuelRouteReserve,
                                   &MyTagFuelClubReserveTime, &MyTagFuelClubReserve, &MyTagFuelClubMinimum,
                                   &MyTagTaxyConsumption, &MyTagFuelClubTotal, &MyTagDate, &MyTagDate})
            field(*tag);
        for (int line : {15, 30}) {
            field(MyTagCheckpointDistanceNm, line);
            field(MyTagCheckpointTime, line);
        }
        // Zones 0 to 6 alternate with zones 7 to 13, which makes 28 fields.
        for (int k = 0; k <= 6; ++k) {
            field(MyTagZoneName, k);
            field(MyTagZoneFreq, k);
            field(MyTagZoneName, 7 + k);
            field(MyTagZoneFreq, 7 + k);
        }
        for (int k = 0; k <= 15; ++k) {
            field(MyTagCheckpointName, k);
            field(MyTagCheckpointName, 15 + k);
        }
        field(MyTagCheckpointName, 15);
        // The 31 waypoints of a page have 30 legs, 0 to 29, with four fields each. These 120
        // fields bring the total to 203: 8 + 10 + 4 + 28 + 33 + 120.
        for (int k = 0; k <= 14; ++k) {
            for (int line : {k, 15 + k}) {
                field(MyTagLegAltitude, line);
                field(MyTagLegHeading, line);
                field(MyTagLegDistanceNm, line);
                field(MyTagLegTime, line);
            }
        }
    }
    void constructTextAreaItems() override
    {
        for (const QString* tag : {&MyTagNotesLeft, &MyTagNotesRight})
            addTextAreaItemWithTag(*tag, 'A', 'A', 1, 1, 0x11, MyTextAttr::plain(8), 1);
        for (int k = 0; k <= 15; ++k) {
            for (int line : {k, 15 + k})
                addTextAreaItemWithTag(MyIndexedTagFromTagAndIndex(MyTagCheckpointComment, line), 'A', 'A', 1, 1,
                                       0x11, MyTextAttr::plain(8), 1);
        }
    }
    void constructNextTagDictionary() override {}
};

class BenchAppDelegate : public MyAppDelegateServices {
public:
    // The list and the fallback give the same layout, so either way of looking one up ends at the
    // bench form.
    QList<const MyFormLayout*> formLayoutArray() const override { return {&VKSLikeLayout::sharedInstance()}; }
    QString identifierOfFormLayout(const MyFormLayout* layout) const override { return layout->identifier(); }
    const MyFormLayout* fallbackFormLayout() const override { return &VKSLikeLayout::sharedInstance(); }
};

class BenchFormView : public MyFormViewInterface {
public:
    // These three tags must match the ones that makeFilledRoute fills, so that speed, fuel flow
    // and taxi consumption have values to compute from.
    QString speedTag() const override { return MyTagBaseFactor; }
    QString fuelFlowTag() const override { return MyTagFuelFlow; }
    QString fuelTaxyConsumptionTag() const override { return MyTagTaxyConsumption; }
    void setNeedsDisplayAtTag(const QString&) override {}
    void setNeedsDisplayAtIndexedTag(const QString&) override {}
};

// A zigzag across France with the values a pilot types: inputs, frequencies, altitudes and comments.
std::shared_ptr<MyRoute> makeFilledRoute(MyFlightData& flightData, int count)
{
    auto route = std::make_shared<MyRoute>();
    route->addToFlightData(flightData);
    for (int i = 0; i < count; ++i) {
        const double latitude = (43.0 + 6.0 * i / count) * std::numbers::pi / 180.0;
        // The factor 37 makes the longitude sweep east and jump back. With 1201 points, i = 1
        // gives about -0.78 degrees, i = 32 gives 5.90, and i = 33 wraps to 20 and gives -0.88. As
        // 37 shares no factor with 1201 or 200, no longitude repeats.
        const double longitude = (-1.0 + 7.0 * ((i * 37) % count) / count) * std::numbers::pi / 180.0;
        auto wayPoint = std::make_shared<MyWayPoint>(QStringLiteral("WP%1").arg(i), latitude, longitude);
        wayPoint->forwardDictionary().insert(MyTagLegAltitude, QStringLiteral("2500"));
        wayPoint->forwardDictionary().insert(MyTagCheckpointComment, QStringLiteral("church, north of the lake"));
        wayPoint->addToRoute(*route);
    }
    MyValueDictionary& values = route->forwardDictionary();
    values.insert(MyTagBaseFactor, QStringLiteral("0.7"));
    values.insert(MyTagFuelFlow, QStringLiteral("30"));
    values.insert(MyTagTaxyConsumption, QStringLiteral("2"));
    values.insert(MyTagFuelClubReserveTime, QStringLiteral("45"));
    values.insert(MyTagDepartureName, QStringLiteral("LFPN"));
    values.insert(MyTagDestinationName, QStringLiteral("LFBO"));
    return route;
}

// Every value of every page; with moveFirst, the route is moved a little before each pass, as a drag on the map
// does, so that nothing computed for the former positions serves again (the first display of a log).
void valuesOfWholeLog(benchmark::State& state, int wayPointCount, bool moveFirst)
{
    BenchAppDelegate appDelegate;
    // MyAppDel is global and is set before the document and the items are made, so the bench
    // layout is in place for whatever they look up.
    MyAppDel = &appDelegate;
    MyDocument document;
    auto route = makeFilledRoute(*document.flightData(), wayPointCount);
    auto path = std::make_shared<MyRoutePath>(route, MyRoutePath::Forward);
    const MyFormLayout& layout = VKSLikeLayout::sharedInstance();
    const int32_t pages = layout.pageCountForWayPointCount(wayPointCount);
    for (int32_t page = 0; page < pages; ++page) {
        MyValueDictionary& values = path->dictionaryAtRoutePageIndex(page);
        // The 14 zones match the indices 0 to 13 of the layout, and each page has its own set.
        for (int zone = 0; zone < 14; ++zone) {
            values.insert(MyIndexedTagFromTagAndIndex(MyTagZoneName, zone), QStringLiteral("Paris Info"));
            values.insert(MyIndexedTagFromTagAndIndex(MyTagZoneFreq, zone), QStringLiteral("119.250"));
        }
    }
    BenchFormView view;
    // One item per page, all on the same path. The vector is declared after the document, so the
    // items, which hold its address, are destroyed first.
    std::vector<std::unique_ptr<MyLogPageOutlineItem>> items;
    for (int32_t page = 0; page < pages; ++page) {
        items.push_back(std::make_unique<MyLogPageOutlineItem>(nullptr, &document));
        items.back()->setRoutePath(path);
        items.back()->setRoutePageIndex(page);
    }
    int64_t values = 0;
    for (auto _ : state) {
        if (moveFirst) {
            // The move itself is kept out of the measured time.
            state.PauseTiming();
            // 1e-9 radian is a few millimetres on the ground: enough to change each position, yet
            // a thousand passes shift the route by only a few metres.
            for (const auto& wayPoint : route->wayPointArray())
                wayPoint->setLongitude(wayPoint->longitude() + 1e-9);
            state.ResumeTiming();
        }
        for (const auto& item : items) {
            for (const MyFieldLayoutItem& field : layout.fieldItemArray())
                benchmark::DoNotOptimize(item->valueForTag(view, field.tag()));
            for (const MyTextAreaLayoutItem& area : layout.textAreaItemArray())
                benchmark::DoNotOptimize(item->valueForTag(view, area.tag()));
        }
        // Each page counts 203 + 34 = 237 values, so a pass over 40 pages adds 9,480 and one over
        // 7 pages adds 1,659.
        values += int64_t(items.size() * (layout.fieldItemArray().size() + layout.textAreaItemArray().size()));
    }
    state.counters["pages"] = double(pages);
    state.SetItemsProcessed(values);
    // The delegate is a local of this function, so the global must not keep its address after the
    // return. The items and the document are destroyed after this line, with MyAppDel already
    // null.
    MyAppDel = nullptr;
}

// 40 pages of 31 lines: a 1201-waypoint route, shown again unchanged, and shown after a move.
void BM_LogValues40Pages(benchmark::State& state)
{
    // 40 pages advance by 30 waypoints each, and the extra one closes the last page.
    valuesOfWholeLog(state, 40 * 30 + 1, false);
}
BENCHMARK(BM_LogValues40Pages)->Unit(benchmark::kMillisecond);

void BM_LogValues40PagesAfterMove(benchmark::State& state)
{
    valuesOfWholeLog(state, 40 * 30 + 1, true);
}
BENCHMARK(BM_LogValues40PagesAfterMove)->Unit(benchmark::kMillisecond);

// A 200-waypoint route: 7 pages.
void BM_LogValues200WayPoints(benchmark::State& state)
{
    // 199 legs at 30 a page need 7 pages. The last starts at waypoint 180 and holds only 20, yet
    // all its 237 tags are still asked for.
    valuesOfWholeLog(state, 200, false);
}
BENCHMARK(BM_LogValues200WayPoints)->Unit(benchmark::kMillisecond);

void BM_LogValues200WayPointsAfterMove(benchmark::State& state)
{
    valuesOfWholeLog(state, 200, true);
}
BENCHMARK(BM_LogValues200WayPointsAfterMove)->Unit(benchmark::kMillisecond);

} // namespace
