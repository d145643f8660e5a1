/*
 * Loads the navaid table on a pool thread: main() gives makeNavAidRecordFromRow() to the shared
 * loader, which applies it to each row and posts the accepted records to the database. A row needs
 * five fields, with a code, a name and two readable angles.
 */
#include "MyNavAidLoadOperation.h"

#include "AirportKitLog.h"
#include "MyNavAidDatabase.h"
#include "MyTableLoad.h"

#include <cmath>

MyNavAidLoadOperation::MyNavAidLoadOperation(MyNavAidDatabase* database)
    : _database(MyCheckedDatabase(database))
    , _path(database->path())
{
}

void MyNavAidLoadOperation::run()
{
    main();
}

void MyNavAidLoadOperation::main()
{
    // 120 is a starting capacity, not a limit on rows.
    MyLoadTableIntoDatabase(_database, _path, 120, &makeNavAidRecordFromRow, "-[MyNavAidLoadOperation main]");
}

MyNavAidRecordPtr MyNavAidLoadOperation::makeNavAidRecordFromRow(const MyCSVRow& row)
{
    const char* method = "-[MyNavAidLoadOperation makeNavAidRecordFromRow:]";
    if (row.size() != 5) {
        MyLog(lcAirportKit, "%s found %d fields", method, int(row.size()));
        return nullptr;
    }
    const double latitude = MyRadiansFromField(row[3]);
    const double longitude = MyRadiansFromField(row[4]);
    bool valid = true;
    // Any non-empty code passes; unlike an airport's, its length is not checked.
    if (row[0].isEmpty()) {
        MyLog(lcAirportKit, "%s found invalid code %s", method, MyUtf8(row[0].toString()));
        valid = false;
    }
    if (row[1].isEmpty()) {
        MyLog(lcAirportKit, "%s found invalid name %s", method, MyUtf8(row[1].toString()));
        valid = false;
    }
    // Unreadable angles come back as +infinity, which HUGE_VAL equals in IEEE arithmetic.
    if (latitude == HUGE_VAL) {
        MyLog(lcAirportKit, "%s found invalid latitude %s", method, MyUtf8(row[3].toString()));
        valid = false;
    }
    if (longitude == HUGE_VAL) {
        MyLog(lcAirportKit, "%s found invalid longitude %s", method, MyUtf8(row[4].toString()));
        valid = false;
    }
    if (!valid)
        return nullptr;
    return std::make_shared<const MyNavAidRecord>(row[0].toString(), row[1].toString(), MyIntValue(row[2]),
                                                  latitude, longitude);
}
