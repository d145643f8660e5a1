#pragma once
// Background load of "navaids.csv": reads and validates the rows off the main thread, then hands the records to
// the database on the main thread without waiting. A table that cannot be read hands nothing over.
#include "MyCSVParser.h"
#include "MyNavAidRecord.h"

#include <QPointer>
#include <QRunnable>
#include <QString>

class MyNavAidDatabase;

class MyNavAidLoadOperation : public QRunnable {
public:
    // Main thread. Throws MyPreconditionError when the database is null.
    explicit MyNavAidLoadOperation(MyNavAidDatabase* database);

    void run() override;
    void main();

    // Rows of five fields: code, name, elevation, latitude, longitude. Null (after one diagnostic for each
    // fault) when the row does not make a record.
    static MyNavAidRecordPtr makeNavAidRecordFromRow(const MyCSVRow& row);

private:
    QPointer<MyNavAidDatabase> _database;
    const QString _path;
};
