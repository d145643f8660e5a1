#pragma once
// The steps shared by the airport and navaid loads: read a table file whole, then turn its rows into records.
#include "AirportKitLog.h"
#include "MyCSVParser.h"

#include <QByteArray>
#include <QString>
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

// The integer prefix of a field, as the tables' elevation column is read: leading blanks, an optional sign and
// digits; anything else gives 0, and values beyond 32 bits are clamped.
int32_t MyIntValue(QStringView text);

// A latitude or longitude field in degrees, minutes and seconds, in radians; +infinity when unreadable.
double MyRadiansFromField(QStringView text);
