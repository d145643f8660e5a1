#pragma once
// The chart source that needs no chart product: the outline of France of the application's "france.wdb" with the
// French aerodromes of the airport database. The mount reads and parses the outline and builds the first layer
// tree; the parsed outline is kept, so later trees (createGeoLayer) are built from it with the aerodromes of the
// database at that moment. Its status texts are the base ones.
#include "MyAirportDatabase.h"
#include "MyMapEntry.h"

class MyBuiltinGeoLayer;
class MyWDBData;

class MyBuiltinMapEntry : public MyMapEntry {
    Q_OBJECT
public:
    // The application's outline resource.
    static QString defaultPath();
    // The aerodromes come from the database (the shared one when none is given); the outline from `path`.
    static std::shared_ptr<MyBuiltinMapEntry> create(MyAirportDatabase* airportDatabase = nullptr,
                                                     QString path = defaultPath());
    ~MyBuiltinMapEntry() override;

    const QString& path() const { return _path; }

    QString name() const override; // "Aérodromes Français"
    bool lastMountOK() const override;
    // The tree the mount built, handed over once; then a new tree from the kept outline. Null, after a log,
    // when none can be built.
    std::shared_ptr<MyGeoScaleLayer> createGeoLayer() override;

protected:
    void performMount() override;
    void finishMount() override;
    void cancelMount() override;
    void performUnmount() override;

private:
    MyBuiltinMapEntry(MyAirportDatabase* airportDatabase, QString path);
    MyAirportRecordArray airportRecords() const;

    MyAirportDatabase* const _airportDatabase;
    const QString _path;
    bool _loadOK = false;
    std::shared_ptr<const MyWDBData> _wdbData;
    std::shared_ptr<MyBuiltinGeoLayer> _layer;
    // What the mount made, published when it finishes.
    bool _pendingLoadOK = false;
    std::shared_ptr<const MyWDBData> _pendingWDBData;
    std::shared_ptr<MyBuiltinGeoLayer> _pendingLayer;
};
