// Computed values of a log page. Every expected text is worked out by hand from the legs' lengths and the
// inputs (distances rounded to whole miles first, times in single precision, printf's halves to even).
#include "LogPageFixture.h"

#include "MyLocalizedString.h"
#include "MyDocumentFormat.h"
#include "MyError.h"

#include <QFile>
#include <QTemporaryDir>
#include "MyLog.h"

using namespace logtest;

namespace {

const std::optional<QString> none = std::nullopt;

std::optional<QString> text(const char* value)
{
    return QString::fromUtf8(value);
}

struct LegCase {
    double legNm;
    const QString* speedTag;
    const char* speed; // "#" is the locale's decimal separator
    std::optional<QString> nm, km, mi, time;
};

class LegValueTest : public LogPageTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(LegValueTest, FollowsTheRoundedLegAndTheSpeed)
{
    const LegCase& c = GetParam();
    makeMeridianRoute({c.legNm, 3});
    view.speed = *c.speedTag;
    path->dictionary().insert(*c.speedTag, localized(c.speed));
    EXPECT_EQ(value(MyTagLegDistanceNm, 0), c.nm);
    EXPECT_EQ(value(MyTagLegDistanceKm, 0), c.km);
    EXPECT_EQ(value(MyTagLegDistanceMi, 0), c.mi);
    EXPECT_EQ(value(MyTagLegTime, 0), c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegValueTest,
    ::testing::Values(
        // 10 NM: 18.52 km, 11.51 mi; 600 / 90 = 6.67 min.
        LegCase {10.4, &MyTagGroundSpeedKn, "90", text("10"), text("19"), text("12"), text("7")},
        // 11 NM: 20.37 km, 12.66 mi; 660 / 90 = 7.33.
        LegCase {10.6, &MyTagGroundSpeedKn, "90", text("11"), text("20"), text("13"), text("7")},
        // 300 / 120 = 2.5 exactly, and 900 / 120 = 7.5: halves go to the even minute.
        LegCase {5, &MyTagGroundSpeedKn, "120", text("5"), text("9"), text("6"), text("2")},
        LegCase {15, &MyTagGroundSpeedKn, "120", text("15"), text("28"), text("17"), text("8")},
        // Base factor 0.7 min/NM: 60 / 0.7f = 85.714287f, and 300 / 85.714287f is 3.5f in single precision
        // (3.4999999 in double): the log prints 4.
        LegCase {5, &MyTagBaseFactor, "0#7", text("5"), text("9"), text("6"), text("4")},
        // Base factor 1.5: 40 kn, 600 / 40 = 15.
        LegCase {10.4, &MyTagBaseFactor, "1#5", text("10"), text("19"), text("12"), text("15")},
        // 180 km/h = 97.19 kn: 600 / 97.19 = 6.17.
        LegCase {10.4, &MyTagGroundSpeedKmh, "180", text("10"), text("19"), text("12"), text("6")},
        // 100 mph = 86.90 kn: 600 / 86.90 = 6.90.
        LegCase {10.4, &MyTagGroundSpeedMph, "100", text("10"), text("19"), text("12"), text("7")},
        // A leg under half a mile is 0 and takes 0 minutes.
        LegCase {0.4, &MyTagGroundSpeedKn, "90", text("0"), text("0"), text("0"), text("0")},
        // No speed, a zero speed or an unreadable one: no times, distances still shown.
        LegCase {10.4, &MyTagGroundSpeedKn, "", text("10"), text("19"), text("12"), none},
        LegCase {10.4, &MyTagGroundSpeedKn, "0", text("10"), text("19"), text("12"), none},
        LegCase {10.4, &MyTagBaseFactor, "1#5x", text("10"), text("19"), text("12"), none},
        LegCase {10.4, &MyTagBaseFactor, "inf", text("10"), text("19"), text("12"), none}));

struct CheckpointCase {
    int32_t line;
    std::optional<QString> nm, km, mi, time;
};

class CheckpointValueTest : public LogPageTest, public ::testing::WithParamInterface<CheckpointCase> {};

// Legs of 10.4, 10.4 and 20 NM at 90 kn: the checkpoint rounds the cumulated distance (20.8 gives 21), not the
// sum of the printed legs (10 + 10).
TEST_P(CheckpointValueTest, RoundsTheCumulatedDistance)
{
    const CheckpointCase& c = GetParam();
    makeMeridianRoute({10.4, 10.4, 20});
    view.speed = MyTagGroundSpeedKn;
    path->dictionary().insert(MyTagGroundSpeedKn, QStringLiteral("90"));
    EXPECT_EQ(value(MyTagCheckpointDistanceNm, c.line), c.nm) << "line " << c.line;
    EXPECT_EQ(value(MyTagCheckpointDistanceKm, c.line), c.km) << "line " << c.line;
    EXPECT_EQ(value(MyTagCheckpointDistanceMi, c.line), c.mi) << "line " << c.line;
    EXPECT_EQ(value(MyTagCheckpointTime, c.line), c.time) << "line " << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckpointValueTest,
    ::testing::Values(CheckpointCase {0, text("0"), text("0"), text("0"), text("0")},
                      // 10 NM: 18.52 km, 11.51 mi, 6.67 min.
                      CheckpointCase {1, text("10"), text("19"), text("12"), text("7")},
                      // 21 NM: 38.89 km, 24.17 mi, 14 min.
                      CheckpointCase {2, text("21"), text("39"), text("24"), text("14")},
                      // 41 NM (40.8): 75.93 km, 47.18 mi, 27.33 min.
                      CheckpointCase {3, text("41"), text("76"), text("47"), text("27")},
                      // Lines beyond the route show the route's totals.
                      CheckpointCase {4, text("41"), text("76"), text("47"), text("27")},
                      CheckpointCase {14, text("41"), text("76"), text("47"), text("27")}));

TEST_F(LogPageTest, LegPrintsTenAndTenWhereTheCheckpointPrintsTwentyOne)
{
    makeMeridianRoute({10.4, 10.4});
    view.speed = MyTagGroundSpeedKn;
    path->dictionary().insert(MyTagGroundSpeedKn, QStringLiteral("90"));
    EXPECT_EQ(value(MyTagLegDistanceNm, 0), text("10"));
    EXPECT_EQ(value(MyTagLegDistanceNm, 1), text("10"));
    EXPECT_EQ(value(MyTagLegTime, 0), text("7"));
    EXPECT_EQ(value(MyTagLegTime, 1), text("7"));
    EXPECT_EQ(value(MyTagCheckpointDistanceNm, 2), text("21"));
    EXPECT_EQ(value(MyTagCheckpointTime, 2), text("14"));
}

TEST_F(LogPageTest, LastWayPointAndLinesBeyondTheRouteHaveNoLeg)
{
    makeMeridianRoute({10.4, 20});
    view.speed = MyTagGroundSpeedKn;
    path->dictionary().insert(MyTagGroundSpeedKn, QStringLiteral("90"));
    for (int32_t line : {2, 3, 14, -1}) {
        for (const QString* tag : {&MyTagLegHeading, &MyTagLegDistanceNm, &MyTagLegDistanceKm, &MyTagLegDistanceMi,
                                   &MyTagLegTime})
            EXPECT_EQ(value(*tag, line), none) << "line " << line;
    }
    EXPECT_EQ(value(MyTagLegDistanceNm, 1), text("20"));
}

TEST_F(LogPageTest, LinesOfLaterPagesStartAtTheSharedWayPoint)
{
    // 17 legs of 1, 2, ... 17 NM: with 15 lines a page, line 0 of page 1 is waypoint 14.
    std::vector<double> legs;
    for (int i = 1; i <= 17; ++i)
        legs.push_back(i);
    makeMeridianRoute(legs);
    item.setRoutePageIndex(1);
    EXPECT_EQ(value(MyTagCheckpointName, 0), text("P14"));
    EXPECT_EQ(value(MyTagLegDistanceNm, 0), text("15"));
    // 1 + 2 + ... + 14 = 105.
    EXPECT_EQ(value(MyTagCheckpointDistanceNm, 0), text("105"));
    EXPECT_EQ(value(MyTagCheckpointName, 3), text("P17"));
    EXPECT_EQ(value(MyTagCheckpointName, 4), none);
    // 1 + ... + 17 = 153, the route's total, on every line past the end.
    EXPECT_EQ(value(MyTagCheckpointDistanceNm, 14), text("153"));
    item.setRoutePageIndex(0);
    EXPECT_EQ(value(MyTagCheckpointName, 14), text("P14"));

    // A capacity of 21 moves the boundary to waypoint 20, past this route's end.
    useCapacity(21);
    item.setRoutePageIndex(1);
    EXPECT_EQ(value(MyTagCheckpointName, 0), none);
}

TEST_F(LogPageTest, ReturnLogReadsTheRouteBackwards)
{
    makeMeridianRoute({10.4, 20});
    usePath(MyRoutePath::Backward);
    EXPECT_EQ(value(MyTagCheckpointName, 0), text("P2"));
    EXPECT_EQ(value(MyTagLegDistanceNm, 0), text("20"));
    EXPECT_EQ(value(MyTagLegDistanceNm, 1), text("10"));
    // Southwards at 48.75 N, 2.1 E, where the variation is about -1.05 degrees: 181.
    EXPECT_EQ(value(MyTagLegHeading, 0), text("181"));
    EXPECT_EQ(item.name(), QStringLiteral("P2 \u2794 P0"));
    usePath(MyRoutePath::Forward);
    EXPECT_EQ(item.name(), QStringLiteral("P0 \u2794 P2"));
}

struct HeadingCase {
    double latitudeDegrees, longitudeDegrees, trueTrackDegrees;
    const char* expected;
};

class HeadingTest : public LogPageTest, public ::testing::WithParamInterface<HeadingCase> {};

// A short leg (0.001 radian) from the given place at the given true track.
TEST_P(HeadingTest, PrintsTheMagneticTrackInWholeDegreesWithinOneTurn)
{
    const HeadingCase& c = GetParam();
    const double latitude = c.latitudeDegrees * std::numbers::pi / 180;
    const double longitude = c.longitudeDegrees * std::numbers::pi / 180;
    const double track = c.trueTrackDegrees * std::numbers::pi / 180;
    route = std::make_shared<MyRoute>();
    route->addToFlightData(*document.flightData());
    std::make_shared<MyWayPoint>(QStringLiteral("A"), latitude, longitude)->addToRoute(*route);
    std::make_shared<MyWayPoint>(QStringLiteral("B"), latitude + 0.001 * std::cos(track),
                                 longitude + 0.001 * std::sin(track) / std::cos(latitude))
        ->addToRoute(*route);
    usePath(MyRoutePath::Forward);
    EXPECT_EQ(value(MyTagLegHeading, 0), text(c.expected))
        << c.trueTrackDegrees << " at " << c.latitudeDegrees << ", " << c.longitudeDegrees;
}

// Variation about -1.05 degrees at 48.75 N, 2.1 E and about +0.04 degrees at 46 N, 5 E.
INSTANTIATE_TEST_SUITE_P(Cases, HeadingTest,
                         ::testing::Values(HeadingCase {48.75, 2.1, 0, "001"}, HeadingCase {48.75, 2.1, 5, "006"},
                                           HeadingCase {48.75, 2.1, 90, "091"},
                                           HeadingCase {48.75, 2.1, 180, "181"},
                                           HeadingCase {48.75, 2.1, 358, "359"},
                                           // 359.6 rounds up to 360, which still prints 360.
                                           HeadingCase {48.75, 2.1, 358.55, "360"},
                                           // 360.35 is 0.35 past north: never "360" nor "361".
                                           HeadingCase {48.75, 2.1, 359.3, "000"},
                                           // -0.04 is 359.96: never "-00".
                                           HeadingCase {46, 5, 0, "360"}));

TEST_F(LogPageTest, HeadingCasesReallyLeaveTheTurn)
{
    // The two last heading cases only test something if the route path's magnetic track leaves [0, 2π) there.
    route = std::make_shared<MyRoute>();
    const double latitude = 46 * std::numbers::pi / 180, longitude = 5 * std::numbers::pi / 180;
    std::make_shared<MyWayPoint>(QStringLiteral("A"), latitude, longitude)->addToRoute(*route);
    std::make_shared<MyWayPoint>(QStringLiteral("B"), latitude + 0.001, longitude)->addToRoute(*route);
    EXPECT_LT(MyRoutePath(route, MyRoutePath::Forward).magneticTrackAtWayPointIndex(0), 0);

    route = std::make_shared<MyRoute>();
    const double track = 359.3 * std::numbers::pi / 180;
    std::make_shared<MyWayPoint>(QStringLiteral("A"), parisLatitude, parisLongitude)->addToRoute(*route);
    std::make_shared<MyWayPoint>(QStringLiteral("B"), parisLatitude + 0.001 * std::cos(track),
                                 parisLongitude + 0.001 * std::sin(track) / std::cos(parisLatitude))
        ->addToRoute(*route);
    EXPECT_GT(MyRoutePath(route, MyRoutePath::Forward).magneticTrackAtWayPointIndex(0), 2 * std::numbers::pi);
}

struct FuelCase {
    const char* name;
    const QString* flowTag;
    const char* flow;
    const QString* taxyTag;
    const char* taxy;
    const char* clubTime;
    std::vector<std::pair<const QString*, std::optional<QString>>> expected;
};

class FuelValueTest : public LogPageTest, public ::testing::WithParamInterface<FuelCase> {};

// 100 NM at 100 kn: one hour of flight.
TEST_P(FuelValueTest, PlansTheFuel)
{
    const FuelCase& c = GetParam();
    makeMeridianRoute({40, 60});
    view.speed = MyTagGroundSpeedKn;
    view.fuelFlow = *c.flowTag;
    view.fuelTaxyConsumption = *c.taxyTag;
    path->dictionary().insert(MyTagGroundSpeedKn, QStringLiteral("100"));
    path->dictionary().insert(*c.flowTag, localized(c.flow));
    path->dictionary().insert(*c.taxyTag, localized(c.taxy));
    path->dictionary().insert(MyTagFuelClubReserveTime, localized(c.clubTime));
    for (const auto& [tag, expected] : c.expected)
        EXPECT_EQ(value(*tag), expected) << c.name << ": " << MyUtf8(*tag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FuelValueTest,
    ::testing::Values(
        // 30 L/h: route 30, reserve 3, final reserve 10, minimum 43; no taxi: the total is empty.
        // In gallons: 7.93, 0.79, 2.64, 11.36.
        FuelCase {"flow 30",
                  &MyTagFuelFlow,
                  "30",
                  &MyTagTaxyConsumption,
                  "",
                  "",
                  {{&MyTagFuelRouteConsumption, text("30")},
                   {&MyTagFuelRouteReserve, text("3")},
                   {&MyTagFuelFinalReserve, text("10")},
                   {&MyTagFuelMinimum, text("43")},
                   {&MyTagFuelTotal, text("")},
                   {&MyTagFuelRouteConsumptionGal, text("8")},
                   {&MyTagFuelRouteReserveGal, text("1")},
                   {&MyTagFuelFinalReserveGal, text("3")},
                   {&MyTagFuelMinimumGal, text("11")},
                   {&MyTagFuelTotalGal, text("")},
                   {&MyTagFuelClubReserve, none},
                   {&MyTagFuelClubMinimum, none},
                   {&MyTagFuelClubTotal, none},
                   {&MyTagFuelClubReserveGal, none}}},
        // Taxi 2 L: total 45 (11.89 gal).
        FuelCase {"taxi 2",
                  &MyTagFuelFlow,
                  "30",
                  &MyTagTaxyConsumption,
                  "2",
                  "",
                  {{&MyTagFuelMinimum, text("43")}, {&MyTagFuelTotal, text("45")}, {&MyTagFuelTotalGal, text("12")}}},
        // Club reserve of 45 min at 30 L/h: 22.5 L prints 22 (half to even), 5.94 gal.
        FuelCase {"club 45",
                  &MyTagFuelFlow,
                  "30",
                  &MyTagTaxyConsumption,
                  "",
                  "45",
                  {{&MyTagFuelClubReserve, text("22")},
                   {&MyTagFuelClubReserveGal, text("6")},
                   {&MyTagFuelMinimum, text("43")}}},
        // Club reserve of 40 min: 20 L; club minimum 33 + 20 = 53 (14.0 gal); without taxi the club total is empty.
        FuelCase {"club 40",
                  &MyTagFuelFlow,
                  "30",
                  &MyTagTaxyConsumption,
                  "",
                  "40",
                  {{&MyTagFuelClubReserve, text("20")},
                   {&MyTagFuelClubMinimum, text("53")},
                   {&MyTagFuelClubMinimumGal, text("14")},
                   {&MyTagFuelClubTotal, text("")},
                   {&MyTagFuelClubTotalGal, text("")}}},
        // With a taxi of 2 L: club total 55 (14.53 gal).
        FuelCase {"club 40, taxi 2",
                  &MyTagFuelFlow,
                  "30",
                  &MyTagTaxyConsumption,
                  "2",
                  "40",
                  {{&MyTagFuelClubTotal, text("55")}, {&MyTagFuelClubTotalGal, text("15")}}},
        // Decimal inputs: 24.2 L/h, club time 30 min: route 24.2, reserve 2.42, final 8.07, minimum 34.69;
        // club reserve 12.1, club minimum 38.72.
        FuelCase {"flow 24.2",
                  &MyTagFuelFlow,
                  "24#2",
                  &MyTagTaxyConsumption,
                  "",
                  "30",
                  {{&MyTagFuelRouteConsumption, text("24")},
                   {&MyTagFuelRouteReserve, text("2")},
                   {&MyTagFuelFinalReserve, text("8")},
                   {&MyTagFuelMinimum, text("35")},
                   {&MyTagFuelClubReserve, text("12")},
                   {&MyTagFuelClubMinimum, text("39")}}},
        // Flow in gallons: 8 gal/h = 30.28 L/h: route 30.28, reserve 3.03, final 10.09, minimum 43.4;
        // taxi 1 gal = 3.785 L: total 47.19.
        FuelCase {"gallons",
                  &MyTagFuelFlowGal,
                  "8",
                  &MyTagTaxyConsumptionGal,
                  "1",
                  "",
                  {{&MyTagFuelRouteConsumption, text("30")},
                   {&MyTagFuelRouteReserve, text("3")},
                   {&MyTagFuelFinalReserve, text("10")},
                   {&MyTagFuelMinimum, text("43")},
                   {&MyTagFuelTotal, text("47")}}},
        // No flow, a zero flow or an unreadable one: no fuel plan at all.
        FuelCase {"no flow",
                  &MyTagFuelFlow,
                  "",
                  &MyTagTaxyConsumption,
                  "2",
                  "45",
                  {{&MyTagFuelRouteConsumption, none}, {&MyTagFuelTotal, none}, {&MyTagFuelClubTotal, none}}},
        FuelCase {"zero flow", &MyTagFuelFlow, "0", &MyTagTaxyConsumption, "2", "45",
                  {{&MyTagFuelMinimum, none}, {&MyTagFuelClubMinimum, none}}},
        FuelCase {"flow 30 l", &MyTagFuelFlow, "30 l", &MyTagTaxyConsumption, "2", "45",
                  {{&MyTagFuelMinimum, none}}},
        // An unreadable taxi consumption counts as none.
        FuelCase {"taxi 2 l", &MyTagFuelFlow, "30", &MyTagTaxyConsumption, "2 l", "",
                  {{&MyTagFuelTotal, text("")}}}));

TEST_F(LogPageTest, NoSpeedMeansNoFuelPlan)
{
    makeMeridianRoute({100});
    view.speed = MyTagGroundSpeedKn;
    path->dictionary().insert(MyTagFuelFlow, QStringLiteral("30"));
    EXPECT_EQ(value(MyTagFuelRouteConsumption), none);
    path->dictionary().insert(MyTagGroundSpeedKn, QStringLiteral("0"));
    EXPECT_EQ(value(MyTagFuelMinimum), none);
    path->dictionary().insert(MyTagGroundSpeedKn, QStringLiteral("100"));
    EXPECT_EQ(value(MyTagFuelMinimum), text("43"));
}

TEST_F(LogPageTest, InputsOfAnUnexpectedKindAreLoggedAndGiveNoValue)
{
    // A form whose speed input is a destination altitude, and whose flow input a reserve time.
    makeMeridianRoute({10.4});
    view.speed = MyTagDestinationAltitude;
    view.fuelFlow = MyTagFuelClubReserveTime;
    path->dictionary().insert(MyTagDestinationAltitude, QStringLiteral("1500"));
    path->dictionary().insert(MyTagFuelClubReserveTime, QStringLiteral("45"));
    MyLogCapture capture;
    EXPECT_EQ(value(MyTagLegTime, 0), none);
    EXPECT_TRUE(capture.contains(QStringLiteral("-[MyLogPageOutlineItem formView:computeSpeedValue:] unexpected "
                                                "speed tag com.vks.ventrel.tag.destination.altitude")));
    view.speed = MyTagBaseFactor;
    path->dictionary().insert(MyTagBaseFactor, QStringLiteral("1"));
    EXPECT_EQ(value(MyTagFuelMinimum), none);
    EXPECT_TRUE(capture.contains(QStringLiteral("-[MyLogPageOutlineItem formView:computeFuelFlow:] unexpected "
                                                "fuel flow tag com.vks.ventrel.tag.fuel.club.reserve.time")));
}

TEST_F(LogPageTest, UnknownTagsAreLoggedAndNeitherShownNorEditable)
{
    makeMeridianRoute({10.4});
    MyLogCapture capture;
    const QString bogus = QStringLiteral("com.vks.ventrel.tag.bogus[3]");
    EXPECT_EQ(value(bogus), none);
    EXPECT_FALSE(item.isEditableForTag(bogus));
    EXPECT_TRUE(capture.contains(
        QStringLiteral("-[MyLogPageOutlineItem formView:valueForTag:] unexpected tag com.vks.ventrel.tag.bogus[3]")));
    EXPECT_TRUE(capture.contains(
        QStringLiteral("-[MyLogPageOutlineItem isEditableForTag:] unexpected tag com.vks.ventrel.tag.bogus[3]")));
    capture.clear();
    item.setValue(view, QStringLiteral("x"), bogus);
    EXPECT_TRUE(jobs.empty());
}

TEST_F(LogPageTest, UntitledDocumentPrintsTheDateFormatWithoutDate)
{
    makeMeridianRoute({10.4});
    EXPECT_EQ(value(MyTagDate), MyFormatWithObjects(MyLocalizedString(QStringLiteral("form-label-date")), {QString()}));
    EXPECT_FALSE(item.isEditableForTag(MyTagDate));
}

} // namespace

namespace {

TEST_F(LogPageTest, DatePrintsTheModificationTimeOfTheDocumentsFile)
{
    makeMeridianRoute({10.4});
    std::optional<MyError> error;
    const QByteArray data = document.dataOfType(MyDocumentFormat::VentrelDocumentType, error);
    ASSERT_FALSE(data.isEmpty());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Trip.vrd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2009, 7, 14), QTime(12, 34, 56)), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(document.readFromPath(path, MyDocumentFormat::VentrelDocumentType, error));
    route = document.flightData()->routeArray().front();
    usePath(MyRoutePath::Forward);

    const std::optional<QString> date = value(MyTagDate);
    ASSERT_TRUE(date);
    EXPECT_NE(*date, MyFormatWithObjects(MyLocalizedString(QStringLiteral("form-label-date")), {QString()}));
    EXPECT_TRUE(date->contains(QStringLiteral("14"))) << MyUtf8(*date);
    EXPECT_TRUE(date->contains(QStringLiteral("12:34"))) << MyUtf8(*date);
}

} // namespace
