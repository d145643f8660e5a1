/*
 * Stores an aerodrome's record and URL pattern after refusing null ones, since the accessors
 * dereference the record unchecked.
 */
#include "MyAtlasChartItem.h"

#include "MyPrecondition.h"

MyAtlasChartItem::MyAtlasChartItem(MyAirportRecordPtr airportRecord, QString urlPattern)
    : _airportRecord(std::move(airportRecord))
    , _urlPattern(std::move(urlPattern))
{
    MY_PRECONDITION(_airportRecord != nullptr);
    MY_PRECONDITION(!_urlPattern.isNull());
}
