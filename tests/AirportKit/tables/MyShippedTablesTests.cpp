// The tables shipped with the program load whole, and hold the aerodromes where they are.
#include "MyAirportDatabase.h"
#include "MyAngleText.h"
#include "MyGeodesy.h"
#include "MyLog.h"
#include "MyNavAidDatabase.h"
#include "TestSupport.h"

#include <QFile>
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
    EXPECT_GT(records->size(), 400u);
    EXPECT_EQ(qsizetype(records->size()), lineCount(database->path()));
    for (const MyAirportRecordPtr& record : *records) {
        EXPECT_TRUE(record->icaoCode().startsWith(u"LF")) << record->icaoCode().toStdString();
        EXPECT_FALSE(record->shortName().isEmpty()) << record->icaoCode().toStdString();
        // Metropolitan France and Corsica.
        EXPECT_TRUE(record->latitude() > 41 * MyDegreesToRadians && record->latitude() < 51.2 * MyDegreesToRadians
                    && record->longitude() > -5.2 * MyDegreesToRadians
                    && record->longitude() < 9.6 * MyDegreesToRadians)
            << record->icaoCode().toStdString();
    }

    // Published aerodrome reference points: Grenoble Le Versoud (the default home airport) and Paris CDG.
    struct Published {
        const char* code;
        const char* latitude;
        const char* longitude;
    };
    for (const Published& p : {Published {"LFLG", "N 45 13 05", "E 005 50 55"},
                               Published {"LFPG", "N 49 00 35", "E 002 32 52"}}) {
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
