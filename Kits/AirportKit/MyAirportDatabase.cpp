/*
 * Keeps the airport table as one shared snapshot, records plus a code index, and replaces it
 * whole. requestLoad() runs an operation on the pool; its records come back through
 * loadOperationDidComplete(), which builds the next snapshot, publishes it under the mutex and
 * then signals. Readers copy the pointer under that mutex and search without it.
 */
#include "MyAirportDatabase.h"

#include "MyAirportLoadOperation.h"
#include "MyThreadHandOver.h"

#include <QThreadPool>

MyAirportDatabase::MyAirportDatabase(QString path, QObject* parent)
    : QObject(parent)
    , _path(std::move(path))
    , _snapshot(std::make_shared<Snapshot>())
{
}

MyAirportDatabase::~MyAirportDatabase() = default;

MyAirportDatabase* MyAirportDatabase::sharedAirportDB()
{
    static MyAirportDatabase* database = new MyAirportDatabase(QStringLiteral(":/data/airports.csv"));
    return database;
}

QThreadPool* MyAirportDatabase::operationQueue()
{
    static QThreadPool* queue = new QThreadPool();
    return queue;
}

void MyAirportDatabase::requestLoad()
{
    MyStartOnPool(*operationQueue(),
                  [operation = std::make_shared<MyAirportLoadOperation>(this)] { operation->run(); });
}

std::shared_ptr<const MyAirportDatabase::Snapshot> MyAirportDatabase::snapshot() const
{
    std::lock_guard lock(_mutex);
    return _snapshot;
}

std::shared_ptr<const MyAirportRecordArray> MyAirportDatabase::recordArray() const
{
    std::shared_ptr<const Snapshot> current = snapshot();
    // Points at the records but shares ownership of the whole snapshot, so the array outlives a
    // later load while a caller holds it.
    return std::shared_ptr<const MyAirportRecordArray>(current, &current->records);
}

void MyAirportDatabase::loadOperationDidComplete(MyAirportRecordArray records)
{
    // Built in full before the lock is taken, so readers wait for no more than a pointer swap.
    auto next = std::make_shared<Snapshot>();
    next->records = std::move(records);
    next->firstIndexByCode.reserve(next->records.size());
    // Codes may repeat: the first record in table order answers.
    for (size_t i = 0; i < next->records.size(); ++i)
        next->firstIndexByCode.try_emplace(next->records[i]->icaoCode(), i);
    {
        std::lock_guard lock(_mutex);
        _snapshot = std::move(next);
    }
    // Emitted with the lock released: a directly connected slot may call recordArray(), which
    // takes the same non-recursive mutex.
    emit airportDatabaseLoadDidComplete();
}

MyAirportRecordPtr MyAirportDatabase::findAirportWithICAOCode(const QString& icaoCode) const
{
    // Index and records come from one snapshot, so a load in between cannot mismatch them.
    std::shared_ptr<const Snapshot> current = snapshot();
    const auto found = current->firstIndexByCode.find(icaoCode);
    if (found == current->firstIndexByCode.end())
        return nullptr;
    return current->records[found->second];
}

size_t MyAirportDatabase::CodeHash::operator()(const QString& code) const noexcept
{
    uint64_t hash = 14695981039346656037ull;
    for (QChar c : code) {
        hash ^= c.unicode();
        hash *= 1099511628211ull;
    }
    return size_t(hash);
}
