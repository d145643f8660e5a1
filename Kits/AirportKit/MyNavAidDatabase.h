#pragma once
// The radio navigation aids of the shipped table "navaids.csv", loaded once in the background on the airport
// database's queue. The database lives on the main thread; each load publishes a new immutable record array in
// one step, so a reader on any thread never sees a half-replaced one.
#include "MyNavAidRecord.h"

#include <QObject>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

using MyNavAidRecordArray = std::vector<MyNavAidRecordPtr>;

class MyNavAidDatabase : public QObject {
    Q_OBJECT
public:
    // A database of the table at `path` (the shared one reads the application's resource).
    explicit MyNavAidDatabase(QString path, QObject* parent = nullptr);
    ~MyNavAidDatabase() override;

    // The shared database, made on first use on the main thread.
    static MyNavAidDatabase* sharedNavAidDatabase();

    // Queues a load of the table on MyAirportDatabase::operationQueue() and returns at once;
    // navAidDatabaseLoadDidComplete() follows on the main thread, unless the table cannot be read.
    void requestLoad();
    const QString& path() const { return _path; }
    // The records in table order; empty before the first load. Any thread.
    std::shared_ptr<const MyNavAidRecordArray> recordArray() const;
    // Main thread: the records of a load replace the current ones, then the notification is sent.
    void loadOperationDidComplete(MyNavAidRecordArray records);

signals:
    void navAidDatabaseLoadDidComplete();

private:
    const QString _path;
    mutable std::mutex _mutex;
    std::shared_ptr<const MyNavAidRecordArray> _recordArray;
};
