// The kit's filter: its three types, the kept selection and the diagnostic of each build.
#include "AtlasTestSupport.h"
#include "MyAngleText.h"
#include "MyAtlasFilter.h"
#include "MyLog.h"

#include <gtest/gtest.h>

using atlastest::codes;

namespace {

// The code fills all three text fields of a record and the longitude is fixed at 0. With the home
// point at longitude 0 too, the distance to an airport depends on its latitude alone, which keeps
// the expected selections easy to work out.
std::unique_ptr<MyAirportDatabase> databaseAtLatitudes(const std::vector<std::pair<const char*, double>>& airports)
{
    MyAirportRecordArray records;
    for (const auto& [code, latitude] : airports)
        records.push_back(std::make_shared<MyAirportRecord>(QString::fromLatin1(code), QString::fromLatin1(code),
                                                            QString::fromLatin1(code), QStringLiteral("P"), 0,
                                                            latitude, 0.0));
    return atlastest::databaseWithRecords(std::move(records));
}

} // namespace

TEST(MyAtlasFilter, selectsByItsThreeTypesAndEveryChartForAnyOther)
{
    // 0.01 radian of latitude is 63.7 km, 34.4 NM; 0.03 radian 103 NM.
    const auto database = databaseAtLatitudes({{"LFAA", 0.0}, {"LFBB", 0.01}, {"LFCC", 0.03}});
    auto structure = std::make_shared<MyAtlasStructure>();
    // The structure gets a plain pointer while the test keeps ownership, so the database is
    // declared before the structure and the filter and is destroyed after both.
    structure->setAirportDatabase(database.get());

    MyAtlasFilter filter;
    EXPECT_EQ(filter.type(), MyAtlasFilter::TypeAllCharts);
    EXPECT_EQ(filter.radius(), 0);
    EXPECT_EQ(filter.homeLatitude(), MyRadiansFromString(QStringLiteral("45 13 05 N"), false));
    EXPECT_EQ(filter.homeLongitude(), MyRadiansFromString(QStringLiteral("005 50 55 E"), false));
    EXPECT_TRUE(filter.itemArray().isEmpty()); // no structure

    filter.setAtlasStructure(structure);
    // Home moves to 0/0, the position of LFAA, so the latitudes above are also the distances from
    // home.
    filter.setHomeLatitude(0);
    filter.setHomeLongitude(0);
    // A radius of 60 takes in LFBB at 34.4 NM but not LFCC at 103 NM, while 120 takes in both. The
    // regulatory row returns the same four items whatever the airports are.
    const struct {
        int32_t type;
        double radius;
        QStringList expected;
        const char* diagnostic;
    } cases[] = {
        {MyAtlasFilter::TypeAllCharts, 0, {"LFAA", "LFBB", "LFCC"}, nullptr},
        {MyAtlasFilter::TypeAroundHome, 60, {"LFAA", "LFBB"}, nullptr},
        {MyAtlasFilter::TypeAroundHome, 120, {"LFAA", "LFBB", "LFCC"}, nullptr},
        {MyAtlasFilter::TypeRegulatory, 120, {"CTL", "MAN", "GEN", "SIV"}, nullptr},
        {3, 120, {"LFAA", "LFBB", "LFCC"}, "ignored unexpected type 3"}, // the window's regulatory value
        {-1, 120, {"LFAA", "LFBB", "LFCC"}, "ignored unexpected type -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.radius);
        filter.setType(c.type);
        filter.setRadius(c.radius);
        // The capture starts after the setters, so it holds only what this case's build logs. A
        // build logs one line under this name, and an unexpected type adds a second.
        MyLogCapture capture;
        EXPECT_EQ(codes(filter.itemArray()), c.expected);
        EXPECT_EQ(capture.count(QStringLiteral("-[MyAtlasFilter buildItemArray]")), c.diagnostic ? 2 : 1);
        if (c.diagnostic) {
            EXPECT_TRUE(capture.contains(QString::fromLatin1(c.diagnostic)));
        }
    }
}

TEST(MyAtlasFilter, keepsItsSelectionUntilASettingChanges)
{
    const auto database = databaseAtLatitudes({{"LFAA", 0.0}, {"LFBB", 0.01}});
    auto structure = std::make_shared<MyAtlasStructure>();
    structure->setAirportDatabase(database.get());
    MyAtlasFilter filter;
    filter.setAtlasStructure(structure);
    filter.setType(MyAtlasFilter::TypeAroundHome);
    filter.setHomeLatitude(0);
    filter.setHomeLongitude(0);
    filter.setRadius(60);

    MyLogCapture capture;
    // The address is kept as well as the content: the same address later shows the same list
    // object, and the log count shows it was not built again.
    const QList<MyAtlasStructureItemPtr>* first = &filter.itemArray();
    EXPECT_EQ(codes(*first), QStringList({"LFAA", "LFBB"}));
    // The same values keep the same list, built once.
    filter.setRadius(60);
    filter.setType(MyAtlasFilter::TypeAroundHome);
    filter.setHomeLatitude(0);
    filter.setAtlasStructure(structure);
    EXPECT_EQ(&filter.itemArray(), first);
    EXPECT_EQ(capture.count(QStringLiteral("-[MyAtlasFilter buildItemArray]")), 1);

    // Every setter that changes a value drops it; the exclude flag is kept but selects nothing differently.
    filter.setRadius(20);
    // LFBB is 34.4 NM from home and falls outside 20 NM. With home moved to latitude 0.01, LFBB is
    // at distance 0 and LFAA is the one left out.
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFAA"}));
    filter.setHomeLatitude(0.01);
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFBB"}));
    // 0.001 radian of longitude near the equator is about 3.4 NM, so LFBB stays inside the radius
    // and only the rebuild is new.
    filter.setHomeLongitude(0.001);
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFBB"}));
    filter.setExcludeRegulatoryItems(true);
    EXPECT_TRUE(filter.shouldExcludeRegulatoryItems());
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFBB"}));
    // One build from the first half plus one for each of the four changes: radius, latitude,
    // longitude and exclude flag.
    EXPECT_EQ(capture.count(QStringLiteral("-[MyAtlasFilter buildItemArray]")), 5);
    filter.setAtlasStructure(nullptr);
    EXPECT_TRUE(filter.itemArray().isEmpty());
}
