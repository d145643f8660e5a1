/*
 * Creates the four chart sources and the user's map folder together on first use and hands out
 * shared pointers to them. Callers therefore all work on the same entries, and a mount made
 * through one pointer is seen through the others.
 */
#include "MyMapDatabase.h"

#include "MyBuiltinMapEntry.h"
#include "MyCartabossyMapEntry.h"
#include "MyIGNVFRECWMapEntry.h"
#include "MyMapFolder.h"
#include "MySwissICAOMapEntry.h"

MyMapDatabase& MyMapDatabase::sharedMapDatabase()
{
    // Never destroyed: the chart sources may still be mounting when the program ends.
    static MyMapDatabase* database = new MyMapDatabase();
    return *database;
}

// The members are const and set only here, so the accessors return the same objects for the life
// of the process.
MyMapDatabase::MyMapDatabase()
    : _builtinMapEntry(MyBuiltinMapEntry::create())
    , _ignVFRECWMapEntry(MyIGNVFRECWMapEntry::create())
    , _cartabossyMapEntry(MyCartabossyMapEntry::create())
    , _swissICAOMapEntry(MySwissICAOMapEntry::create())
    , _userMapFolder(MyMapFolder::create())
{
}

std::shared_ptr<MyMapEntry> MyMapDatabase::builtinMapEntry() const
{
    return _builtinMapEntry;
}

std::shared_ptr<MyMapEntry> MyMapDatabase::ignVFRECWMapEntry() const
{
    return _ignVFRECWMapEntry;
}

std::shared_ptr<MyMapEntry> MyMapDatabase::cartabossyMapEntry() const
{
    return _cartabossyMapEntry;
}

std::shared_ptr<MyMapEntry> MyMapDatabase::swissICAOMapEntry() const
{
    return _swissICAOMapEntry;
}

std::vector<std::shared_ptr<MyMapEntry>> MyMapDatabase::mapEntryArray() const
{
    // The vector is new at each call but its pointers are shared: changing the list leaves the
    // database as it is.
    return {_builtinMapEntry, _ignVFRECWMapEntry, _cartabossyMapEntry, _swissICAOMapEntry};
}

std::shared_ptr<MyMapFolder> MyMapDatabase::userMapFolder() const
{
    return _userMapFolder;
}
