#pragma once
// The steps shared by the airport and navaid loads: read a table file whole, turn its rows into records, hand
// them to the database on the main thread.
#include "AirportKitLog.h"
#include "MyCSVParser.h"
#include "MyPrecondition.h"
#include "MyThreadHandOver.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The bytes of the table at `path` (a file or a Qt resource); after the diagnostic
// "<method> failed to get contents of <path>", nothing, when it cannot be read or is implausibly large.
std::optional<QByteArray> MyReadTableFile(const QString& path, const char* methodName);

// One record for each row that the maker accepts, in table order; each rejected row is reported with its line.
template <class RecordPtr>
std::vector<RecordPtr> MyRecordsFromTable(const QByteArray& data, size_t capacity,
                                          RecordPtr (*makeRecordFromRow)(const MyCSVRow&), const char* methodName)
{
    std::vector<RecordPtr> records;
    records.reserve(capacity);
    MyCSVParser parser(data);
    while (const MyCSVRow* row = parser.currentRow()) {
        if (RecordPtr record = makeRecordFromRow(*row))
            records.push_back(std::move(record));
        else
            MyLog(lcAirportKit, "%s rejected row at index %d", methodName, parser.currentRowLineNb());
        parser.nextRow();
    }
    return records;
}

// The database a load operation is made for; throws MyPreconditionError when it is null.
template <class Database>
Database* MyCheckedDatabase(Database* database)
{
    MY_PRECONDITION(database != nullptr);
    return database;
}

// The body of a load operation, on the pool's thread: reads the table and hands the records to the database's
// loadOperationDidComplete() on the main thread without waiting, unless the database is gone by then. A table
// that cannot be read hands nothing over, and no failure escapes to the pool.
template <class Database, class RecordPtr>
void MyLoadTableIntoDatabase(const QPointer<Database>& database, const QString& path, size_t capacity,
                             RecordPtr (*makeRecordFromRow)(const MyCSVRow&), const char* methodName)
{
    try {
        const std::optional<QByteArray> data = MyReadTableFile(path, methodName);
        if (!data)
            return;
        auto records = std::make_shared<std::vector<RecordPtr>>(
            MyRecordsFromTable<RecordPtr>(*data, capacity, makeRecordFromRow, methodName));
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr)
            return;
        MyPostToThreadOf(application, [database, records] {
            if (database)
                database->loadOperationDidComplete(std::move(*records));
        });
    } catch (const std::exception& error) {
        MyLog(lcAirportKit, "%s %s", methodName, error.what());
    }
}

// The integer prefix of a field, as the tables' elevation column is read: leading blanks, an optional sign and
// digits; anything else gives 0, and values beyond 32 bits are clamped.
int32_t MyIntValue(QStringView text);

// A latitude or longitude field in degrees, minutes and seconds, in radians; +infinity when unreadable.
double MyRadiansFromField(QStringView text);
