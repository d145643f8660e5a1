/*
 * Turns a few settings into a list of atlas items and keeps that list. Setters go through
 * changeSetting, which drops the kept list when a value really changes; the next itemArray() call
 * then runs buildItemArray once for the new settings. Charts near home are found by measuring the
 * geodetic distance to each chart's aerodrome.
 */
#include "MyAtlasFilter.h"

#include "AtlasKitLog.h"
#include "MyAngleText.h"
#include "MyAtlasChartItem.h"
#include "MyGeodesy.h"
#include "MyPrecondition.h"

MyAtlasFilter::MyAtlasFilter()
    : _homeLatitude(MyRadiansFromString(QStringLiteral("45 13 05 N"), false))
    , _homeLongitude(MyRadiansFromString(QStringLiteral("005 50 55 E"), false))
{
}

void MyAtlasFilter::setAtlasStructure(std::shared_ptr<const MyAtlasStructure> atlasStructure)
{
    changeSetting(_atlasStructure, atlasStructure);
}

void MyAtlasFilter::setType(int32_t type)
{
    changeSetting(_type, type);
}

void MyAtlasFilter::setRadius(double radius)
{
    changeSetting(_radius, radius);
}

void MyAtlasFilter::setHomeLatitude(double latitude)
{
    changeSetting(_homeLatitude, latitude);
}

void MyAtlasFilter::setHomeLongitude(double longitude)
{
    changeSetting(_homeLongitude, longitude);
}

void MyAtlasFilter::setExcludeRegulatoryItems(bool exclude)
{
    changeSetting(_excludeRegulatoryItems, exclude);
}

const QList<MyAtlasStructureItemPtr>& MyAtlasFilter::itemArray()
{
    if (!_itemArray)
        buildItemArray();
    // buildItemArray is virtual: an override that returns without making a list is stopped here.
    MY_PRECONDITION(_itemArray.has_value());
    return *_itemArray;
}

void MyAtlasFilter::buildItemArray()
{
    MyLog(lcAtlasKit, "%s", "-[MyAtlasFilter buildItemArray]");
    MY_PRECONDITION(!_itemArray.has_value());
    // Made before the structure is checked, so that a filter without a structure keeps an empty
    // list instead of failing in itemArray().
    _itemArray.emplace();
    if (!_atlasStructure)
        return;
    switch (_type) {
    case TypeAllCharts:
        *_itemArray = _atlasStructure->chartItemArray();
        break;
    case TypeAroundHome:
        *_itemArray = chartItemAroundPreferredAirport();
        break;
    case TypeRegulatory:
        *_itemArray = _atlasStructure->regulatoryItemArray();
        break;
    default:
        MyLog(lcAtlasKit, "%s ignored unexpected type %d", "-[MyAtlasFilter buildItemArray]", _type);
        *_itemArray = _atlasStructure->chartItemArray();
        break;
    }
}

QList<MyAtlasStructureItemPtr> MyAtlasFilter::chartItemAroundPreferredAirport() const
{
    QList<MyAtlasStructureItemPtr> result;
    if (!_atlasStructure)
        return result;
    for (const MyAtlasStructureItemPtr& item : _atlasStructure->chartItemArray()) {
        // Items that are not charts have no aerodrome to measure from and are passed over.
        auto chart = std::dynamic_pointer_cast<const MyAtlasChartItem>(item);
        if (!chart)
            continue;
        const MyAirportRecord& airport = *chart->airportRecord();
        // In metres. With a radius of 5, an aerodrome at 9000 m (about 4.86 miles) is kept and one
        // at 9300 m (about 5.02) is not.
        const double distance
            = MyGeodeticDistance(_homeLatitude, _homeLongitude, airport.latitude(), airport.longitude());
        if (isWithinRadius(distance))
            result.append(item);
    }
    return result;
}
