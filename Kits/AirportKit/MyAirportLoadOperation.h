#pragma once
// Background load of "airports.csv": reads and validates the rows off the main thread, then hands the records to
// the database on the main thread without waiting. A table that cannot be read hands nothing over.
#include "MyAirportRecord.h"
#include "MyCSVParser.h"

#include <QPointer>
#include <QRunnable>
#include <QString>

class MyAirportDatabase;

class MyAirportLoadOperation : public QRunnable {
public:
    // Main thread. Throws MyPreconditionError when the database is null.
    explicit MyAirportLoadOperation(MyAirportDatabase* database);

    void run() override;
    void main();

    // Rows of six fields: ICAO code, encoded name, status, elevation, latitude, longitude. Null (after one
    // diagnostic for each fault) when the row does not make a record.
    static MyAirportRecordPtr makeAirportRecordFromRow(const MyCSVRow& row);
    // The encoded name holds the short name in square brackets: "ALPHA [BRAVO] FIELD".
    static QString nameFromEncodedName(QStringView encodedName);
    static QString shortNameFromEncodedName(QStringView encodedName);

private:
    QPointer<MyAirportDatabase> _database;
    const QString _path;
};
