/*
 * Turns the airport table into records on a pool thread. main() passes makeAirportRecordFromRow()
 * to the shared loader, which calls it for each parsed row and posts the accepted records to the
 * database. The row maker splits the encoded name into its full and short forms, converts the
 * numbers and checks the fields before building a record.
 */
#include "MyAirportLoadOperation.h"

#include "AirportKitLog.h"
#include "MyAirportDatabase.h"
#include "MyTableLoad.h"

#include <cmath>

namespace {

// The three statuses, shared by every record.
QString statusText(QStringView status)
{
    if (status == u"P")
        return QStringLiteral("P");
    if (status == u"R")
        return QStringLiteral("R");
    if (status == u"C")
        return QStringLiteral("C");
    // Null marks an unknown status; the row maker tests for it with isNull().
    return QString();
}

} // namespace

// Members initialise in declaration order, so the null check throws before path() is called on the
// pointer.
MyAirportLoadOperation::MyAirportLoadOperation(MyAirportDatabase* database)
    : _database(MyCheckedDatabase(database))
    , _path(database->path())
{
}

void MyAirportLoadOperation::run()
{
    main();
}

void MyAirportLoadOperation::main()
{
    // 440 is just the capacity reserved up front; a longer table still loads.
    MyLoadTableIntoDatabase(_database, _path, 440, &makeAirportRecordFromRow, "-[MyAirportLoadOperation main]");
}

QString MyAirportLoadOperation::nameFromEncodedName(QStringView encodedName)
{
    if (!encodedName.contains(u'['))
        return encodedName.toString();
    // Dropping brackets never lengthens the text, so the input's size is enough: "ALPHA [BRAVO]
    // FIELD" fills 17 of 19 units and is cut there.
    QString name(encodedName.size(), Qt::Uninitialized);
    QChar* out = name.data();
    for (QChar c : encodedName)
        if (c != u'[' && c != u']')
            *out++ = c;
    name.truncate(out - name.constData());
    return name;
}

QString MyAirportLoadOperation::shortNameFromEncodedName(QStringView encodedName)
{
    const qsizetype open = encodedName.indexOf(u'[');
    if (open < 0)
        return encodedName.toString();
    const qsizetype close = encodedName.indexOf(u']', open + 1);
    if (close < 0) {
        MyLog(lcAirportKit, "%s no ']' found in '%s'", "-[MyAirportLoadOperation shortNameFromEncodedName:]",
              MyUtf8(encodedName.toString()));
        return encodedName.mid(open + 1).toString();
    }
    // In "ALPHA [BRAVO] FIELD" open is 6 and close is 12, so 5 units from index 7 give "BRAVO".
    return encodedName.mid(open + 1, close - open - 1).toString();
}

MyAirportRecordPtr MyAirportLoadOperation::makeAirportRecordFromRow(const MyCSVRow& row)
{
    const char* method = "-[MyAirportLoadOperation makeAirportRecordFromRow:]";
    if (row.size() != 6) {
        MyLog(lcAirportKit, "%s found %d fields", method, int(row.size()));
        return nullptr;
    }
    const QStringView code = row[0];
    QString fullName = nameFromEncodedName(row[1]);
    QString shortName = shortNameFromEncodedName(row[1]);
    QString status = statusText(row[2]);
    // Text without a number gives 0, so the elevation never rejects a row.
    const int32_t elevation = MyIntValue(row[3]);
    const double latitude = MyRadiansFromField(row[4]);
    const double longitude = MyRadiansFromField(row[5]);

    // Faults are gathered instead of returning at the first, so one pass logs each of them.
    bool valid = true;
    if (code.size() != 4) {
        MyLog(lcAirportKit, "%s found invalid icao code %s", method, MyUtf8(code.toString()));
        valid = false;
    }
    if (fullName.isEmpty()) {
        MyLog(lcAirportKit, "%s found invalid name %s", method, MyUtf8(fullName));
        valid = false;
    }
    if (status.isNull()) {
        MyLog(lcAirportKit, "%s found invalid status %s", method, MyUtf8(row[2].toString()));
        valid = false;
    }
    if (latitude == HUGE_VAL) {
        MyLog(lcAirportKit, "%s found invalid latitude %s", method, MyUtf8(row[4].toString()));
        valid = false;
    }
    if (longitude == HUGE_VAL) {
        MyLog(lcAirportKit, "%s found invalid longitude %s", method, MyUtf8(row[5].toString()));
        valid = false;
    }
    if (!valid)
        return nullptr;
    // toString() copies the code out of the parser's text, which the row merely views and the
    // record outlives.
    return std::make_shared<const MyAirportRecord>(code.toString(), std::move(fullName), std::move(shortName),
                                                   std::move(status), elevation, latitude, longitude);
}
