// Stored values of a log page and the job that each edit becomes: one job per edit, labelled for the undo menu,
// whose inverse puts back exactly the text shown before.
#include "LogPageFixture.h"

#include "MyChangeGlobalValueJob.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyChangePageValueJob.h"
#include "MyChangeWayPointValueJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRoutePage.h"
#include "MyUndoManager.h"

using namespace logtest;

namespace {

// Stands for "no value" in the comparisons below. It differs from an optional that holds an empty
// text.
const std::optional<QString> none = std::nullopt;

// Joins a base tag and a line number into the tag of one line's field. store() takes the same two
// parts out again when it has to find the waypoint.
QString tagAt(const QString& tag, int32_t line)
{
    return MyIndexedTagFromTagAndIndex(tag, line);
}

// Where the edited value belongs. It decides both where store() puts the earlier value and which
// job class the test expects.
enum class JobKind { Global, Page, WayPoint, Rename };

// One edit. The tag already carries its line number where the field has one, and that line counts
// from the top of the given page, not from the start of the route.
struct EditCase {
    const char* name;
    QString tag;
    int32_t page;
    const char* before; // stored before the edit, through the model; nullptr for no value
    const char* typed; // "#" is the locale's decimal separator
    const char* shown; // shown after the edit; nullptr for no value
    JobKind kind;
};

class EditTest : public LogPageTest, public ::testing::WithParamInterface<EditCase> {
protected:
    // Puts the value in place the way the model stores it (not through the item under test).
    void store(const EditCase& c)
    {
        if (!c.before)
            return;
        const QString before = localized(c.before);
        // Base tag and line are split here for all kinds, but only the waypoint and rename
        // branches use them.
        const std::optional<QString> base = MyTagFromIndexedTag(c.tag);
        const int32_t line = MyIndexFromIndexedTag(c.tag);
        switch (c.kind) {
        case JobKind::Global:
            path->dictionary().insert(c.tag, before);
            break;
        case JobKind::Page:
            // A page dictionary holds the values of many lines, so the key must keep its line
            // number. With the base tag alone, zone names of different lines would overwrite each
            // other.
            path->dictionaryAtRoutePageIndex(c.page).insert(c.tag, before);
            break;
        case JobKind::WayPoint:
            path->dictionaryAtWayPointIndex(line + c.page * 14).insert(*base, before);
            break;
        case JobKind::Rename:
            path->wayPointAtIndex(line + c.page * 14)->setName(before);
            break;
        }
    }
};

// Takes each case through edit, undo and redo, and compares what the item shows at each stage. The
// order matters: the page must be chosen before any value is read, and the earlier text must be
// read before the edit.
TEST_P(EditTest, BecomesOneJobWhoseUndoRestoresTheText)
{
    const EditCase& c = GetParam();
    // Twenty legs join 21 waypoints, numbered 0 to 20. That fills the 14 lines of page 0 and puts
    // seven waypoints on page 1, so cases on a later page have real waypoints to edit.
    std::vector<double> legs(20, 5.0);
    makeMeridianRoute(legs);
    item.setRoutePageIndex(c.page);
    store(c);
    // Read through the item and not copied from the case, so that undo is compared with what was
    // really shown, also where the case stores nothing beforehand.
    const std::optional<QString> before = value(c.tag);
    ASSERT_TRUE(item.isEditableForTag(c.tag)) << c.name;

    item.setValue(view, localized(c.typed), c.tag);
    // Must stop the test on failure, because the next line takes the front of the list, which is
    // undefined for an empty vector.
    ASSERT_EQ(jobs.size(), 1u) << c.name;
    const std::shared_ptr<MyEditJob> job = jobs.front();
    // The job names the item that was edited as its origin.
    EXPECT_EQ(job->creator(), &item);
    switch (c.kind) {
    case JobKind::Global:
        // The cast gives null unless the job is of this class or derived from it, so an edit sent
        // to the wrong store is caught even when the shown text happens to be right.
        EXPECT_NE(dynamic_cast<MyChangeGlobalValueJob*>(job.get()), nullptr) << c.name;
        break;
    case JobKind::Page:
        EXPECT_NE(dynamic_cast<MyChangePageValueJob*>(job.get()), nullptr) << c.name;
        break;
    case JobKind::WayPoint:
        EXPECT_NE(dynamic_cast<MyChangeWayPointValueJob*>(job.get()), nullptr) << c.name;
        break;
    case JobKind::Rename:
        EXPECT_NE(dynamic_cast<MyRenameWayPointJob*>(job.get()), nullptr) << c.name;
        break;
    }
    // Renaming has its own label in the undo menu, while the three kinds of dictionary edit share
    // one.
    const QString actionKey = c.kind == JobKind::Rename ? QStringLiteral("action-name-rename-waypoint")
                                                         : QStringLiteral("action-name-change-tagged-value");
    EXPECT_EQ(job->actionKey(), actionKey);

    // A cleared field must show no value at all. An optional holding an empty text would compare
    // unequal to this and fail the case.
    const std::optional<QString> shown = c.shown ? std::optional<QString>(localized(c.shown)) : none;
    EXPECT_EQ(value(c.tag), shown) << c.name;
    MyUndoManager& undoManager = *document.undoManager();
    EXPECT_EQ(undoManager.undoActionName(), MyLocalizedString(actionKey));
    undoManager.undo();
    // The undo runs the inverse as a job of its own, which joins the list after the original: one
    // job for the edit and one for its undo.
    EXPECT_EQ(jobs.size(), 2u) << c.name;
    EXPECT_EQ(value(c.tag), before) << c.name;
    // QString treats a null and an empty text as equal, so the comparison above cannot tell them
    // apart. This one can, which matters for the radio comment case that starts from an empty
    // text.
    if (before) {
        EXPECT_EQ(value(c.tag)->isNull(), before->isNull()) << c.name;
    }
    // With the single step undone nothing may be left on the stack. A second entry would mean that
    // the edit had registered more than one undo step.
    EXPECT_FALSE(undoManager.canUndo()) << c.name;
    undoManager.redo();
    EXPECT_EQ(value(c.tag), shown) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditTest,
    ::testing::Values(
        EditCase {"departure", MyTagDepartureName, 0, "LFPN", "LFPT", "LFPT", JobKind::Global},
        EditCase {"departure cleared", MyTagDepartureName, 0, "LFPN", "", nullptr, JobKind::Global},
        EditCase {"base factor", MyTagBaseFactor, 0, nullptr, "1#2", "1#2", JobKind::Global},
        EditCase {"ground speed", MyTagGroundSpeedKn, 1, "95", "100", "100", JobKind::Global},
        EditCase {"fuel flow", MyTagFuelFlow, 0, "30", "28#5", "28#5", JobKind::Global},
        EditCase {"club reserve time", MyTagFuelClubReserveTime, 0, nullptr, "45", "45", JobKind::Global},
        EditCase {"zone name", tagAt(MyTagZoneName, 2), 0, nullptr, "Paris Info", "Paris Info", JobKind::Page},
        EditCase {"zone name on a later page", tagAt(MyTagZoneName, 0), 1, "Seine", "Orly", "Orly", JobKind::Page},
        // A frequency typed as a number is stored with three decimals.
        EditCase {"frequency", tagAt(MyTagZoneFreq, 3), 0, nullptr, "118#5", "118#500", JobKind::Page},
        EditCase {"frequency text", tagAt(MyTagZoneFreq, 3), 0, "120#000", "ATIS", "ATIS", JobKind::Page},
        EditCase {"notes", MyTagNotesLeft, 0, "VFR", "VFR\nno SIGMET", "VFR\nno SIGMET", JobKind::Page},
        EditCase {"rename", tagAt(MyTagCheckpointName, 1), 0, "P1", "Etampes", "Etampes", JobKind::Rename},
        EditCase {"rename on a later page", tagAt(MyTagCheckpointName, 0), 1, "P14", "Orleans", "Orleans",
                  JobKind::Rename},
        EditCase {"name cleared", tagAt(MyTagCheckpointName, 1), 0, "P1", "", nullptr, JobKind::Rename},
        EditCase {"comment", tagAt(MyTagCheckpointComment, 2), 0, nullptr, "castle", "castle", JobKind::WayPoint},
        EditCase {"radio comment", tagAt(MyTagCheckpointCommentRadio, 2), 0, "", "report", "report",
                  JobKind::WayPoint},
        EditCase {"altitude", tagAt(MyTagLegAltitude, 0), 0, "1500", "2500", "2500", JobKind::WayPoint},
        EditCase {"safety altitude", tagAt(MyTagLegSafetyAltitude, 5), 1, "2000", "", nullptr, JobKind::WayPoint},
        EditCase {"altitude before the last waypoint", tagAt(MyTagLegAltitude, 5), 1, nullptr, "3500", "3500",
                  JobKind::WayPoint}));

// An edit that changes nothing must leave neither an undo step nor a redraw. Waypoint 1 is already
// named P1, so typing P1 counts as the same text.
TEST_F(LogPageTest, SameTextOrAnEmptyFieldLeftEmptyRunsNoJob)
{
    makeMeridianRoute({5, 5});
    path->dictionary().insert(MyTagDepartureName, QStringLiteral("LFPN"));
    item.setValue(view, QStringLiteral("LFPN"), MyTagDepartureName);
    // A null text and a missing value both count as empty here, so neither may start a job on a
    // field that has no value.
    item.setValue(view, QString(), MyTagDestinationName);
    item.setValue(view, std::nullopt, MyTagDestinationName);
    item.setValue(view, QStringLiteral("P1"), tagAt(MyTagCheckpointName, 1));
    item.setValue(view, QString(), tagAt(MyTagCheckpointComment, 1));
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(view.redraws.empty());
}

// Checks which fields accept input on a route of three waypoints, and that setValue itself refuses
// the others.
TEST_F(LogPageTest, ComputedFieldsAndLinesWithoutWayPointAreNotEditable)
{
    makeMeridianRoute({5, 5});
    for (const QString& tag : {tagAt(MyTagLegHeading, 0), tagAt(MyTagLegDistanceNm, 0), tagAt(MyTagLegTime, 0),
                               tagAt(MyTagCheckpointTime, 1), tagAt(MyTagCheckpointDistanceKm, 1), MyTagFuelMinimum,
                               MyTagFuelClubTotalGal, MyTagDate}) {
        EXPECT_FALSE(item.isEditableForTag(tag)) << MyUtf8(tag);
        // Called in spite of the refusal above. The empty job list at the end of the test shows
        // that setValue does not rely on its caller to ask first.
        item.setValue(view, QStringLiteral("7"), tag);
    }
    // The last waypoint (line 2) has a name and comments but no leg; line 3 has nothing.
    EXPECT_TRUE(item.isEditableForTag(tagAt(MyTagCheckpointName, 2)));
    EXPECT_TRUE(item.isEditableForTag(tagAt(MyTagCheckpointComment, 2)));
    EXPECT_TRUE(item.isEditableForTag(tagAt(MyTagCheckpointGpsName, 2)));
    EXPECT_FALSE(item.isEditableForTag(tagAt(MyTagLegAltitude, 2)));
    EXPECT_FALSE(item.isEditableForTag(tagAt(MyTagLegSafetyAltitude, 2)));
    EXPECT_TRUE(item.isEditableForTag(tagAt(MyTagLegAltitude, 1)));
    for (const QString* tag : {&MyTagCheckpointName, &MyTagCheckpointComment, &MyTagLegAltitude}) {
        EXPECT_FALSE(item.isEditableForTag(tagAt(*tag, 3))) << MyUtf8(*tag);
        EXPECT_EQ(value(*tag, 3), none);
        item.setValue(view, QStringLiteral("7"), tagAt(*tag, 3));
    }
    // Route-wide and page values are always editable.
    EXPECT_TRUE(item.isEditableForTag(MyTagFuelClubReserveTime));
    EXPECT_TRUE(item.isEditableForTag(tagAt(MyTagZoneFreq, 13)));
    EXPECT_TRUE(item.isEditableForTag(MyTagNotesRight));
    EXPECT_TRUE(jobs.empty());
}

TEST_F(LogPageTest, ReadingPageValuesNeverCreatesPages)
{
    makeMeridianRoute({5, 5});
    // Page 2 lies far beyond the three waypoints, and no page exists yet. Reading it must answer
    // "no value" without adding pages to the route.
    item.setRoutePageIndex(2);
    EXPECT_EQ(value(MyTagZoneName, 0), none);
    EXPECT_EQ(value(MyTagNotesLeft), none);
    EXPECT_EQ(path->numberOfRoutePages(), 0);

    // Editing a value of page 2 stores it through pages 0 to 2, which stay when the edit is undone.
    item.setValue(view, QStringLiteral("Seine"), tagAt(MyTagZoneName, 0));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(path->numberOfRoutePages(), 3);
    EXPECT_EQ(value(MyTagZoneName, 0), QStringLiteral("Seine"));
    // The value sits in the third page of the outward log under its full indexed tag. The pages of
    // the return log stay untouched.
    EXPECT_EQ(route->forwardPageArray()[2]->dictionary().value(tagAt(MyTagZoneName, 0)), QStringLiteral("Seine"));
    EXPECT_TRUE(route->backwardPageArray().empty());
    document.undoManager()->undo();
    EXPECT_EQ(value(MyTagZoneName, 0), none);
    EXPECT_EQ(path->numberOfRoutePages(), 3);
}

// The two directions share the waypoints but keep separate dictionaries, both on the waypoint and
// on the route. An altitude and a departure name typed in the return log may therefore not appear
// in the outward one.
TEST_F(LogPageTest, ValuesOfTheReturnLogAreKeptApart)
{
    makeMeridianRoute({5, 5});
    usePath(MyRoutePath::Backward);
    item.setValue(view, QStringLiteral("2500"), tagAt(MyTagLegAltitude, 0));
    item.setValue(view, QStringLiteral("LFOZ"), MyTagDepartureName);
    ASSERT_EQ(jobs.size(), 2u);
    // Line 0 of the return log is the route's last waypoint.
    EXPECT_EQ(route->wayPointArray()[2]->backwardDictionary().value(MyTagLegAltitude), QStringLiteral("2500"));
    EXPECT_TRUE(route->wayPointArray()[2]->forwardDictionary().isEmpty());
    EXPECT_EQ(route->backwardDictionary().value(MyTagDepartureName), QStringLiteral("LFOZ"));
    EXPECT_TRUE(route->forwardDictionary().isEmpty());
}

// One input and the groups of computed values that must be redrawn after it: the fuel totals, the
// times, both or neither.
struct RedrawCase {
    const char* name;
    QString tag;
    bool fuel;
    bool times;
};

class DependentRedrawTest : public LogPageTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(DependentRedrawTest, RedrawsTheValuesComputedFromTheInput)
{
    const RedrawCase& c = GetParam();
    makeMeridianRoute({5, 5});
    // Makes the view show the ground speed in knots. This is why the knots case redraws
    // everything, while the same edit of the km/h value redraws nothing.
    view.speed = MyTagGroundSpeedKn;
    item.setValue(view, QStringLiteral("12"), c.tag);
    ASSERT_EQ(jobs.size(), 1u);
    // Compared as a whole vector, so order and number count too: the fuel values come first, then
    // the times. The flag is true for the two tags that are given without their line.
    std::vector<Redraw> expected;
    if (c.fuel) {
        for (const QString* tag : {&MyTagFuelRouteConsumption, &MyTagFuelRouteReserve, &MyTagFuelFinalReserve,
                                   &MyTagFuelMinimum, &MyTagFuelTotal, &MyTagFuelClubReserve, &MyTagFuelClubMinimum,
                                   &MyTagFuelClubTotal})
            expected.push_back({false, *tag});
    }
    if (c.times) {
        expected.push_back({true, MyTagCheckpointTime});
        expected.push_back({true, MyTagLegTime});
    }
    EXPECT_EQ(view.redraws, expected) << c.name;
}

// The base factor and the shown speed reach both groups. Fuel flow, taxi fuel and reserve time
// change fuel values only, and plain texts feed no calculation.
INSTANTIATE_TEST_SUITE_P(Cases, DependentRedrawTest,
                         ::testing::Values(RedrawCase {"base factor", MyTagBaseFactor, true, true},
                                           RedrawCase {"ground speed shown", MyTagGroundSpeedKn, true, true},
                                           RedrawCase {"ground speed not shown", MyTagGroundSpeedKmh, false, false},
                                           RedrawCase {"fuel flow", MyTagFuelFlow, true, false},
                                           RedrawCase {"taxi", MyTagTaxyConsumption, true, false},
                                           RedrawCase {"club reserve time", MyTagFuelClubReserveTime, true, false},
                                           RedrawCase {"departure", MyTagDepartureName, false, false},
                                           RedrawCase {"comment", tagAt(MyTagCheckpointComment, 0), false, false}));

// The stored text differs from the typed one, as 123.45 becomes 123.450, so the edited field must
// be redrawn too or it would go on showing what was typed.
TEST_F(LogPageTest, FrequencyFieldIsRedrawnAtOnceWithTheStoredText)
{
    makeMeridianRoute({5, 5});
    const QString tag = tagAt(MyTagZoneFreq, 1);
    item.setValue(view, localized("123#45"), tag);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(view.redraws, (std::vector<Redraw> {{false, tag}}));
    EXPECT_EQ(std::dynamic_pointer_cast<MyChangePageValueJob>(jobs.front())->newValue(), localized("123#450"));
    EXPECT_EQ(std::dynamic_pointer_cast<MyChangePageValueJob>(jobs.front())->routePageIndex(), 0);
}

// Spaces around a number are dropped, but a text that merely contains a number stays as it is.
// "nan" needs its own check because QString's number conversion accepts it.
TEST(FrequencyFormat, ShowsThreeDecimalsOfANumberAndKeepsOtherTexts)
{
    EXPECT_EQ(MyLogPageOutlineItem::formatFrequency(localized("118#5")), localized("118#500"));
    EXPECT_EQ(MyLogPageOutlineItem::formatFrequency(QStringLiteral(" 120 ")), localized("120#000"));
    EXPECT_EQ(MyLogPageOutlineItem::formatFrequency(QStringLiteral("ATIS 118")), QStringLiteral("ATIS 118"));
    EXPECT_EQ(MyLogPageOutlineItem::formatFrequency(QStringLiteral("nan")), QStringLiteral("nan"));
}

TEST_F(LogPageTest, DocumentWithoutAKnownModelUsesTheFallbackModel)
{
    makeMeridianRoute(std::vector<double>(20, 5.0));
    item.setRoutePageIndex(1);
    document.flightData()->dictionary().insert(MyTagLogLayoutId, QStringLiteral("llid.unknown"));
    EXPECT_EQ(item.formLayout(), appDelegate.fallbackFormLayout());
    EXPECT_EQ(value(MyTagCheckpointName, 0), QStringLiteral("P14"));
    useCapacity(31);
    EXPECT_EQ(item.formLayout()->wayPointCapacity(), 31);
    EXPECT_EQ(value(MyTagCheckpointName, 0), none);
}

} // namespace
