#pragma once
// One log page of one direction of a route: the values of its lines under indexed tags ("tag[line]").
// The direction is given by the route's list that holds the page. Make pages with std::make_shared.
#include "MyFlightDataTypes.h"

class MyRoutePage : public std::enable_shared_from_this<MyRoutePage> {
public:
    MyRoutePage() = default;
    MyRoutePage(const MyRoutePage&) = delete;
    MyRoutePage& operator=(const MyRoutePage&) = delete;

    MyValueDictionary& dictionary() { return _dictionary; }
    const MyValueDictionary& dictionary() const { return _dictionary; }

    // The owning route, null when detached. setRoute only sets the back-pointer (for readers of the archived
    // form and for the owner's own bookkeeping); use addToRoute to move a page.
    MyRoute* route() const { return _route; }
    void setRoute(MyRoute* route) { _route = route; }

    // Leaves the current route first, then appends itself to the forward or the backward page list.
    void addToRoute(MyRoute& route, bool forward);
    void removeFromRoute();

private:
    MyValueDictionary _dictionary;
    MyRoute* _route = nullptr;
};
