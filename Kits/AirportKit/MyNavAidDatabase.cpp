/*
 * Holds the current navaid array behind a mutex and replaces it whole after a load. requestLoad()
 * borrows the airport database's pool, the operation's records return through
 * loadOperationDidComplete(), and the signal follows the swap. An array already handed out stays
 * unchanged.
 */
#include "MyNavAidDatabase.h"

#include "MyAirportDatabase.h"
#include "MyNavAidLoadOperation.h"
#include "MyThreadHandOver.h"

#include <QThreadPool>

MyNavAidDatabase::MyNavAidDatabase(QString path, QObject* parent)
    : QObject(parent)
    , _path(std::move(path))
    , _recordArray(std::make_shared<MyNavAidRecordArray>())
{
}

MyNavAidDatabase::~MyNavAidDatabase() = default;

MyNavAidDatabase* MyNavAidDatabase::sharedNavAidDatabase()
{
    static MyNavAidDatabase* database = new MyNavAidDatabase(QStringLiteral(":/data/navaids.csv"));
    return database;
}

void MyNavAidDatabase::requestLoad()
{
    MyStartOnPool(*MyAirportDatabase::operationQueue(),
                  [operation = std::make_shared<MyNavAidLoadOperation>(this)] { operation->run(); });
}

std::shared_ptr<const MyNavAidRecordArray> MyNavAidDatabase::recordArray() const
{
    std::lock_guard lock(_mutex);
    return _recordArray;
}

void MyNavAidDatabase::loadOperationDidComplete(MyNavAidRecordArray records)
{
    auto next = std::make_shared<const MyNavAidRecordArray>(std::move(records));
    {
        std::lock_guard lock(_mutex);
        _recordArray = std::move(next);
    }
    // Emitted outside the lock, so a directly connected slot can call recordArray() without
    // deadlock.
    emit navAidDatabaseLoadDidComplete();
}
