#include "MyAiracCalendar.h"

#include "AtlasKitLog.h"
#include "MyNumberFormat.h"
#include "MyPrecondition.h"

#include <QTimeZone>
#include <algorithm>

namespace {

constexpr int kCycleDays = 28;
const char* const kOverrideVariable = "VentrelCurrentAiracCycle";

// The AIRAC identifier of the cycle taking effect on that date: two digits of the year, then the cycle's ordinal
// within the year (the first cycle of a year takes effect within its first 28 days).
QString airacIdentifier(const QDate& date)
{
    const int ordinal = (date.dayOfYear() - 1) / kCycleDays + 1;
    return MyCFormatQ("%02d%02d", date.year() % 100, ordinal);
}

} // namespace

MyAiracCalendar& MyAiracCalendar::sharedInstance()
{
    static MyAiracCalendar calendar;
    return calendar;
}

MyAiracCalendar::MyAiracCalendar()
{
    // Every date of the 21st century from 2009-12-17 on falls within a cycle of the table.
    const QDate first(2009, 12, 17);
    const QDate lastCovered(2099, 12, 31);
    for (QDate date = first;; date = date.addDays(kCycleDays)) {
        _effectiveDateArray.append(QDateTime(date, QTime(0, 0), QTimeZone::utc()));
        _cycleNames.append(airacIdentifier(date.addDays(kCycleDays)));
        if (date > lastCovered)
            break;
    }
    for (int i = 0; i < _cycleNames.size(); ++i)
        _indexByName.insert(_cycleNames[i], i);
}

int MyAiracCalendar::indexFromCycle(const QString& cycle) const
{
    return _indexByName.value(cycle, -1);
}

QString MyAiracCalendar::cycleFromIndex(int cycleIndex) const
{
    if (cycleIndex < 0 || cycleIndex >= _cycleNames.size())
        return QString();
    return _cycleNames[cycleIndex];
}

QDateTime MyAiracCalendar::effectiveDateFromCycleIndex(int cycleIndex) const
{
    MY_PRECONDITION(0 <= cycleIndex);
    MY_PRECONDITION(cycleIndex < _effectiveDateArray.size());
    return _effectiveDateArray[cycleIndex];
}

int MyAiracCalendar::cycleIndexFromDate(const QDateTime& date) const
{
    if (!date.isValid())
        return -1;
    // First entry strictly after the date; the cycle is the entry before it, unless that is the closing entry.
    const auto after = std::upper_bound(_effectiveDateArray.begin(), _effectiveDateArray.end(), date);
    const int index = int(after - _effectiveDateArray.begin()) - 1;
    if (index < 0 || index >= _effectiveDateArray.size() - 1)
        return -1;
    return index;
}

int MyAiracCalendar::currentCycleIndex() const
{
    const char* const method = "-[MyAiracCalendar currentCycleIndex]";
    if (qEnvironmentVariableIsSet(kOverrideVariable)) {
        const QString value = QString::fromLocal8Bit(qgetenv(kOverrideVariable));
        const int index = indexFromCycle(value);
        if (index != -1) {
            MyLog(lcAtlasKit, "%s using %s as the current cycle because %s is defined", method, MyUtf8(value),
                  kOverrideVariable);
            return index;
        }
        MyLog(lcAtlasKit, "%s ignored invalid value %s for %s", method, MyUtf8(value), kOverrideVariable);
    }
    return cycleIndexFromDate(_clock ? _clock() : QDateTime::currentDateTimeUtc());
}

QString MyAiracCalendar::currentCycle() const
{
    return cycleFromIndex(currentCycleIndex());
}

void MyAiracCalendar::setClock(Clock clock)
{
    _clock = std::move(clock);
}
