#pragma once
// The aerodromes of the shipped table "airports.csv", loaded once in the background and searched by ICAO code.
// The database lives on the main thread. Each load publishes a new immutable record array in one step, so a
// reader on any thread holds either the former array or the new one, never a half-replaced one.
#include "MyAirportRecord.h"

#include <QObject>
#include <QString>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class QThreadPool;

using MyAirportRecordArray = std::vector<MyAirportRecordPtr>;

class MyAirportDatabase : public QObject {
    Q_OBJECT
public:
    // A database of the table at `path` (the shared one reads the application's resource).
    explicit MyAirportDatabase(QString path, QObject* parent = nullptr);
    ~MyAirportDatabase() override;

    // The shared database, made on first use on the main thread.
    static MyAirportDatabase* sharedAirportDB();
    // The background queue shared by the airport and navaid loads; its width is the platform's default, so the
    // two loads may run at the same time and end in either order.
    static QThreadPool* operationQueue();

    // Queues a load of the table and returns at once; airportDatabaseLoadDidComplete() follows on the main
    // thread, unless the table cannot be read.
    void requestLoad();
    const QString& path() const { return _path; }
    // The records in table order; empty before the first load. Any thread.
    std::shared_ptr<const MyAirportRecordArray> recordArray() const;
    // Main thread: the records of a load replace the current ones, then the notification is sent.
    void loadOperationDidComplete(MyAirportRecordArray records);
    // The first record in table order whose ICAO code equals the code (case-sensitive); null when none. Any thread.
    MyAirportRecordPtr findAirportWithICAOCode(const QString& icaoCode) const;

signals:
    void airportDatabaseLoadDidComplete();

private:
    // Codes are a few characters: FNV-1a over their UTF-16 units beats a general string hash.
    struct CodeHash {
        size_t operator()(const QString& code) const noexcept;
    };
    struct Snapshot {
        MyAirportRecordArray records;
        std::unordered_map<QString, size_t, CodeHash> firstIndexByCode;
    };
    std::shared_ptr<const Snapshot> snapshot() const;

    const QString _path;
    mutable std::mutex _mutex;
    std::shared_ptr<const Snapshot> _snapshot;
};
