#pragma once
// One aerodrome of the shipped table: the navaid record's code is the ICAO code and its name the short name
// (the place name a map label shows).
#include "MyNavAidRecord.h"

class MyAirportRecord : public MyNavAidRecord {
public:
    // status: "P" (public), "R" (restricted) or "C" (closed).
    MyAirportRecord(QString icaoCode, QString fullName, QString shortName, QString status, int32_t elevation,
                    double latitude, double longitude);

    const QString& icaoCode() const { return code(); }
    const QString& shortName() const { return name(); }
    const QString& fullName() const { return _fullName; }
    const QString& status() const { return _status; }
    bool isRestrictedStatus() const { return _status == QLatin1String("R"); }
    bool isClosed() const { return _status == QLatin1String("C"); }

private:
    const QString _fullName;
    const QString _status;
};

using MyAirportRecordPtr = std::shared_ptr<const MyAirportRecord>;
