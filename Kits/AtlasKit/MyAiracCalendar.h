#pragma once
// The AIRAC cycles of the atlas: a table of effective dates 28 days apart, the four-digit name of each cycle and
// the cycle in force now (from the clock, or forced by the environment variable "VentrelCurrentAiracCycle").
//
// The table runs from 2009-12-17 to 2100-01-14, every entry at 00:00 UTC. The cycle of index i is in force from
// its effective date (inclusive) to the next one (exclusive); the last entry only closes the cycle before it.
// A cycle is named after the AIRAC identifier of the cycle that follows it ("YYNN": year of that cycle's
// effective date, then its ordinal within that year): the cycle of 2009-12-17 is "1001", that of 2020-12-03 is
// "2014". Only names of the table are valid.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class MyAiracCalendar {
public:
    using Clock = std::function<QDateTime()>;

    static MyAiracCalendar& sharedInstance();

    MyAiracCalendar();
    MyAiracCalendar(const MyAiracCalendar&) = delete;
    MyAiracCalendar& operator=(const MyAiracCalendar&) = delete;

    // Index of a cycle name, or -1 when the text is not the name of a cycle of the table.
    int indexFromCycle(const QString& cycle) const;
    // Name of an index of the table; an empty text for any other index (never a made-up name).
    QString cycleFromIndex(int cycleIndex) const;
    // Effective date (UTC) of an index; throws MyPreconditionError outside the table.
    QDateTime effectiveDateFromCycleIndex(int cycleIndex) const;
    // Index of the cycle in force at that instant, or -1 before the first or from the last effective date on.
    int cycleIndexFromDate(const QDateTime& date) const;

    // The cycle in force now, or the valid override of "VentrelCurrentAiracCycle"; evaluated at every call.
    int currentCycleIndex() const;
    // Name of the current cycle; empty when there is none.
    QString currentCycle() const;

    const QList<QDateTime>& effectiveDateArray() const { return _effectiveDateArray; }

    // The clock that tells "now" (the system clock when empty); tests set their own.
    void setClock(Clock clock);

private:
    QList<QDateTime> _effectiveDateArray;
    QStringList _cycleNames;
    QHash<QString, int> _indexByName;
    Clock _clock;
};
