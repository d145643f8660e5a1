/*
 * Answers a log page's form view as its data source: it finds each field's value from the field's
 * tag, says whether the field can be edited, and turns an edit into a job on the route path.
 * tagClassOf sorts a tag into a class, and isEditableForTag, valueForTag and setValue each switch
 * on that class. Typed values come from the route's, the page's or a waypoint's dictionary;
 * distances, times, headings and fuel are worked out again at each read from the route and the
 * typed inputs. Because nothing computed is kept here, setValue has to ask for a redraw of the
 * fields that depend on a changed input. The route path must be set before values can be read, and
 * a document is needed before an edit can be stored.
 */
#include "MyLogPageOutlineItem.h"

#include "LogFormsLog.h"
#include "MyChangeGlobalValueJob.h"
#include "MyChangePageValueJob.h"
#include "MyChangeWayPointValueJob.h"
#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyFormTags.h"
#include "MyFormView.h"
#include "MyFormViewInterface.h"
#include "MyLocalizedNumber.h"
#include "MyLocalizedString.h"
#include "MyNumberFormat.h"
#include "MyPageView.h"
#include "MyPrecondition.h"
#include "MyPrintOperation.h"
#include "MyRenameWayPointJob.h"
#include "MyRoutePath.h"
#include "MyRoutePathMemo.h"
#include "MyViewAdditions.h"
#include "MyWayPoint.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>

namespace {

// How a tag's value is read, computed, edited and stored.
enum class TagClass { None, RouteWide, Page, CheckpointName, WayPoint, CheckpointComputed, LegComputed, FuelPlan, Date };

// Rows point at the tag constants instead of copying them, so those constants must outlive the
// table.
struct TagClassRow {
    const QString* tag;
    bool indexed; // matched by its beginning (the tag carries a line index), else whole
    TagClass tagClass;
};

// In the order of matching.
const std::array<TagClassRow, 49>& tagClassRows()
{
    // The size is part of the type and has to follow the rows: with fewer than 49, the remaining
    // elements would hold a null tag pointer, which scanTagClass would dereference. When rows
    // overlap the first match wins, so the place of an indexed tag matters.
    static const std::array<TagClassRow, 49> rows {{
        {&MyTagDepartureName, false, TagClass::RouteWide},
        {&MyTagDestinationName, false, TagClass::RouteWide},
        {&MyTagDestinationAltitude, false, TagClass::RouteWide},
        {&MyTagBaseFactor, false, TagClass::RouteWide},
        {&MyTagGroundSpeedKn, false, TagClass::RouteWide},
        {&MyTagGroundSpeedKmh, false, TagClass::RouteWide},
        {&MyTagGroundSpeedMph, false, TagClass::RouteWide},
        {&MyTagTaxyConsumption, false, TagClass::RouteWide},
        {&MyTagTaxyConsumptionGal, false, TagClass::RouteWide},
        {&MyTagFuelFlow, false, TagClass::RouteWide},
        {&MyTagFuelFlowGal, false, TagClass::RouteWide},
        {&MyTagFuelClubReserveTime, false, TagClass::RouteWide},
        {&MyTagZoneName, true, TagClass::Page},
        {&MyTagZoneFreq, true, TagClass::Page},
        {&MyTagNotesLeft, false, TagClass::Page},
        {&MyTagNotesRight, false, TagClass::Page},
        {&MyTagCheckpointName, true, TagClass::CheckpointName},
        {&MyTagCheckpointGpsName, true, TagClass::WayPoint},
        {&MyTagCheckpointComment, true, TagClass::WayPoint},
        {&MyTagLegAltitude, true, TagClass::WayPoint},
        {&MyTagLegSafetyAltitude, true, TagClass::WayPoint},
        {&MyTagCheckpointTime, true, TagClass::CheckpointComputed},
        {&MyTagCheckpointDistanceNm, true, TagClass::CheckpointComputed},
        {&MyTagCheckpointDistanceKm, true, TagClass::CheckpointComputed},
        {&MyTagCheckpointDistanceMi, true, TagClass::CheckpointComputed},
        {&MyTagLegHeading, true, TagClass::LegComputed},
        {&MyTagLegDistanceNm, true, TagClass::LegComputed},
        {&MyTagLegDistanceKm, true, TagClass::LegComputed},
        {&MyTagLegDistanceMi, true, TagClass::LegComputed},
        {&MyTagLegTime, true, TagClass::LegComputed},
        {&MyTagFuelRouteConsumption, false, TagClass::FuelPlan},
        {&MyTagFuelRouteReserve, false, TagClass::FuelPlan},
        {&MyTagFuelFinalReserve, false, TagClass::FuelPlan},
        {&MyTagFuelClubReserve, false, TagClass::FuelPlan},
        {&MyTagFuelMinimum, false, TagClass::FuelPlan},
        {&MyTagFuelClubMinimum, false, TagClass::FuelPlan},
        {&MyTagFuelTotal, false, TagClass::FuelPlan},
        {&MyTagFuelClubTotal, false, TagClass::FuelPlan},
        {&MyTagFuelRouteConsumptionGal, false, TagClass::FuelPlan},
        {&MyTagFuelRouteReserveGal, false, TagClass::FuelPlan},
        {&MyTagFuelFinalReserveGal, false, TagClass::FuelPlan},
        {&MyTagFuelClubReserveGal, false, TagClass::FuelPlan},
        {&MyTagFuelMinimumGal, false, TagClass::FuelPlan},
        {&MyTagFuelClubMinimumGal, false, TagClass::FuelPlan},
        {&MyTagFuelTotalGal, false, TagClass::FuelPlan},
        {&MyTagFuelClubTotalGal, false, TagClass::FuelPlan},
        {&MyTagDate, false, TagClass::Date},
        {&MyTagCheckpointCommentRadio, true, TagClass::WayPoint},
        {&MyTagCheckpointCommentNav, true, TagClass::WayPoint},
    }};
    return rows;
}

TagClass scanTagClass(const QString& tag)
{
    // An indexed row accepts any tag that begins with its own, whatever follows, while the other
    // rows need the whole text to be equal.
    for (const TagClassRow& row : tagClassRows()) {
        if (row.indexed ? tag.startsWith(*row.tag) : tag == *row.tag)
            return row.tagClass;
    }
    return TagClass::None;
}

// A quick hash of a tag's name: the names are short and few, the table is made once.
struct NameHash {
    // Each UTF-16 unit is mixed in before the multiplication, so the order of the characters
    // counts; the unsigned product wraps around, which is well defined.
    size_t operator()(std::u16string_view name) const noexcept
    {
        size_t hash = 14695981039346656037u;
        for (char16_t c : name)
            hash = (hash ^ c) * 1099511628211u;
        return hash;
    }
};

// Every form shows hundreds of fields a page: the class of a tag is looked up by its name between the common
// prefix and the line index. No tag of the table begins with an indexed tag of an earlier row of another class, so
// this answers what the scan in table order answers; texts that are not in the table are scanned.
TagClass tagClassOf(const QString& tag)
{
    // Built once, at the first call. The keys are views into the tag constants, not copies, so a
    // lookup allocates nothing but the constants must stay alive and unchanged. Each tag in the
    // rows must begin with MyTagPrefix, since its length is cut off without a test.
    static const std::unordered_map<std::u16string_view, TagClass, NameHash> byName = [] {
        std::unordered_map<std::u16string_view, TagClass, NameHash> table;
        for (const TagClassRow& row : tagClassRows()) {
            const QStringView name = QStringView(*row.tag).sliced(MyTagPrefix.size());
            // emplace keeps the entry already there when a name comes twice, so the earlier row
            // wins here just as it does in the scan.
            table.emplace(std::u16string_view(name.utf16(), size_t(name.size())), row.tagClass);
        }
        return table;
    }();
    if (!tag.startsWith(MyTagPrefix))
        return scanTagClass(tag);
    QStringView name = QStringView(tag).sliced(MyTagPrefix.size());
    // Only a closing bracket at the very end marks a line index: a name ending in "[12]" is looked
    // up without those four characters. At least one character must stand before the bracket,
    // otherwise the name is left whole.
    const qsizetype bracket = name.endsWith(u']') ? name.lastIndexOf(u'[') : -1;
    if (bracket >= 1)
        name = name.first(bracket);
    const auto found = byName.find(std::u16string_view(name.utf16(), size_t(name.size())));
    return found != byName.end() ? found->second : scanTagClass(tag);
}

// Keeps a missing key (no value) apart from a key whose stored text is empty, which a plain lookup
// with a default would mix up.
std::optional<QString> valueIn(const MyValueDictionary& dictionary, const QString& key)
{
    const auto found = dictionary.constFind(key);
    if (found == dictionary.constEnd())
        return std::nullopt;
    return *found;
}

// Rounds to a whole number as printf does, halves to even: 2.5 gives "2" and 3.5 gives "4".
QString formatWhole(double value)
{
    return MyCFormatQ("%.0f", value);
}

// These factors serve both for reading inputs and for printing results, so a change to one shifts
// both. Litres per gallon, for instance, multiplies in litresForTag and divides in computeFuelTag.
constexpr double metresPerNauticalMile = 1852;
constexpr double metresPerStatuteMile = 1609.3;
constexpr double litresPerUsGallon = 3.785;

// The tags of one column family: a distance in three units and the time to fly it.
struct DistanceTags {
    // References only: an instance is meant to live for the one call it is passed to, bound to tag
    // constants.
    const QString& nauticalMiles;
    const QString& kilometres;
    const QString& statuteMiles;
    const QString& minutes;
};

// A whole number of nautical miles shown in the unit of the tag, or the minutes to fly it at the speed in knots
// (none without a speed).
template <class Speed>
std::optional<QString> formatDistanceOrTime(const QString& tag, float distance, const DistanceTags& tags, Speed speed,
                                            const char* method)
{
    // The distance arrives already rounded, and the other units are derived from that rounded
    // figure so that the columns agree. A leg of 12.4 NM comes in as 12 and shows 12 × 1.852 =
    // 22.2, so "22" km, where the unrounded distance would have given "23".
    if (tag.startsWith(tags.nauticalMiles))
        return formatWhole(distance);
    if (tag.startsWith(tags.kilometres))
        return formatWhole(double(distance) * metresPerNauticalMile / 1000);
    if (tag.startsWith(tags.statuteMiles))
        return formatWhole(double(distance) * metresPerNauticalMile / metresPerStatuteMile);
    if (tag.startsWith(tags.minutes)) {
        // The speed is passed as a callable so that it is read and parsed only for a time field;
        // the distance fields never need it.
        const float knots = speed();
        if (knots == 0)
            return std::nullopt;
        // Minutes also start from the rounded distance: 12 NM at 100 knots is 7.2, shown as "7".
        return formatWhole(distance * 60.0f / knots);
    }
    MyLog(lcLogForms, "%s ignored unexpected tag %s", method, MyUtf8(tag));
    return std::nullopt;
}

// A typed value stored by a job of the route path, under the one action name of every typed value.
template <class Job>
std::shared_ptr<Job> makeValueJob(const QString& tag, const std::optional<QString>& value,
                                  const std::shared_ptr<MyRoutePath>& routePath)
{
    // Returned with its own type rather than as a MyEditJob, so that the caller can still set the
    // page or waypoint index before the job is run. An empty optional stands for a field the user
    // has emptied.
    auto job = std::make_shared<Job>();
    job->setTag(tag);
    job->setNewValue(value);
    job->setRoutePath(routePath);
    job->setActionKey(QStringLiteral("action-name-change-tagged-value"));
    return job;
}

// The date of the log, as the user's locale writes dates and times.
QString formatDate(const QDateTime& date)
{
    static const QLocale locale;
    return locale.toString(date, QLocale::ShortFormat);
}

} // namespace

// The document may be null: formLayout and computeDateTag then answer with nothing, but setValue
// requires one once it has a job to run.
MyLogPageOutlineItem::MyLogPageOutlineItem(MyOutlineItemController* controller, MyDocument* document,
                                           QObject* parent)
    : MyPageOutlineItem(controller, parent)
    , _document(document)
{
}

MyLogPageOutlineItem::~MyLogPageOutlineItem() = default;

// Only swaps the shared pointer; no view is asked to redraw. With a null route path the fields
// read as having no value, apart from the date, which does not depend on it.
void MyLogPageOutlineItem::setRoutePath(std::shared_ptr<MyRoutePath> routePath)
{
    _routePath = std::move(routePath);
}

const MyFormLayout* MyLogPageOutlineItem::formLayout() const
{
    // Without a document there is no layout, which leaves setupView with an empty page and makes
    // every line index resolve to -1.
    return _document ? _document->formLayout() : nullptr;
}

// Departure and destination names joined by an arrow; an end that is missing leaves its side blank
// instead of dropping the title.
QString MyLogPageOutlineItem::name() const
{
    const auto departure = _routePath ? _routePath->departureWayPoint() : nullptr;
    const auto destination = _routePath ? _routePath->destinationWayPoint() : nullptr;
    return MyFormatWithObjects(QStringLiteral("%@ \u2794 %@"), {departure ? departure->name() : QString(),
                                                                destination ? destination->name() : QString()});
}

void MyLogPageOutlineItem::setupView(MyPageView* pageView, float dpi)
{
    // Clearing first makes the call repeatable: a second setup replaces the form view instead of
    // stacking another on top. It also means that a page without a layout ends up empty.
    unsetupView(pageView);
    const MyFormLayout* layout = formLayout();
    if (!pageView || !layout)
        return;
    // In print, the paper chosen in the print panel: the form must lie whole in its printable area.
    const MyPrintOperation* operation = MyPrintOperation::currentOperation();
    // The print operation's paper applies only if that operation prints this very page view;
    // another page view set up meanwhile keeps the document's paper.
    const QPageLayout printInfo =
        operation && &operation->view() == pageView ? operation->printInfo() : _document->printInfo();
    // The page takes its paper and orientation before its content rectangle is read on the next
    // line, so the form view is placed in the rectangle of the page as now set up.
    pageView->setupWithPrintInfo(printInfo, dpi, layout->orientationForPrintInfo(printInfo));
    auto* formView = new MyFormView(pageView->widgetRectFromViewRect(pageView->contentRect()), *layout, pageView);
    formView->setDocument(_document);
    formView->setDataSource(this);
    // Qt leaves a child widget hidden when it is created inside a parent that is already visible,
    // hence the explicit show.
    formView->show();
}

void MyLogPageOutlineItem::unsetupView(MyPageView* pageView)
{
    if (!pageView)
        return;
    // The form view calls back into this item, so the link is cut before the view is removed; a
    // form view that outlived its removal would otherwise still hold this item as its source.
    if (MyFormView* formView = pageView->formView())
        formView->setDataSource(nullptr);
    MyViewAdditions::removeAllSubviews(pageView);
}

// Turns the line number in a tag into a waypoint index of the whole route, using the layout and
// this item's page index. Any result other than -1 guarantees that the route path is set and the
// index is in range; callers rely on this and use _routePath without testing it again.
int32_t MyLogPageOutlineItem::wayPointIndexFromIndexedTag(const QString& tag) const
{
    const MyFormLayout* layout = formLayout();
    if (!layout || !_routePath)
        return -1;
    const int32_t tagIndex = MyIndexFromIndexedTag(tag);
    const int32_t wayPointIndex = layout->wayPointIndexForPageIndex(_routePageIndex, tagIndex);
    // A negative line (a malformed tag) has no waypoint either.
    return wayPointIndex >= 0 && wayPointIndex < _routePath->numberOfWayPoints() ? wayPointIndex : -1;
}

bool MyLogPageOutlineItem::isEditableForTag(const QString& tag) const
{
    switch (tagClassOf(tag)) {
    case TagClass::RouteWide:
    case TagClass::Page:
        return true;
    case TagClass::CheckpointName:
        // A form has a fixed set of lines, so those past the end of the route have no waypoint and
        // nothing to edit.
        return wayPointIndexFromIndexedTag(tag) != -1;
    case TagClass::WayPoint: {
        const int32_t wayPointIndex = wayPointIndexFromIndexedTag(tag);
        // This test must come before the altitude test, which uses _routePath. With 5 waypoints,
        // the altitudes of lines that map to indexes 0 to 3 can be edited and those of index 4
        // cannot.
        if (wayPointIndex == -1)
            return false;
        // Altitudes belong to the leg that leaves the waypoint: the last one has none.
        if (tag.startsWith(MyTagLegAltitude) || tag.startsWith(MyTagLegSafetyAltitude))
            return wayPointIndex != _routePath->numberOfWayPoints() - 1;
        return true;
    }
    case TagClass::CheckpointComputed:
    case TagClass::LegComputed:
    case TagClass::FuelPlan:
    case TagClass::Date:
        return false;
    case TagClass::None:
        break;
    }
    MyLog(lcLogForms, "%s unexpected tag %s", "-[MyLogPageOutlineItem isEditableForTag:]", MyUtf8(tag));
    return false;
}

// An empty optional means that there is no value, which is not the same as an empty text:
// computeFuelTag returns an empty text for a total that would merely repeat the minimum. The form
// view is passed along because it says which unit the form uses for speed, fuel flow and taxi
// fuel.
std::optional<QString> MyLogPageOutlineItem::valueForTag(MyFormViewInterface& formView, const QString& tag) const
{
    switch (tagClassOf(tag)) {
    case TagClass::RouteWide:
        return _routePath ? valueIn(_routePath->dictionary(), tag) : std::nullopt;
    case TagClass::Page:
        // Reading never creates a page: a page that was never written has no values.
        if (!_routePath || _routePageIndex < 0 || _routePageIndex >= _routePath->numberOfRoutePages())
            return std::nullopt;
        // Page values are kept under the full tag, line index included, since such a line belongs
        // to the page and not to a waypoint.
        return valueIn(_routePath->dictionaryAtRoutePageIndex(_routePageIndex), tag);
    case TagClass::CheckpointName: {
        const int32_t wayPointIndex = wayPointIndexFromIndexedTag(tag);
        if (wayPointIndex == -1)
            return std::nullopt;
        const QString& name = _routePath->wayPointAtIndex(wayPointIndex)->name();
        return name.isNull() ? std::nullopt : std::optional<QString>(name);
    }
    case TagClass::WayPoint: {
        const int32_t wayPointIndex = wayPointIndexFromIndexedTag(tag);
        const std::optional<QString> base = MyTagFromIndexedTag(tag);
        if (wayPointIndex == -1 || !base)
            return std::nullopt;
        // Waypoint values are kept under the tag without its line index, so a value stays with its
        // waypoint when the same waypoint is shown on another line or page. A tag without a base
        // has no such key and gives no value.
        return valueIn(_routePath->dictionaryAtWayPointIndex(wayPointIndex), *base);
    }
    case TagClass::CheckpointComputed:
        return computeCheckPointTag(formView, tag);
    case TagClass::LegComputed:
        return computeLegTag(formView, tag);
    case TagClass::FuelPlan:
        return computeFuelTag(formView, tag);
    case TagClass::Date:
        return computeDateTag();
    case TagClass::None:
        break;
    }
    MyLog(lcLogForms, "%s unexpected tag %s", "-[MyLogPageOutlineItem formView:valueForTag:]", MyUtf8(tag));
    return std::nullopt;
}

void MyLogPageOutlineItem::setValue(MyFormViewInterface& formView, const std::optional<QString>& typed,
                                    const QString& tag)
{
    // An emptied field counts as no value, so that leaving a field that was blank all along
    // compares equal below and runs no job.
    std::optional<QString> value = typed && !typed->isEmpty() ? typed : std::nullopt;
    if (value == valueForTag(formView, tag))
        return;

    std::shared_ptr<MyEditJob> job;
    switch (tagClassOf(tag)) {
    case TagClass::RouteWide:
        job = makeValueJob<MyChangeGlobalValueJob>(tag, value, _routePath);
        break;
    case TagClass::Page: {
        // A frequency is stored in its formatted shape, so "118.1" typed in an English locale
        // becomes "118.100". An emptied field skips this, as there is nothing to format.
        if (tag.startsWith(MyTagZoneFreq) && value) {
            // What is stored differs from what was typed: show it at once.
            value = formatFrequency(*value);
            formView.setNeedsDisplayAtTag(tag);
        }
        auto valueJob = makeValueJob<MyChangePageValueJob>(tag, value, _routePath);
        valueJob->setRoutePageIndex(_routePageIndex);
        job = valueJob;
        break;
    }
    case TagClass::CheckpointName: {
        const int32_t wayPointIndex = wayPointIndexFromIndexedTag(tag);
        if (wayPointIndex == -1)
            return; // a line without a waypoint has nothing to rename
        auto renameJob = std::make_shared<MyRenameWayPointJob>();
        renameJob->setWayPoint(_routePath->wayPointAtIndex(wayPointIndex));
        // The rename job takes a plain string, so an emptied field is passed as a null one, which
        // is how valueForTag recognises a waypoint without a name.
        renameJob->setNewName(value.value_or(QString()));
        renameJob->setActionKey(QStringLiteral("action-name-rename-waypoint"));
        job = renameJob;
        break;
    }
    case TagClass::WayPoint: {
        const int32_t wayPointIndex = wayPointIndexFromIndexedTag(tag);
        const std::optional<QString> base = MyTagFromIndexedTag(tag);
        if (wayPointIndex == -1 || !base)
            return;
        // Uses the same base tag as valueForTag, so that an edit is written under the key it will
        // be read from.
        auto valueJob = makeValueJob<MyChangeWayPointValueJob>(*base, value, _routePath);
        valueJob->setWayPointIndex(wayPointIndex);
        job = valueJob;
        break;
    }
    // Computed fields, the date and unknown tags have nothing to store. Leaving here also ensures
    // that the job is set in the code after the switch.
    default:
        return;
    }
    job->setCreator(this);
    MY_PRECONDITION(_document != nullptr);
    // The change goes through the document as a job; this item never writes into the route path's
    // dictionaries itself.
    _document->runJob(job);

    // The values computed from an input change with it; the job only redraws the fields of its own tag.
    const bool speed = tag == MyTagBaseFactor || tag == formView.speedTag();
    // A change of speed is also a change of fuel, because the consumption is the flow multiplied
    // by the flight time. The form view is asked for its own tags because the same input can be
    // held under a different tag depending on the unit.
    const bool fuel = speed || tag == MyTagTaxyConsumption || tag == MyTagFuelClubReserveTime || tag == MyTagFuelFlow
                      || tag == formView.fuelFlowTag() || tag == formView.fuelTaxyConsumptionTag();
    if (fuel) {
        for (const QString* fuelTag : {&MyTagFuelRouteConsumption, &MyTagFuelRouteReserve, &MyTagFuelFinalReserve,
                                       &MyTagFuelMinimum, &MyTagFuelTotal, &MyTagFuelClubReserve,
                                       &MyTagFuelClubMinimum, &MyTagFuelClubTotal})
            formView.setNeedsDisplayAtTag(*fuelTag);
    }
    if (speed) {
        // These fields repeat on each line, hence the indexed call with the bare tag. Headings and
        // distances do not depend on the speed and are left alone.
        formView.setNeedsDisplayAtIndexedTag(MyTagCheckpointTime);
        formView.setNeedsDisplayAtIndexedTag(MyTagLegTime);
    }
}

// A text that is not wholly a number is kept as typed, such as "TWR 118.1", whose letters the scan
// refuses. In French, "123,45" becomes "123,450".
QString MyLogPageOutlineItem::formatFrequency(const QString& text)
{
    float frequency = 0;
    if (!MyScanLocalizedFloat(text, frequency))
        return text;
    return MyFormatLocalizedFixed(frequency, 3);
}

float MyLogPageOutlineItem::floatValueForTag(MyFormViewInterface& formView, const QString& tag, float fallback) const
{
    // Goes through valueForTag, so the number is read from the same place as the displayed text. A
    // missing value and a text that the locale cannot read, such as "1.5" in French, both give the
    // fallback.
    const std::optional<QString> text = valueForTag(formView, tag);
    float value = 0;
    return text && MyScanLocalizedFloat(*text, value) ? value : fallback;
}

// Gives the speed in knots whichever unit the form uses: 185.2 km/h gives 100, and a base factor
// of 0.5 gives 60 / 0.5 = 120. Zero counts as not filled in and returns the fallback, which also
// keeps the base factor from dividing by zero.
float MyLogPageOutlineItem::computeSpeedValue(MyFormViewInterface& formView, float fallback) const
{
    const QString speedTag = formView.speedTag();
    const float value = floatValueForTag(formView, speedTag, 0);
    if (value == 0)
        return fallback;
    if (speedTag == MyTagGroundSpeedKn)
        return value;
    if (speedTag == MyTagGroundSpeedKmh)
        return float(value * 1000.0 / metresPerNauticalMile);
    if (speedTag == MyTagGroundSpeedMph)
        return float(value * metresPerStatuteMile / metresPerNauticalMile);
    if (speedTag == MyTagBaseFactor)
        return 60.0f / value; // minutes per nautical mile, in single precision as the logs always printed it
    MyLog(lcLogForms, "%s unexpected speed tag %s", "-[MyLogPageOutlineItem formView:computeSpeedValue:]",
          MyUtf8(speedTag));
    return fallback;
}

// Shared by the fuel flow and the taxi fuel: the caller names the form's tag and the two tags it
// may be. The result is in litres, so 10 gallons give 37.85, and zero is treated as not filled in.
float MyLogPageOutlineItem::litresForTag(MyFormViewInterface& formView, const QString& tag, const QString& litreTag,
                                         const QString& gallonTag, float fallback, const char* method) const
{
    const float value = floatValueForTag(formView, tag, 0);
    if (value == 0)
        return fallback;
    if (tag == litreTag)
        return value;
    if (tag == gallonTag)
        return float(value * litresPerUsGallon);
    MyLog(lcLogForms, "%s unexpected fuel flow tag %s", method, MyUtf8(tag));
    return fallback;
}

float MyLogPageOutlineItem::computeFuelFlow(MyFormViewInterface& formView, float fallback) const
{
    return litresForTag(formView, formView.fuelFlowTag(), MyTagFuelFlow, MyTagFuelFlowGal, fallback,
                        "-[MyLogPageOutlineItem formView:computeFuelFlow:]");
}

float MyLogPageOutlineItem::computeFuelTaxyConsumption(MyFormViewInterface& formView, float fallback) const
{
    return litresForTag(formView, formView.fuelTaxyConsumptionTag(), MyTagTaxyConsumption, MyTagTaxyConsumptionGal,
                        fallback, "-[MyLogPageOutlineItem formView:computeFuelTaxyConsumption:]");
}

float MyLogPageOutlineItem::computeClubReserveTime(MyFormViewInterface& formView, float fallback) const
{
    // This value is in minutes; computeFuelTag divides it by 60.
    return floatValueForTag(formView, MyTagFuelClubReserveTime, fallback);
}

std::optional<QString> MyLogPageOutlineItem::computeLegTag(MyFormViewInterface& formView, const QString& tag) const
{
    const int32_t wayPointIndex = wayPointIndexFromIndexedTag(tag);
    // The leg of a line runs from its waypoint to the next, so the last waypoint has none. Testing
    // for -1 first is what makes the use of _routePath on the right valid.
    if (wayPointIndex == -1 || wayPointIndex == _routePath->numberOfWayPoints() - 1)
        return std::nullopt;

    if (tag.startsWith(MyTagLegHeading)) {
        // The magnetic track may fall just outside [0, 2π) where the variation exceeds the true track: bring it
        // back so that a log never prints "-01" or "361" (a track that rounds up to 360 still prints "360").
        constexpr double fullTurn = 2 * std::numbers::pi;
        // The track is in radians, and fmod keeps the sign of its first operand, so a negative
        // track stays negative and needs the turn added below. For example, -0.1 becomes about
        // 6.183 and prints "354".
        double track = std::fmod(MyRoutePathMemo::magneticTrackAtWayPointIndex(*_routePath, wayPointIndex), fullTurn);
        if (track < 0)
            track += fullTurn;
        // Needed even after the addition: a track such as -1e-20 is too small to change the sum,
        // which comes out as exactly a full turn. The subtraction makes it 0, printed as "000".
        if (track >= fullTurn)
            track -= fullTurn;
        return MyCFormatQ("%03.0f", std::rint(track * 57.29577951308232));
    }

    // Rounded here, before any conversion, so that kilometres, miles and minutes all follow from
    // the printed nautical miles.
    const float distance = std::rintf(MyRoutePathMemo::distanceAtWayPointIndex(*_routePath, wayPointIndex));
    return formatDistanceOrTime(tag, distance,
                                {MyTagLegDistanceNm, MyTagLegDistanceKm, MyTagLegDistanceMi, MyTagLegTime},
                                [&] { return computeSpeedValue(formView, 0); },
                                "-[MyLogPageOutlineItem formView:computeLegTag:]");
}

std::optional<QString> MyLogPageOutlineItem::computeCheckPointTag(MyFormViewInterface& formView,
                                                                  const QString& tag) const
{
    // Tested here, unlike in computeLegTag, because an index of -1 does not end this method but is
    // replaced by the last waypoint's.
    if (!_routePath)
        return std::nullopt;
    int32_t wayPointIndex = wayPointIndexFromIndexedTag(tag);
    // A line beyond the route shows the route's totals.
    if (wayPointIndex == -1)
        wayPointIndex = _routePath->numberOfWayPoints() - 1;
    const float distance = std::rintf(MyRoutePathMemo::cumulatedDistanceAtWayPointIndex(*_routePath, wayPointIndex));
    return formatDistanceOrTime(tag, distance,
                                {MyTagCheckpointDistanceNm, MyTagCheckpointDistanceKm, MyTagCheckpointDistanceMi,
                                 MyTagCheckpointTime},
                                [&] { return computeSpeedValue(formView, 0); },
                                "-[MyLogPageOutlineItem formView:computeCheckPointTag:]");
}

std::optional<QString> MyLogPageOutlineItem::computeFuelTag(MyFormViewInterface& formView, const QString& tag) const
{
    // Single precision throughout, except where a product with a double constant is rounded back to float.
    const float speed = computeSpeedValue(formView, 0);
    // Without a speed or a flow no fuel figure can be worked out, so the whole fuel plan stays
    // blank. Taxi fuel is optional and counts as 0 when missing.
    const float flow = computeFuelFlow(formView, 0);
    if (speed == 0 || flow == 0 || !_routePath)
        return std::nullopt;
    const float distance = MyRoutePathMemo::totalDistance(*_routePath);
    // Hours of flight times litres per hour. With 200 NM at 100 knots, a flow of 24 and 3 litres
    // for taxi: consumption 48, route reserve 4.8, final reserve 8, minimum 60.8 and total 63.8,
    // printed as "48", "5", "8", "61" and "64".
    const float consumption = flow * (distance / speed);
    const float taxy = computeFuelTaxyConsumption(formView, 0);
    const float routeReserve = float(consumption * 0.1);
    const float finalReserve = float(flow * 0.3333333333333333); // a third of an hour of flow
    const float minimum = (consumption + routeReserve) + finalReserve;
    const float total = taxy + minimum;

    // Figures are rounded only when printed, so the printed parts need not add up to the printed
    // sum: 14.4 + 1.44 + 3.4 prints "14", "1" and "3", but a minimum of "19".
    const auto litres = [](float value) { return formatWhole(value); };
    const auto gallons = [](float value) { return formatWhole(value / litresPerUsGallon); };
    if (tag == MyTagFuelRouteConsumption)
        return litres(consumption);
    if (tag == MyTagFuelRouteReserve)
        return litres(routeReserve);
    if (tag == MyTagFuelFinalReserve)
        return litres(finalReserve);
    if (tag == MyTagFuelMinimum)
        return litres(minimum);
    // Without taxi fuel the total equals the minimum, and the field is left blank rather than
    // repeating it.
    if (tag == MyTagFuelTotal)
        return total == minimum ? QString() : litres(total);
    if (tag == MyTagFuelRouteConsumptionGal)
        return gallons(consumption);
    if (tag == MyTagFuelRouteReserveGal)
        return gallons(routeReserve);
    if (tag == MyTagFuelFinalReserveGal)
        return gallons(finalReserve);
    if (tag == MyTagFuelMinimumGal)
        return gallons(minimum);
    if (tag == MyTagFuelTotalGal)
        return total == minimum ? QString() : gallons(total);

    // The club figures need one more input, so they are handled after the others, which stay
    // available when the club reserve time is missing.
    const bool club = tag == MyTagFuelClubReserve || tag == MyTagFuelClubMinimum || tag == MyTagFuelClubTotal
                      || tag == MyTagFuelClubReserveGal || tag == MyTagFuelClubMinimumGal
                      || tag == MyTagFuelClubTotalGal;
    if (!club) {
        MyLog(lcLogForms, "%s ignored unexpected tag %s", "-[MyLogPageOutlineItem formView:computeFuelTag:]",
              MyUtf8(tag));
        return std::nullopt;
    }
    const float clubReserveTime = computeClubReserveTime(formView, 0);
    if (clubReserveTime == 0)
        return std::nullopt;
    // Minutes to hours, times the flow: 45 minutes at 24 litres an hour is 18. In the sums below
    // this takes the place of the final reserve and is not added to it, so the example above gives
    // a club minimum of 70.8 and a club total of 73.8.
    const float clubReserve = float(clubReserveTime / 60.0 * flow);
    const float clubMinimum = (consumption + routeReserve) + clubReserve;
    const float clubTotal = taxy + clubMinimum;
    if (tag == MyTagFuelClubReserve)
        return litres(clubReserve);
    if (tag == MyTagFuelClubMinimum)
        return litres(clubMinimum);
    if (tag == MyTagFuelClubTotal)
        return clubTotal == clubMinimum ? QString() : litres(clubTotal);
    if (tag == MyTagFuelClubReserveGal)
        return gallons(clubReserve);
    if (tag == MyTagFuelClubMinimumGal)
        return gallons(clubMinimum);
    // Only MyTagFuelClubTotalGal can get this far, thanks to the club test above. A tag added to
    // that test needs its own branch before this line, or it would show the club total.
    return clubTotal == clubMinimum ? QString() : gallons(clubTotal);
}

// The date is the last modification of the document's file, so it changes with each save. For a
// document without a file on disk, the localized label is still returned, with nothing in the
// place of the date.
QString MyLogPageOutlineItem::computeDateTag() const
{
    QString date;
    const QString path = _document ? _document->filePath() : QString();
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        if (file.exists())
            date = formatDate(file.lastModified());
    }
    return MyFormatWithObjects(MyLocalizedString(QStringLiteral("form-label-date")), {date});
}
