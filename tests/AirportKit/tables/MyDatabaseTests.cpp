/*
 * Checks how the airport and navaid databases load CSV tables in the background and hand the
 * records to the main thread. The loading tests name a table in a temporary folder, start
 * capturing the log, call requestLoad(), and wait for the completion signal or the log before they
 * look at recordArray(). Others destroy a database with a load on its way, or swap arrays through
 * loadOperationDidComplete() while threads look records up. The last ones check the records'
 * identity and the arguments that constructors refuse.
 */
#include "MyAirportDatabase.h"
#include "MyAirportLoadOperation.h"
#include "MyLog.h"
#include "MyNavAidDatabase.h"
#include "MyNavAidLoadOperation.h"
#include "MyPrecondition.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <gtest/gtest.h>
#include <new>
#include <thread>
#include <type_traits>

namespace {

// A failed write marks the test as failed but still returns the path, so the test runs on. The
// file is closed on return, so a load started afterwards finds the contents written out.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// Five rows, of which four load: the third has the status Q, which is refused, and the fourth
// repeats the code LFLG, which stays in the array all the same.
const QByteArray airportTable = "LFLG,Grenoble [Le Versoud] Aérodrome,P,722,N 45 13 05,E 005 50 55\n"
                                "LFPG,Paris [Charles de Gaulle],P,392,N 49 00 35,E 002 32 52\n"
                                "LFXX,Bad row,Q,0,N 45 00 00,E 005 00 00\n"
                                "LFLG,Second [Grenoble],R,0,N 10 00 00,E 010 00 00\n"
                                "EBBR,Brussels,P,184,N 50 54 05,E 004 29 04\n";

MyAirportRecordPtr makeAirport(const QString& code, const QString& name)
{
    return std::make_shared<const MyAirportRecord>(code, name, name, QStringLiteral("P"), 0, 0.1, 0.2);
}

} // namespace

TEST(MyAirportDatabase, LoadNotifiesOnTheMainThreadAndFindsByCode)
{
    QTemporaryDir dir;
    MyAirportDatabase database(writeFile(dir, QStringLiteral("airports.csv"), airportTable));
    EXPECT_TRUE(database.recordArray()->empty());
    EXPECT_FALSE(database.findAirportWithICAOCode(QStringLiteral("LFLG")));

    bool onMainThread = false;
    int notifications = 0;
    // Connected without a context object, the lambda runs in the thread that emits the signal, so
    // it sees where the notification really comes from.
    QObject::connect(&database, &MyAirportDatabase::airportDatabaseLoadDidComplete, [&] {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        ++notifications;
    });
    MyLogCapture capture;
    database.requestLoad();
    // The load reports back through the event loop, never from inside requestLoad.
    EXPECT_EQ(notifications, 0);
    ASSERT_TRUE(test::waitUntil([&] { return notifications == 1; }));
    EXPECT_TRUE(onMainThread);

    const auto records = database.recordArray();
    ASSERT_EQ(records->size(), 4u);
    EXPECT_EQ((*records)[0]->icaoCode(), u"LFLG");
    // The refused row leaves no gap: EBBR, fifth in the table, is at 3.
    EXPECT_EQ((*records)[3]->icaoCode(), u"EBBR");
    EXPECT_EQ(capture.count(QStringLiteral(
                  "-[MyAirportLoadOperation makeAirportRecordFromRow:] found invalid status Q")),
              1);
    // Rows are counted from 1 in this message, so index 3 is the LFXX row.
    EXPECT_EQ(capture.count(QStringLiteral("-[MyAirportLoadOperation main] rejected row at index 3")), 1);

    // Duplicate codes: the first in table order answers. The comparison is exact.
    const MyAirportRecordPtr grenoble = database.findAirportWithICAOCode(QStringLiteral("LFLG"));
    ASSERT_TRUE(grenoble);
    EXPECT_EQ(grenoble, (*records)[0]);
    EXPECT_EQ(grenoble->shortName(), u"Le Versoud");
    EXPECT_EQ(database.findAirportWithICAOCode(QStringLiteral("EBBR")), (*records)[3]);
    EXPECT_FALSE(database.findAirportWithICAOCode(QStringLiteral("lflg")));
    EXPECT_FALSE(database.findAirportWithICAOCode(QStringLiteral("LFXX")));
    EXPECT_FALSE(database.findAirportWithICAOCode(QString()));
}

TEST(MyAirportDatabase, UnreadableTableLeavesTheDatabaseEmptyWithoutNotification)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.csv"));
    MyAirportDatabase airports(path);
    MyNavAidDatabase navAids(path);
    QSignalSpy airportSpy(&airports, &MyAirportDatabase::airportDatabaseLoadDidComplete);
    QSignalSpy navAidSpy(&navAids, &MyNavAidDatabase::navAidDatabaseLoadDidComplete);
    MyLogCapture capture;
    airports.requestLoad();
    navAids.requestLoad();
    ASSERT_TRUE(test::waitUntil([&] { return capture.messages().size() == 2; }));
    // The messages are logged before the operations end. Waiting for the pool and then delivering
    // posted events gives an unwanted notification the chance to arrive before the counts are
    // checked for zero.
    MyAirportDatabase::operationQueue()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(capture.count(QStringLiteral("-[MyAirportLoadOperation main] failed to get contents of ") + path), 1);
    EXPECT_EQ(capture.count(QStringLiteral("-[MyNavAidLoadOperation main] failed to get contents of ") + path), 1);
    EXPECT_EQ(airportSpy.count(), 0);
    EXPECT_EQ(navAidSpy.count(), 0);
    EXPECT_TRUE(airports.recordArray()->empty());
    EXPECT_TRUE(navAids.recordArray()->empty());
}

// A load that ends after its database was destroyed hands its records to nobody. The database lives in storage
// of the test's own, cleared once it is destroyed: a hand-over that still reached it would write its records
// there (or crash on the cleared object), where a hand-over that is dropped leaves every byte cleared.
TEST(MyAirportDatabase, LoadOfADestroyedDatabaseIsDropped)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("airports.csv"), airportTable);
    alignas(MyAirportDatabase) std::array<unsigned char, sizeof(MyAirportDatabase)> storage {};
    auto* database = new (storage.data()) MyAirportDatabase(path);
    database->requestLoad();
    // waitForDone() blocks without running this thread's event loop, so the hand-over stays queued
    // until the database is gone.
    MyAirportDatabase::operationQueue()->waitForDone(); // the records are on their way to the main thread
    // The object was built in the array by placement new, so its destructor is called by hand;
    // delete would try to free the array.
    database->~MyAirportDatabase();
    storage.fill(0);

    QCoreApplication::processEvents(); // delivers the hand-over
    EXPECT_TRUE(std::all_of(storage.begin(), storage.end(), [](unsigned char byte) { return byte == 0; }));
}

TEST(MyNavAidDatabase, LoadNotifiesOnTheMainThread)
{
    QTemporaryDir dir;
    MyNavAidDatabase database(writeFile(dir, QStringLiteral("navaids.csv"),
                                        "LSE,LYON SAINT EXUPERY VOR-DME,820,N 45 44 43.90,E 005 05 26.10\n"
                                        "CBY,,4783,N 45 52 54.80,E 005 45 26.30\n"
                                        "MTL,MONTELIMAR ANCONE VOR-DME,656,N 44 33 17.80,E 004 46 47.50\n"));
    bool onMainThread = false;
    QObject::connect(&database, &MyNavAidDatabase::navAidDatabaseLoadDidComplete, [&] {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    // Connected after the lambda and so called after it: once the spy has counted, onMainThread is
    // set.
    QSignalSpy spy(&database, &MyNavAidDatabase::navAidDatabaseLoadDidComplete);
    MyLogCapture capture;
    database.requestLoad();
    ASSERT_TRUE(test::waitUntil([&] { return spy.count() == 1; }));
    EXPECT_TRUE(onMainThread);
    const auto records = database.recordArray();
    // The three lines give four rows, as the CBY line is cut in two, and both of its parts are
    // refused.
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0]->code(), u"LSE");
    EXPECT_EQ((*records)[1]->code(), u"MTL");
    // The empty name cut the row: "CBY" alone, then the rest of the line as a row of three fields.
    EXPECT_EQ(capture.count(QStringLiteral("-[MyNavAidLoadOperation makeNavAidRecordFromRow:] found 1 fields")), 1);
    EXPECT_EQ(capture.count(QStringLiteral("-[MyNavAidLoadOperation makeNavAidRecordFromRow:] found 3 fields")), 1);
}

TEST(MyAirportDatabase, LookUpsOnOtherThreadsDuringReloadsSeeWholeArrays)
{
    MyAirportDatabase database(QString{});
    // Two generations: every record of a generation has the same name, so a reader can tell them apart.
    auto generation = [](const QString& name) {
        MyAirportRecordArray records;
        // Two digits in base 36 hold 1296 values, so the 500 codes differ: 0 gives LF00, 35 gives
        // LF0Z and 499 gives LFDV.
        for (int i = 0; i < 500; ++i)
            records.push_back(makeAirport(QStringLiteral("LF%1").arg(i, 2, 36, QLatin1Char('0')).toUpper(), name));
        return records;
    };
    const MyAirportRecordArray first = generation(QStringLiteral("first"));
    const MyAirportRecordArray second = generation(QStringLiteral("second"));
    // Set before the readers start, as they take front() of the array, which must not be empty.
    database.loadOperationDidComplete(first);

    std::atomic<bool> stop {false};
    std::atomic<int> faults {0};
    std::atomic<long> lookUps {0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        // t is copied, since the loop goes on changing it while the thread runs; the four threads
        // look up LF00 to LF03.
        readers.emplace_back([&, t] {
            while (!stop.load()) {
                const auto records = database.recordArray();
                if (records->size() != 500)
                    ++faults;
                const QString& name = records->front()->shortName();
                for (const MyAirportRecordPtr& record : *records)
                    if (record->shortName() != name)
                        ++faults;
                // This look-up may already answer from a newer generation than records, so the
                // code is compared and not the name.
                const MyAirportRecordPtr found = database.findAirportWithICAOCode(QStringLiteral("LF0%1").arg(t));
                if (!found || found->icaoCode() != QStringLiteral("LF0%1").arg(t))
                    ++faults;
                ++lookUps;
            }
        });
    }
    // At least 200 swaps, then more until the readers have made 1000 passes, with 100000 as the
    // limit should they hardly get to run. The first swap, at 0, brings in the second generation,
    // as the first is already in place, so each swap changes the names.
    for (int i = 0; i < 100000 && (i < 200 || lookUps.load() < 1000); ++i)
        database.loadOperationDidComplete(i % 2 ? first : second);
    // The readers loop until this is set; joining them first would wait for ever.
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(faults.load(), 0);
}

TEST(MyAirportRecord, RecordsHaveIdentity)
{
    static_assert(!std::is_copy_constructible_v<MyAirportRecord>);
    static_assert(!std::is_copy_constructible_v<MyNavAidRecord>);
    const MyAirportRecordPtr record = makeAirport(QStringLiteral("LFLG"), QStringLiteral("A"));
    const MyAirportRecordPtr copy = record;
    EXPECT_EQ(copy.get(), record.get());
    // Shared pointers compare addresses, so equal fields do not make two records equal.
    EXPECT_NE(makeAirport(QStringLiteral("LFLG"), QStringLiteral("A")), record);
}

TEST(MyAirportRecord, Preconditions)
{
    EXPECT_THROW(MyNavAidRecord(QString(), QStringLiteral("n"), 0, 0, 0), MyPreconditionError);
    EXPECT_THROW(MyNavAidRecord(QStringLiteral("c"), QString(), 0, 0, 0), MyPreconditionError);
    // EXPECT_THROW would check the type alone; catching the error lets the test compare its
    // message as well. FAIL() is reached when nothing was thrown.
    try {
        MyAirportRecord(QString(), QStringLiteral("f"), QStringLiteral("s"), QStringLiteral("P"), 0, 0, 0);
        FAIL();
    } catch (const MyPreconditionError& error) {
        EXPECT_STREQ(error.what(), "Invalid parameter not satisfying: code != nil");
    }
    EXPECT_THROW(MyAirportLoadOperation(nullptr), MyPreconditionError);
    EXPECT_THROW(MyNavAidLoadOperation(nullptr), MyPreconditionError);
}
