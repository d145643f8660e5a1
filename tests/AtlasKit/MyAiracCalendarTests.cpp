/*
 * Checks a calendar that ties three views of a 28-day AIRAC cycle together: a row index, a
 * four-digit name and an effective date. Fixed rows and a walk over the whole table test the
 * lookups, then the later tests change what the calendar reads: its clock, the process's time zone
 * and the VentrelCurrentAiracCycle variable. The last two are shared by the whole process, so a
 * scoped guard holds each change and must be alive before the call that depends on it. A lookup
 * that fails gives -1 or an empty name, but asking for the date of a bad index throws.
 */
#include "AtlasTestSupport.h"
#include "MyAiracCalendar.h"
#include "MyLog.h"
#include "MyPrecondition.h"

#include <gtest/gtest.h>
#include <ctime>

using atlastest::utc;

namespace {

struct NamedCycle {
    const char* name;
    int index;
    QDateTime effectiveDate;
};

// Index 0 is 2009-12-17 and each step adds 28 days, so index 12 is 336 days later, 2010-11-18. The
// rows stand on both sides of two year changes, where the ordinal falls from 13 back to 01 while
// the index runs on.
TEST(MyAiracCalendar, NamesIndexesAndEffectiveDatesOfTheFirstCycles)
{
    const MyAiracCalendar calendar;
    const NamedCycle cycles[] = {
        {"1001", 0, utc(2009, 12, 17)}, {"1013", 12, utc(2010, 11, 18)}, {"1101", 13, utc(2010, 12, 16)},
        {"1313", 51, utc(2013, 11, 14)}, {"1401", 52, utc(2013, 12, 12)},
    };
    for (const NamedCycle& cycle : cycles) {
        SCOPED_TRACE(cycle.name);
        EXPECT_EQ(calendar.indexFromCycle(QString::fromLatin1(cycle.name)), cycle.index);
        EXPECT_EQ(calendar.cycleFromIndex(cycle.index), QString::fromLatin1(cycle.name));
        EXPECT_EQ(calendar.effectiveDateFromCycleIndex(cycle.index), cycle.effectiveDate);
    }
}

// A year accepts only the ordinals it has: 1314 is refused because 2013 ends at 1313, and 2015
// because 2020 ends at 2014.
TEST(MyAiracCalendar, RefusesTextsThatNameNoCycle)
{
    const MyAiracCalendar calendar;
    // Before the table, ordinals out of range, a 2013 ordinal that year never had, letters, signs, lengths,
    // and a name past the end of the table.
    for (const char* text : {"0913", "0912", "1000", "1014", "1314", "2015", "13a5", "+305", " 305", "1305 ",
                             "13051", "130", "", "0003"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(calendar.indexFromCycle(QString::fromLatin1(text)), -1);
    }
    EXPECT_EQ(calendar.indexFromCycle(QString()), -1);
}

TEST(MyAiracCalendar, IndexesOutsideTheTableHaveNoNameAndNoDate)
{
    const MyAiracCalendar calendar;
    const int count = int(calendar.effectiveDateArray().size());
    EXPECT_TRUE(calendar.cycleFromIndex(-1).isEmpty());
    EXPECT_TRUE(calendar.cycleFromIndex(count).isEmpty());
    EXPECT_FALSE(calendar.cycleFromIndex(count - 1).isEmpty());
    // A bad index gives an empty name above but throws here, so a caller must rule out -1 before
    // asking for a date.
    EXPECT_THROW(calendar.effectiveDateFromCycleIndex(-1), MyPreconditionError);
    EXPECT_THROW(calendar.effectiveDateFromCycleIndex(count), MyPreconditionError);
}

TEST(MyAiracCalendar, TableFollowsThe28DayRuleThroughTheEndOf2099)
{
    const MyAiracCalendar calendar;
    const QList<QDateTime>& dates = calendar.effectiveDateArray();
    // The checks below read dates.last() and size() - 2, which need two rows at least.
    ASSERT_GE(dates.size(), 2);
    for (qsizetype i = 1; i < dates.size(); ++i)
        ASSERT_EQ(dates[i - 1].secsTo(dates[i]), 28 * 86400) << i;
    // 2009-12-17 + 28 x 1175 days: the first effective date of 2100, which closes the last cycle of 2099.
    EXPECT_EQ(dates.last(), utc(2100, 1, 14));
    // The last row only closes the cycle before it: 2100-01-14 itself gives -1, so size() - 2 is
    // the highest index a date can reach, even though the last row still has a name.
    EXPECT_EQ(calendar.cycleIndexFromDate(utc(2099, 12, 31, 23, 59, 59)), dates.size() - 2);
    EXPECT_EQ(calendar.cycleIndexFromDate(utc(2100, 1, 13, 23, 59, 59)), dates.size() - 2);
    EXPECT_EQ(calendar.cycleIndexFromDate(utc(2100, 1, 14)), -1);
    EXPECT_EQ(calendar.cycleIndexFromDate(utc(2150, 1, 1)), -1);
}

TEST(MyAiracCalendar, EveryNameOfTheTableIsUniqueAndReadsBack)
{
    const MyAiracCalendar calendar;
    const int count = int(calendar.effectiveDateArray().size());
    for (int i = 0; i < count; ++i) {
        const QString name = calendar.cycleFromIndex(i);
        ASSERT_EQ(name.size(), 4) << i;
        // Reading back also proves uniqueness: if two rows shared a name, the lookup could return
        // only one of their indexes and the other row would fail.
        ASSERT_EQ(calendar.indexFromCycle(name), i) << qPrintable(name);
    }
}

// The official AIRAC effective dates of three years (2020 has 14 cycles). A cycle of the calendar is named
// after the official cycle that follows it, so the cycle named N ends exactly when official cycle N begins.
struct OfficialCycle {
    const char* identifier;
    QDate effectiveDate;
};

const OfficialCycle kOfficialCycles[] = {
    {"2001", {2020, 1, 2}},   {"2002", {2020, 1, 30}},  {"2003", {2020, 2, 27}},  {"2004", {2020, 3, 26}},
    {"2005", {2020, 4, 23}},  {"2006", {2020, 5, 21}},  {"2007", {2020, 6, 18}},  {"2008", {2020, 7, 16}},
    {"2009", {2020, 8, 13}},  {"2010", {2020, 9, 10}},  {"2011", {2020, 10, 8}},  {"2012", {2020, 11, 5}},
    {"2013", {2020, 12, 3}},  {"2014", {2020, 12, 31}}, {"2501", {2025, 1, 23}},  {"2502", {2025, 2, 20}},
    {"2503", {2025, 3, 20}},  {"2504", {2025, 4, 17}},  {"2505", {2025, 5, 15}},  {"2506", {2025, 6, 12}},
    {"2507", {2025, 7, 10}},  {"2508", {2025, 8, 7}},   {"2509", {2025, 9, 4}},   {"2510", {2025, 10, 2}},
    {"2511", {2025, 10, 30}}, {"2512", {2025, 11, 27}}, {"2513", {2025, 12, 25}}, {"2601", {2026, 1, 22}},
    {"2602", {2026, 2, 19}},  {"2603", {2026, 3, 19}},  {"2604", {2026, 4, 16}},  {"2605", {2026, 5, 14}},
    {"2606", {2026, 6, 11}},  {"2607", {2026, 7, 9}},   {"2608", {2026, 8, 6}},   {"2609", {2026, 9, 3}},
    {"2610", {2026, 10, 1}},  {"2611", {2026, 10, 29}}, {"2612", {2026, 11, 26}}, {"2613", {2026, 12, 24}},
};

TEST(MyAiracCalendar, CyclesOf2020_2025And2026MatchTheOfficialEffectiveDates)
{
    const MyAiracCalendar calendar;
    for (const OfficialCycle& official : kOfficialCycles) {
        SCOPED_TRACE(official.identifier);
        const int index = calendar.indexFromCycle(QString::fromLatin1(official.identifier));
        // Without this stop, a failed lookup would make index + 1 equal 0 and the checks below
        // would compare against the first row.
        ASSERT_NE(index, -1);
        const QDateTime begins(official.effectiveDate, QTime(0, 0), QTimeZone::utc());
        // For 2001 the official date is 2020-01-02: that instant must open the row after the one
        // named 2001, and one second earlier must still belong to 2001.
        EXPECT_EQ(calendar.effectiveDateFromCycleIndex(index + 1), begins);
        EXPECT_EQ(calendar.cycleIndexFromDate(begins), index + 1);
        EXPECT_EQ(calendar.cycleIndexFromDate(begins.addSecs(-1)), index);
    }
    // The cycle that takes effect on 2020-12-03 is the fourteenth of 2020 by this naming.
    EXPECT_EQ(calendar.cycleFromIndex(calendar.cycleIndexFromDate(utc(2020, 12, 3))), QStringLiteral("2014"));
    // This cycle starts in 2020 but the official cycle that follows it begins 28 days later, on
    // 2021-01-28, so it already carries the first name of 2021.
    EXPECT_EQ(calendar.cycleFromIndex(calendar.cycleIndexFromDate(utc(2020, 12, 31))), QStringLiteral("2101"));
}

// Sets the process's time zone for the guard's life.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : _environment(std::make_unique<atlastest::ScopedEnvironment>("TZ", zone))
    {
        tzset();
    }
    // Members are destroyed after the destructor's body, so the guard is released by hand first;
    // otherwise tzset() would read TZ while it still held the test's zone.
    ~ScopedTimeZone()
    {
        _environment.reset();
        tzset();
    }

private:
    std::unique_ptr<atlastest::ScopedEnvironment> _environment;
};

// At these offsets the local date differs from the UTC date near a boundary. 2009-12-16 23:59:59
// UTC is already 13:59:59 on the 17th in Kiritimati and must still give -1, while midnight UTC on
// the 17th is 13:00 on the 16th in Pago Pago and must give 0.
TEST(MyAiracCalendar, BoundariesAreAtMidnightUtcWhateverTheLocalTimeZone)
{
    const struct {
        const char* name;
        int offsetHours;
    } zones[] = {{"Pacific/Kiritimati", 14}, {"Pacific/Pago_Pago", -11}};
    for (const auto& zone : zones) {
        SCOPED_TRACE(zone.name);
        const ScopedTimeZone timeZone(zone.name);
        // Made inside the zone's scope, so that building the table is tested under that zone as
        // well as reading it.
        const MyAiracCalendar calendar;
        const struct {
            QDateTime instant;
            int index;
        } cases[] = {
            {utc(2009, 12, 17), 0},
            {utc(2009, 12, 16, 23, 59, 59), -1},
            {utc(2013, 11, 14), 51},
            {utc(2013, 12, 11, 23, 59, 59), 51},
            {utc(2013, 12, 12), 52},
        };
        for (const auto& c : cases) {
            // The same instants told in local time.
            const QDateTime local = c.instant.toLocalTime();
            // If the system did not know the zone, local time could equal UTC and the checks below
            // would prove nothing.
            ASSERT_EQ(local.offsetFromUtc(), zone.offsetHours * 3600) << "the zone must be in force";
            EXPECT_EQ(calendar.cycleIndexFromDate(local), c.index) << qPrintable(c.instant.toString(Qt::ISODate));
            EXPECT_EQ(calendar.cycleIndexFromDate(c.instant), c.index);
        }
        EXPECT_EQ(calendar.effectiveDateFromCycleIndex(0).toSecsSinceEpoch(), 1261008000); // date -u -d 2009-12-17
    }
}

TEST(MyAiracCalendar, CurrentCycleFollowsTheClock)
{
    MyAiracCalendar calendar;
    const atlastest::ScopedEnvironment noOverride("VentrelCurrentAiracCycle", nullptr);
    QDateTime now = utc(2013, 6, 1, 12);
    // The clock reads the variable by reference, so assigning to now moves the calendar's time
    // without another setClock().
    calendar.setClock([&now] { return now; });
    // Index 45 starts 45 x 28 = 1260 days after 2009-12-17, on 2013-05-30, and runs until
    // 2013-06-27.
    EXPECT_EQ(calendar.currentCycleIndex(), 45);
    EXPECT_EQ(calendar.currentCycle(), QStringLiteral("1307"));
    now = utc(2013, 6, 27); // the next cycle takes effect; nothing is cached
    EXPECT_EQ(calendar.currentCycle(), QStringLiteral("1308"));
    now = utc(2009, 1, 1);
    EXPECT_EQ(calendar.currentCycleIndex(), -1);
    EXPECT_TRUE(calendar.currentCycle().isEmpty());
}

TEST(MyAiracCalendar, EnvironmentOverridesTheClockOnlyWithAValidName)
{
    MyAiracCalendar calendar;
    calendar.setClock([] { return utc(2025, 6, 1); });
    // The expected index comes from an explicit date rather than from the current cycle, which the
    // variable can override.
    const int byClock = calendar.cycleIndexFromDate(utc(2025, 6, 1));
    {
        const atlastest::ScopedEnvironment override("VentrelCurrentAiracCycle", "1305");
        MyLogCapture capture;
        // 1313 is index 51, so 1305 is eight rows earlier, 43, whatever the clock says.
        EXPECT_EQ(calendar.currentCycleIndex(), 43);
        EXPECT_EQ(calendar.currentCycle(), QStringLiteral("1305"));
        EXPECT_TRUE(capture.contains(
            QStringLiteral("using 1305 as the current cycle because VentrelCurrentAiracCycle is defined")));
    }
    for (const char* invalid : {"ABCD", "0912", ""}) {
        SCOPED_TRACE(invalid);
        const atlastest::ScopedEnvironment override("VentrelCurrentAiracCycle", invalid);
        MyLogCapture capture;
        EXPECT_EQ(calendar.currentCycleIndex(), byClock);
        EXPECT_TRUE(capture.contains(QStringLiteral("ignored invalid value %1 for VentrelCurrentAiracCycle")
                                         .arg(QString::fromLatin1(invalid))));
        EXPECT_TRUE(capture.contains(QStringLiteral("-[MyAiracCalendar currentCycleIndex] ignored invalid value")));
    }
}

} // namespace
