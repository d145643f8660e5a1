#pragma once
// The approach chart of one aerodrome. The chart of an aerodrome of restricted status has no cover page.
#include "MyAirportRecord.h"
#include "MyAtlasStructureItem.h"

class MyAtlasChartItem : public MyAtlasStructureItem {
public:
    // Throws MyPreconditionError without a record or a pattern.
    MyAtlasChartItem(MyAirportRecordPtr airportRecord, QString urlPattern);

    QString code() const override { return _airportRecord->icaoCode(); }
    QString name() const override { return _airportRecord->shortName(); }
    QString urlPattern() const override { return _urlPattern; }
    bool ignoreFirstPage() const override { return !_airportRecord->isRestrictedStatus(); }
    const MyAirportRecordPtr& airportRecord() const { return _airportRecord; }

private:
    const MyAirportRecordPtr _airportRecord;
    const QString _urlPattern;
};
