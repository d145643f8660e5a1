#pragma once
// Fixtures shared by the atlas kit's tests: airport databases made of records, the calendar's clock and the
// override variable set for one test and restored afterwards.
#include "MyAiracCalendar.h"
#include "MyAirportDatabase.h"
#include "MyAtlasStructureItem.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.left(80).toPercentEncoding(" %<>/=;:-_.").toStdString() << (bytes.size() > 80 ? "...\"" : "\"")
        << " (" << bytes.size() << " bytes)";
}

namespace atlastest {

struct AirportSpec {
    const char* code;
    const char* status; // "P", "R" or "C"
};

inline MyAirportRecordPtr airport(const char* code, const char* status = "P")
{
    return std::make_shared<MyAirportRecord>(QString::fromLatin1(code), QStringLiteral("Full ") + code,
                                             QStringLiteral("Short ") + code, QString::fromLatin1(status), 100,
                                             0.8, 0.1);
}

// A database whose records are the given ones, in order (no table file is read).
inline std::unique_ptr<MyAirportDatabase> databaseWithRecords(MyAirportRecordArray records)
{
    auto database = std::make_unique<MyAirportDatabase>(QStringLiteral("/nonexistent/airports.csv"));
    database->loadOperationDidComplete(std::move(records));
    return database;
}

inline std::unique_ptr<MyAirportDatabase> makeDatabase(const std::vector<AirportSpec>& specs)
{
    MyAirportRecordArray records;
    for (const AirportSpec& spec : specs)
        records.push_back(airport(spec.code, spec.status));
    return databaseWithRecords(std::move(records));
}

inline QStringList codes(const QList<MyAtlasStructureItemPtr>& items)
{
    QStringList result;
    for (const MyAtlasStructureItemPtr& item : items)
        result.append(item->code());
    return result;
}

inline QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

// Sets an environment variable (or removes it when value is null) for the guard's life.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : _name(name)
        , _wasSet(qEnvironmentVariableIsSet(name))
        , _previous(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (_wasSet)
            qputenv(_name, _previous);
        else
            qunsetenv(_name);
    }

private:
    const char* _name;
    bool _wasSet;
    QByteArray _previous;
};

// The shared calendar tells the given instant as "now", with no override, for the guard's life.
class ScopedNow {
public:
    explicit ScopedNow(const QDateTime& now)
        : _override("VentrelCurrentAiracCycle", nullptr)
    {
        MyAiracCalendar::sharedInstance().setClock([now] { return now; });
    }
    ~ScopedNow() { MyAiracCalendar::sharedInstance().setClock(nullptr); }

private:
    ScopedEnvironment _override;
};

} // namespace atlastest
