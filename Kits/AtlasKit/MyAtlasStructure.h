#pragma once
// The documents of the atlas in their fixed order: the four regulatory documents (CTL, MAN, GEN, SIV), then
// the approach chart of every open French aerodrome of the airport database, in the database's order.
// Main thread; once built, the items may be read from any thread.
#include "MyAirportDatabase.h"
#include "MyAtlasSettings.h"
#include "MyAtlasStructureItem.h"

#include <QHash>
#include <QList>
#include <QPointer>

class MyAtlasStructure {
public:
    // The endpoints of the publication patterns come from the settings.
    explicit MyAtlasStructure(const MyAtlasSettings& settings = MyAtlasSettings::fromUserDefaults());
    MyAtlasStructure(const MyAtlasStructure&) = delete;
    MyAtlasStructure& operator=(const MyAtlasStructure&) = delete;

    // Rebuilds the items from another database; the same database again changes nothing.
    void setAirportDatabase(MyAirportDatabase* airportDatabase);
    MyAirportDatabase* airportDatabase() const { return _airportDatabase; }
    void reloadAirportDatabase();

    const QList<MyAtlasStructureItemPtr>& itemArray() const { return _itemArray; }
    // The item of exactly that code (case-sensitive), or null.
    MyAtlasStructureItemPtr itemWithCode(const QString& code) const { return _itemMap.value(code); }
    QList<MyAtlasStructureItemPtr> chartItemArray() const;
    QList<MyAtlasStructureItemPtr> regulatoryItemArray() const;

    // Codes name files and URLs, so an aerodrome gets a chart only for exactly four upper-case letters or digits.
    static bool isValidChartCode(const QString& code);

private:
    void buildRegulatoryItemArray();
    void buildChartItemArray();
    // Appends an item whose code is new; refuses (returns false) a code already listed.
    bool addItemToArrayAndMap(const MyAtlasStructureItemPtr& newItem);

    QPointer<MyAirportDatabase> _airportDatabase;
    QList<MyAtlasStructureItemPtr> _itemArray;
    QHash<QString, MyAtlasStructureItemPtr> _itemMap;
    QString _urlPattern_CTL;
    QString _urlPattern_MAN;
    QString _urlPattern_GEN;
    QString _urlPattern_SIV;
    QString _urlPattern_VAC;
    QString _urlPattern_IAC;
};
