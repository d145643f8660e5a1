// The tables shipped with the program load whole, and hold the aerodromes where they are.
#include "MyAirportDatabase.h"
#include "MyAngleText.h"
#include "MyGeodesy.h"
#include "MyLog.h"
#include "MyNavAidDatabase.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

qsizetype lineCount(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
}

} // namespace

TEST(MyShippedTables, AirportsLoadWithoutRejectedRows)
{
    MyAirportDatabase* database = MyAirportDatabase::sharedAirportDB();
    ASSERT_EQ(database, MyAirportDatabase::sharedAirportDB());
    EXPECT_EQ(database->path(), u":/data/airports.csv");
    QSignalSpy spy(database, &MyAirportDatabase::airportDatabaseLoadDidComplete);
    MyLogCapture capture;
    database->requestLoad();
    ASSERT_TRUE(test::waitUntil([&] { return spy.count() == 1; }));
    EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();

    const auto records = database->recordArray();
    EXPECT_GT(records->size(), 500u);
    EXPECT_EQ(qsizetype(records->size()), lineCount(database->path()));
    // The countries of the new-route sheet's filters, each by its prefix, where it lies (degrees).
    struct Country {
        const char* prefix;
        double south, north, west, east;
        int count;
    };
    Country countries[] = {
        {"LF", 41, 51.2, -5.2, 9.6, 0},  // metropolitan France and Corsica
        {"EB", 49.4, 51.6, 2.4, 6.5, 0}, // Belgium
        {"EL", 49.4, 50.2, 5.7, 6.6, 0}, // Luxembourg
        {"LS", 45.8, 47.9, 5.9, 10.6, 0}, // Switzerland (Liechtenstein has heliports only)
    };
    // France first, then its neighbours in the order above: lists shown in table order begin with France.
    const Country* previous = countries;
    for (const MyAirportRecordPtr& record : *records) {
        const std::string code = record->icaoCode().toStdString();
        EXPECT_FALSE(record->shortName().isEmpty()) << code;
        Country* country = nullptr;
        for (Country& c : countries)
            if (record->icaoCode().startsWith(QLatin1String(c.prefix)))
                country = &c;
        ASSERT_TRUE(country) << code;
        EXPECT_GE(country, previous) << code;
        previous = country;
        ++country->count;
        EXPECT_TRUE(record->latitude() > country->south * MyDegreesToRadians
                    && record->latitude() < country->north * MyDegreesToRadians
                    && record->longitude() > country->west * MyDegreesToRadians
                    && record->longitude() < country->east * MyDegreesToRadians)
            << code;
    }
    for (const Country& c : countries)
        EXPECT_GT(c.count, 0) << c.prefix;
    EXPECT_GT(countries[0].count, 400);

    // Published aerodrome reference points: Grenoble Le Versoud (the default home airport), Paris CDG, Brussels and
    // Geneva.
    struct Published {
        const char* code;
        const char* latitude;
        const char* longitude;
    };
    for (const Published& p : {Published {"LFLG", "N 45 13 05", "E 005 50 55"},
                               Published {"LFPG", "N 49 00 35", "E 002 32 52"},
                               Published {"EBBR", "N 50 54 05", "E 004 29 04"},
                               Published {"LSGG", "N 46 14 17", "E 006 06 31"}}) {
        const MyAirportRecordPtr airport = database->findAirportWithICAOCode(QString::fromLatin1(p.code));
        ASSERT_TRUE(airport) << p.code;
        const double distance =
            MyGeodeticDistance(airport->latitude(), airport->longitude(),
                               MyRadiansFromString(QString::fromLatin1(p.latitude), false),
                               MyRadiansFromString(QString::fromLatin1(p.longitude), false));
        EXPECT_LT(distance, 1000.0) << p.code;
        EXPECT_EQ(airport->status(), u"P") << p.code;
    }
    EXPECT_TRUE(database->findAirportWithICAOCode(QStringLiteral("LFBC"))->isRestrictedStatus()); // an air base
}

// Every row is offered as a destination (new-route sheet, map, picking, home aerodrome), whatever its status: the
// table holds no heliport, and the aerodromes keep their status.
TEST(MyShippedTables, AirportsHoldAerodromesForAeroplanesOnly)
{
    MyAirportDatabase database(QStringLiteral(":/data/airports.csv"));
    QSignalSpy spy(&database, &MyAirportDatabase::airportDatabaseLoadDidComplete);
    database.requestLoad();
    ASSERT_TRUE(test::waitUntil([&] { return spy.count() == 1; }));

    const QRegularExpression heliport(QStringLiteral("h[eé]li(port|pad|station|surface)"),
                                      QRegularExpression::CaseInsensitiveOption);
    QStringList brussels;
    for (const MyAirportRecordPtr& record : *database.recordArray()) {
        EXPECT_FALSE(heliport.match(record->fullName()).hasMatch())
            << record->icaoCode().toStdString() << " " << record->fullName().toStdString();
        if (record->shortName() == u"Brussels")
            brussels << record->icaoCode();
    }
    EXPECT_EQ(brussels.join(u' ').toStdString(), "EBBR");

    // Heliports, some of whose names do not say so: Groot-Bijgaarden, a hospital, the offshore platform, Deinze,
    // Geneva's hospital, Balzers in Liechtenstein, Paris Issy-les-Moulineaux.
    for (const char* code : {"EBOK", "EBUC", "EBOO", "EBDZ", "LSHU", "LSXB", "LFPI"})
        EXPECT_FALSE(database.findAirportWithICAOCode(QString::fromLatin1(code))) << code;

    const struct {
        const char* code;
        const char* status;
    } aerodromes[] = {
        {"EBBR", "P"}, {"EBCI", "P"}, {"EBAW", "P"}, {"EBSH", "P"}, {"EBSU", "R"}, {"ELLX", "P"},
        {"LSZH", "P"}, {"LSGG", "P"}, {"LFPG", "P"}, {"LFLG", "P"}, {"LFBC", "R"},
    };
    for (const auto& a : aerodromes) {
        const MyAirportRecordPtr airport = database.findAirportWithICAOCode(QString::fromLatin1(a.code));
        ASSERT_TRUE(airport) << a.code;
        EXPECT_EQ(airport->status(), QLatin1String(a.status)) << a.code;
    }
}

TEST(MyShippedTables, NavAidsLoadWithoutRejectedRows)
{
    MyNavAidDatabase* database = MyNavAidDatabase::sharedNavAidDatabase();
    EXPECT_EQ(database->path(), u":/data/navaids.csv");
    QSignalSpy spy(database, &MyNavAidDatabase::navAidDatabaseLoadDidComplete);
    MyLogCapture capture;
    database->requestLoad();
    ASSERT_TRUE(test::waitUntil([&] { return spy.count() == 1; }));
    EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();
    const auto records = database->recordArray();
    EXPECT_GT(records->size(), 50u);
    EXPECT_EQ(qsizetype(records->size()), lineCount(database->path()));
}
