/*
 * Loads the outline file, combines it with the database's aerodromes and hands out drawable
 * layers. performMount does the slow work and leaves its results in the pending fields;
 * finishMount then makes them current, or cancelMount drops them. createGeoLayer gives away the
 * mounted layer first and builds further ones from the kept outline.
 */
#include "MyBuiltinMapEntry.h"

#include "MapLibraryLog.h"
#include "MyBuiltinGeoLayer.h"
#include "MyWDBData.h"
#include "MyWDBFile.h"

QString MyBuiltinMapEntry::defaultPath()
{
    return QStringLiteral(":/data/france.wdb");
}

std::shared_ptr<MyBuiltinMapEntry> MyBuiltinMapEntry::create(MyAirportDatabase* airportDatabase, QString path)
{
    if (airportDatabase == nullptr)
        airportDatabase = MyAirportDatabase::sharedAirportDB();
    return std::shared_ptr<MyBuiltinMapEntry>(new MyBuiltinMapEntry(airportDatabase, std::move(path)));
}

MyBuiltinMapEntry::MyBuiltinMapEntry(MyAirportDatabase* airportDatabase, QString path)
    : _airportDatabase(airportDatabase)
    , _path(std::move(path))
{
}

MyBuiltinMapEntry::~MyBuiltinMapEntry() = default;

QString MyBuiltinMapEntry::name() const
{
    return QStringLiteral("Aérodromes Français");
}

bool MyBuiltinMapEntry::lastMountOK() const
{
    std::lock_guard guard(lock());
    return _loadOK;
}

MyAirportRecordArray MyBuiltinMapEntry::airportRecords() const
{
    const std::shared_ptr<const MyAirportRecordArray> records = _airportDatabase->recordArray();
    // Returns a copy; a database without records gives an empty array, and the map then shows the
    // outline alone.
    return records ? *records : MyAirportRecordArray();
}

void MyBuiltinMapEntry::performMount()
{
    const char* method = "-[MyBuiltinMapEntry performMount]";
    bool loadOK = false;
    std::shared_ptr<const MyWDBData> wdbData;
    std::shared_ptr<MyBuiltinGeoLayer> layer;
    MyWDBFile wdbFile(_path);
    if (!wdbFile.open()) {
        MyLog(lcMapLibrary, "%s failed to read %s", method, MyUtf8(_path));
    } else {
        // Opening served only to tell an unreadable file from one that fails to parse; the parser
        // receives the file object closed.
        wdbFile.close();
        wdbData = MyWDBData::create(&wdbFile);
        if (!wdbData) {
            MyLog(lcMapLibrary, "%s parse data from %s", method, MyUtf8(_path));
        } else {
            layer = MyBuiltinGeoLayer::create(*wdbData, airportRecords());
            if (!layer)
                MyLog(lcMapLibrary, "%s failed to build geo layer for %s", method, MyUtf8(_path));
            loadOK = layer != nullptr;
        }
    }
    // Reading and building ran on local variables, so the lock is held just for these assignments.
    std::lock_guard guard(lock());
    _pendingLoadOK = loadOK;
    _pendingWDBData = std::move(wdbData);
    _pendingLayer = std::move(layer);
}

void MyBuiltinMapEntry::finishMount()
{
    _loadOK = _pendingLoadOK;
    // The outline of an earlier mount stays when this one could not read it.
    if (_pendingWDBData)
        _wdbData = std::move(_pendingWDBData);
    // Unlike the outline, the layer is replaced even by null, so a failed mount leaves no old
    // layer to hand out.
    _layer = std::move(_pendingLayer);
}

void MyBuiltinMapEntry::cancelMount()
{
    _pendingWDBData.reset();
    _pendingLayer.reset();
    // Also drops a current layer; _wdbData and _loadOK keep their earlier values.
    performUnmount();
}

void MyBuiltinMapEntry::performUnmount()
{
    // The parsed outline is kept, so createGeoLayer can still build a layer after an unmount.
    _layer.reset();
}

std::shared_ptr<MyGeoScaleLayer> MyBuiltinMapEntry::createGeoLayer()
{
    std::shared_ptr<const MyWDBData> wdbData;
    {
        std::lock_guard guard(lock());
        if (_layer)
            return std::move(_layer);
        wdbData = _wdbData;
    }
    // Built outside the lock from a shared pointer, which keeps the outline alive even if a mount
    // replaces _wdbData meanwhile.
    std::shared_ptr<MyBuiltinGeoLayer> layer = wdbData ? MyBuiltinGeoLayer::create(*wdbData, airportRecords()) : nullptr;
    if (!layer) {
        MyLog(lcMapLibrary, "%s failed to build geo layer for %s", "-[MyBuiltinMapEntry createGeoLayer]",
              MyUtf8(_path));
        std::lock_guard guard(lock());
        // From here on lastMountOK reports false, although the mount itself may have succeeded.
        _loadOK = false;
    }
    return layer;
}
