/*
 * Builds an aerodrome record: the base takes code, short name, elevation and position; full name
 * and status stay here.
 */
#include "MyAirportRecord.h"

MyAirportRecord::MyAirportRecord(QString icaoCode, QString fullName, QString shortName, QString status,
                                 int32_t elevation, double latitude, double longitude)
    : MyNavAidRecord(std::move(icaoCode), std::move(shortName), elevation, latitude, longitude)
    , _fullName(std::move(fullName))
    , _status(std::move(status))
{
}
