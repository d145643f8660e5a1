#pragma once
// The one list of chart sources that every document window offers: the built-in aerodrome map, the IGN chart of
// France, the Cartabossy chart set and the SwissTopo ICAO chart, in that order. The database mounts nothing: the
// application delegate mounts the four (mount(false), in this order) once the airport database has loaded, since the
// built-in map takes its aerodromes from it. Created on first use on the main thread and kept for the process; read
// on the main thread only.
//
// It also owns the user's map folder, which is not one of the four: it has no path until one is set, and nothing
// mounts it.
#include <memory>
#include <vector>

class MyMapEntry;
class MyBuiltinMapEntry;
class MyIGNVFRECWMapEntry;
class MyCartabossyMapEntry;
class MySwissICAOMapEntry;
class MyMapFolder;

class MyMapDatabase {
public:
    static MyMapDatabase& sharedMapDatabase();

    std::shared_ptr<MyMapEntry> builtinMapEntry() const;
    std::shared_ptr<MyMapEntry> ignVFRECWMapEntry() const;
    std::shared_ptr<MyMapEntry> cartabossyMapEntry() const;
    std::shared_ptr<MyMapEntry> swissICAOMapEntry() const;
    // The four, in the order above.
    std::vector<std::shared_ptr<MyMapEntry>> mapEntryArray() const;
    std::shared_ptr<MyMapFolder> userMapFolder() const;

    MyMapDatabase(const MyMapDatabase&) = delete;
    MyMapDatabase& operator=(const MyMapDatabase&) = delete;

private:
    MyMapDatabase();

    const std::shared_ptr<MyBuiltinMapEntry> _builtinMapEntry;
    const std::shared_ptr<MyIGNVFRECWMapEntry> _ignVFRECWMapEntry;
    const std::shared_ptr<MyCartabossyMapEntry> _cartabossyMapEntry;
    const std::shared_ptr<MySwissICAOMapEntry> _swissICAOMapEntry;
    const std::shared_ptr<MyMapFolder> _userMapFolder;
};
