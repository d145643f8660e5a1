/*
 * Converts the flight data model to and from keyed archives, with one encode and one decode
 * function per class, paired in a registry. Encoding goes from the flight data to its routes, then
 * to their waypoints and pages, and each element also writes its back-pointer. Decoding an owner
 * fills its lists first and then passes them to adopt, which checks the back-pointers and sets
 * them, reporting corruption when they disagree. The encode and decode functions of a class must
 * use the same key strings, which are also what existing files contain.
 */
#include "MyFlightDataArchiving.h"

#include "DocumentLog.h"
#include "MyFlightData.h"
#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"
#include "MyRoute.h"
#include "MyRoutePage.h"
#include "MyWayPoint.h"

#include <algorithm>

namespace {

// Gives the decoded elements of an owner's lists their back-pointer. The archive's own back-pointer of each
// element must be nothing or the owner, and an element may appear only once: a file in which a waypoint
// belongs to two routes, or points back to another route than the one that lists it, would break the model's
// invariants and is refused.
template <class Owner, class Element>
void adopt(MyKeyedUnarchiver& unarchiver, Owner& owner, std::initializer_list<const std::vector<std::shared_ptr<Element>>*> lists,
           Owner* (Element::*owner_)() const, void (Element::*setOwner)(Owner*))
{
    // Holds bare addresses for comparing identity only; the lists keep the elements alive.
    std::vector<const Element*> seen;
    for (const auto* list : lists) {
        for (const auto& element : *list) {
            const Owner* current = ((*element).*owner_)();
            // An element without a back-pointer is accepted and claimed. If a waypoint without one
            // is listed by routes A and B, A claims it first, and B then finds A here and reports
            // corruption.
            if (current && current != &owner)
                unarchiver.failCorrupted(QStringLiteral("element listed by one owner points back to another"));
            ((*element).*setOwner)(&owner);
            seen.push_back(element.get());
        }
    }
    // Sorting by address brings repeats together, so comparing neighbours finds them across all
    // the lists: [p, q] and [q] give p, q, q in some order with both q adjacent.
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
        unarchiver.failCorrupted(QStringLiteral("element listed twice"));
}

void encodeFlightData(const MyFlightData& flightData, MyKeyedArchiver& archiver)
{
    archiver.encodeArray(flightData.routeArray(), "MyRouteArray");
    archiver.encodeStringDictionary(flightData.dictionary(), "MyDictionary");
}

// The routes are decoded and adopted before the dictionary is looked for, so the early return for
// a missing dictionary still leaves a complete route list.
void decodeFlightData(MyFlightData& flightData, MyKeyedUnarchiver& unarchiver)
{
    flightData.routeArray() = unarchiver.decodeArray<MyRoute>("MyRouteArray");
    adopt(unarchiver, flightData, {&flightData.routeArray()}, &MyRoute::flightData, &MyRoute::setFlightData);
    // A missing dictionary is tolerated: it is logged, and the flight data keeps the dictionary it
    // already had.
    if (!unarchiver.containsValue("MyDictionary")) {
        MyLog(lcDocument, "%s found no MyDictionary key. Fixing...", "-[MyFlightData initWithCoder:]");
        return;
    }
    flightData.dictionary() = unarchiver.decodeStringDictionary<MyValueDictionary>("MyDictionary");
}

void encodeRoute(const MyRoute& route, MyKeyedArchiver& archiver)
{
    archiver.encodeArray(route.wayPointArray(), "MyWayPointArray");
    archiver.encodeArray(route.forwardPageArray(), "MyForwardPageArray");
    archiver.encodeArray(route.backwardPageArray(), "MyBackwardPageArray");
    archiver.encodeInt64(route.associatedDocuments(), "MyAssociatedDocuments");
    archiver.encodeInt64(route.editionFlags(), "MyEditionFlags");
    archiver.encodeStringDictionary(route.forwardDictionary(), "MyForwardDictionary");
    archiver.encodeStringDictionary(route.backwardDictionary(), "MyBackwardDictionary");
    archiver.encodeObject(route.flightData(), "MyFlightData");
}

// Each list must be filled before its adopt call, which looks only at what the list holds at that
// moment.
void decodeRoute(MyRoute& route, MyKeyedUnarchiver& unarchiver)
{
    route.wayPointArray() = unarchiver.decodeArray<MyWayPoint>("MyWayPointArray");
    adopt(unarchiver, route, {&route.wayPointArray()}, &MyWayPoint::route, &MyWayPoint::setRoute);
    route.forwardPageArray() = unarchiver.decodeArray<MyRoutePage>("MyForwardPageArray");
    route.backwardPageArray() = unarchiver.decodeArray<MyRoutePage>("MyBackwardPageArray");
    // Both directions go into one call so that a page listed forward and backward is caught. With
    // two calls, the second would find the page already pointing to this route and accept it.
    adopt(unarchiver, route, {&route.forwardPageArray(), &route.backwardPageArray()}, &MyRoutePage::route,
          &MyRoutePage::setRoute);
    // Stored as 64-bit integers; the fields keep their low 32 bits.
    route.setAssociatedDocuments(uint32_t(unarchiver.decodeInt64("MyAssociatedDocuments")));
    // A stored 4294967297 becomes 1, for example, and a stored -1 becomes 4294967295.
    route.setEditionFlags(uint32_t(unarchiver.decodeInt64("MyEditionFlags")));
    route.forwardDictionary() = unarchiver.decodeStringDictionary<MyValueDictionary>("MyForwardDictionary");
    route.backwardDictionary() = unarchiver.decodeStringDictionary<MyValueDictionary>("MyBackwardDictionary");
    // The owner, when it is being decoded, has already set this; a route read on its own takes the file's.
    const std::shared_ptr<MyFlightData> owner = unarchiver.decodeObject<MyFlightData>("MyFlightData");
    // A route that has no owner yet takes the file's, which may be null. If a flight data lists
    // the route, adopt later compares this value with that flight data.
    if (!route.flightData())
        route.setFlightData(owner.get());
    else if (owner && owner.get() != route.flightData())
        unarchiver.failCorrupted(QStringLiteral("route points back to another flight data"));
}

void encodeWayPoint(const MyWayPoint& wayPoint, MyKeyedArchiver& archiver)
{
    archiver.encodeString(wayPoint.name(), "MyName");
    archiver.encodeDouble(wayPoint.latitude(), "MyLatitude");
    archiver.encodeDouble(wayPoint.longitude(), "MyLongitude");
    archiver.encodeStringDictionary(wayPoint.forwardDictionary(), "MyForwardDictionary");
    archiver.encodeStringDictionary(wayPoint.backwardDictionary(), "MyBackwardDictionary");
    archiver.encodeObject(wayPoint.route(), "MyRoute");
}

void decodeWayPoint(MyWayPoint& wayPoint, MyKeyedUnarchiver& unarchiver)
{
    wayPoint.setName(unarchiver.decodeString("MyName"));
    wayPoint.setLatitude(unarchiver.decodeDouble("MyLatitude"));
    wayPoint.setLongitude(unarchiver.decodeDouble("MyLongitude"));
    wayPoint.forwardDictionary() = unarchiver.decodeStringDictionary<MyValueDictionary>("MyForwardDictionary");
    wayPoint.backwardDictionary() = unarchiver.decodeStringDictionary<MyValueDictionary>("MyBackwardDictionary");
    // Takes the file's route unchecked, or null if there is none; the check happens in
    // decodeRoute, when adopt goes through the route's waypoints. The back-pointer is a raw
    // pointer and does not keep the route alive.
    wayPoint.setRoute(unarchiver.decodeObject<MyRoute>("MyRoute").get());
}

void encodeRoutePage(const MyRoutePage& page, MyKeyedArchiver& archiver)
{
    archiver.encodeStringDictionary(page.dictionary(), "MyDictionary");
    archiver.encodeObject(page.route(), "MyRoute");
}

void decodeRoutePage(MyRoutePage& page, MyKeyedUnarchiver& unarchiver)
{
    page.dictionary() = unarchiver.decodeStringDictionary<MyValueDictionary>("MyDictionary");
    // As with waypoints, the link is only checked once the route that lists this page adopts it.
    page.setRoute(unarchiver.decodeObject<MyRoute>("MyRoute").get());
}

} // namespace

// The registered names are the class names found in archives, so changing one here would leave
// existing files with a name this registry does not know.
void MyRegisterFlightDataClasses(MyKeyedArchiveRegistry& registry)
{
    const QStringList object {QStringLiteral("NSObject")};
    registry.add<MyFlightData>(QStringLiteral("MyFlightData"), object, encodeFlightData, decodeFlightData);
    registry.add<MyRoute>(QStringLiteral("MyRoute"), object, encodeRoute, decodeRoute);
    registry.add<MyWayPoint>(QStringLiteral("MyWayPoint"), object, encodeWayPoint, decodeWayPoint);
    registry.add<MyRoutePage>(QStringLiteral("MyRoutePage"), object, encodeRoutePage, decodeRoutePage);
}

const MyKeyedArchiveRegistry& MyFlightDataArchiveClasses()
{
    // Built once, on the first call, and const from then on. The language makes this
    // initialization safe between threads, and the returned reference stays valid until the
    // program's static objects are destroyed.
    static const MyKeyedArchiveRegistry registry = [] {
        MyKeyedArchiveRegistry classes;
        MyRegisterFlightDataClasses(classes);
        return classes;
    }();
    return registry;
}
