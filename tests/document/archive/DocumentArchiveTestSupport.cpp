/*
 * Reads fixture files and compares two flight data objects for the document format's tests. The
 * comparison goes from the outside in: the flight data's own dictionary, then each route with its
 * dictionaries, its waypoints and its pages. It stops at the first difference and returns a text
 * that names the place, so a failed expectation shows where the two part. Counts are compared
 * before the elements, which keeps every index valid in both objects.
 */
#include "DocumentArchiveTestSupport.h"

#include "MyFlightData.h"
#include "MyRoute.h"
#include "MyRoutePage.h"
#include "MyWayPoint.h"
#include "TestSupport.h"

#include <QFile>

#include <cstring>
#include <sstream>

// A file that cannot be opened gives empty data, just as an empty file does, so the caller has to
// check for that.
QByteArray documentFixture(const QString& name)
{
    QFile file(test::dataPath(QStringLiteral("archive/document/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {

// Unlike ==, this tells 0.0 from -0.0 and takes a NaN as equal to the same NaN, so a change in any
// bit of a stored double is found.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string dictionaryText(const MyValueDictionary& dictionary)
{
    std::ostringstream out;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        out << it.key().toStdString() << "=" << it.value().toStdString() << ";";
    return out.str();
}

} // namespace

std::string flightDataDifference(const MyFlightData& expected, const MyFlightData& actual)
{
    // Only differ writes here, and each call that finds a difference is followed by a return, so
    // the text holds one difference at most.
    std::ostringstream out;
    auto differ = [&](const std::string& what, const MyValueDictionary& a, const MyValueDictionary& b) {
        if (a != b)
            out << what << ": " << dictionaryText(a) << " != " << dictionaryText(b);
        return a != b;
    };
    if (differ("flight data dictionary", expected.dictionary(), actual.dictionary()))
        return out.str();
    if (expected.routeArray().size() != actual.routeArray().size())
        return "route count differs";
    for (size_t r = 0; r < expected.routeArray().size(); ++r) {
        const MyRoute& e = *expected.routeArray()[r];
        const MyRoute& a = *actual.routeArray()[r];
        const std::string route = "route " + std::to_string(r);
        // Back-pointers are compared by address with the owner inside the actual object. The
        // expected object has owners of its own, so its pointers could not serve.
        if (a.flightData() != &actual)
            return route + " does not point back to its flight data";
        if (e.associatedDocuments() != a.associatedDocuments() || e.editionFlags() != a.editionFlags())
            return route + " mask or flags differ: " + std::to_string(a.associatedDocuments()) + " " +
                std::to_string(a.editionFlags());
        // The || stops at the first dictionary that differs, so the backward one is not added to
        // the text.
        if (differ(route + " forward", e.forwardDictionary(), a.forwardDictionary()) ||
            differ(route + " backward", e.backwardDictionary(), a.backwardDictionary()))
            return out.str();
        if (e.wayPointArray().size() != a.wayPointArray().size())
            return route + " waypoint count differs";
        for (size_t w = 0; w < e.wayPointArray().size(); ++w) {
            const MyWayPoint& ew = *e.wayPointArray()[w];
            const MyWayPoint& aw = *a.wayPointArray()[w];
            const std::string point = route + " waypoint " + std::to_string(w);
            if (aw.route() != &a)
                return point + " does not point back to its route";
            // QString's == takes a null and an empty string as equal, so nullness is compared
            // separately.
            if (ew.name() != aw.name() || ew.name().isNull() != aw.name().isNull())
                return point + " name " + aw.name().toStdString();
            if (!sameBits(ew.latitude(), aw.latitude()) || !sameBits(ew.longitude(), aw.longitude()))
                return point + " position differs";
            if (differ(point + " forward", ew.forwardDictionary(), aw.forwardDictionary()) ||
                differ(point + " backward", ew.backwardDictionary(), aw.backwardDictionary()))
                return out.str();
        }
        // Both directions go through one loop: 0 is forward and 1 backward, so "page 1.0" is the
        // first backward page.
        const MyRoutePageArray* expectedPages[] = {&e.forwardPageArray(), &e.backwardPageArray()};
        const MyRoutePageArray* actualPages[] = {&a.forwardPageArray(), &a.backwardPageArray()};
        for (int d = 0; d < 2; ++d) {
            if (expectedPages[d]->size() != actualPages[d]->size())
                return route + " page count differs";
            for (size_t p = 0; p < expectedPages[d]->size(); ++p) {
                const std::string page = route + " page " + std::to_string(d) + "." + std::to_string(p);
                if ((*actualPages[d])[p]->route() != &a)
                    return page + " does not point back to its route";
                if (differ(page, (*expectedPages[d])[p]->dictionary(), (*actualPages[d])[p]->dictionary()))
                    return out.str();
            }
        }
    }
    return {};
}
