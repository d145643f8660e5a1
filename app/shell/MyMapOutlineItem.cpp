/*
 * Ties a source-list row to a chart source: setMapEntry swaps the source together with the
 * subscription to its mount notifications, and mapEntryStateChanged passes them on to the host.
 * Name and icon are read from the source when asked for, so the item keeps no copy that could go
 * stale.
 */
#include "MyMapOutlineItem.h"

#include "MyMapEntry.h"

MyMapOutlineItem::MyMapOutlineItem(MyOutlineItemController* controller, MyMapOutlineItemHost* host, QObject* parent)
    : MyOutlineItem(controller, parent)
    , _host(host)
{
}

MyMapOutlineItem::~MyMapOutlineItem()
{
    QObject::disconnect(_mountConnection);
}

void MyMapOutlineItem::setMapEntry(std::shared_ptr<MyMapEntry> mapEntry)
{
    if (mapEntry == _mapEntry)
        return;
    // Other owners may keep the former source alive, and its notifications would then still reach
    // this item.
    QObject::disconnect(_mountConnection);
    _mapEntry = std::move(mapEntry);
    // The notification comes from the thread that changed the state; the item hears it on the main thread.
    if (_mapEntry)
        _mountConnection = MyMountableObject::observeMountNotification(
            _mapEntry.get(), this, [this](MyMountableObject*) { mapEntryStateChanged(); });
}

void MyMapOutlineItem::select()
{
    if (_host)
        _host->showMapItem(*this);
}

QIcon MyMapOutlineItem::stateImage() const
{
    return _host && _mapEntry ? _host->statusImageForMapEntry(*_mapEntry) : QIcon();
}

QString MyMapOutlineItem::name() const
{
    return _mapEntry ? _mapEntry->name() : QString();
}

void MyMapOutlineItem::mapEntryStateChanged()
{
    if (_host)
        _host->mapItemStateDidChange(*this);
}
