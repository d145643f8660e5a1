#pragma once
// The source-list services through which a saved window setup restores the right-hand pane. The source-list
// controller of the document window implements them.
#include <QList>
#include <QString>

#include <cstdint>

class MyOutlineItem;

class MyOutlineViewSetupTarget {
public:
    virtual ~MyOutlineViewSetupTarget() = default;

    // The map item whose name is the text, or null.
    virtual MyOutlineItem* searchForMapItem(const QString& name) = 0;
    virtual MyOutlineItem* builtinMapItem() = 0;
    // The centre and zoom that the map view shows when it next sets itself up for the map item.
    virtual void setCachedMapPosition(MyOutlineItem* mapItem, double centerLatitude, double centerLongitude,
                                      float zoomLevel) = 0;
    virtual void selectItem(MyOutlineItem* item) = 0;

    virtual MyOutlineItem* routeTableDataItem() = 0;
    // The route data pane's: shows the waypoints of the route at the index of the flight data; the index comes
    // from a file, so -1 or one out of range selects no route.
    virtual void selectRouteWithIndex(int32_t index) = 0;

    // The children of the Pages group, in outline order.
    virtual QList<MyOutlineItem*> pageItems() = 0;
};
