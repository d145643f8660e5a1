/*
 * Builds the list of everything the atlas can contain: the regulatory documents, then one chart
 * item for each eligible aerodrome of the airport database. An array keeps the order and a map
 * finds duplicates by code; both are filled through one method and rebuilt together whenever the
 * database is replaced. The URL patterns are fixed at construction from the settings, so a changed
 * endpoint needs a new structure.
 */
#include "MyAtlasStructure.h"

#include "AtlasKitLog.h"
#include "MyAirportDatabase.h"
#include "MyAtlasChartItem.h"
#include "MyAtlasRegulatoryItem.h"
#include "MyPrecondition.h"

// Each pattern is an endpoint without a trailing slash followed by an absolute path. The marks <R>
// and <C> are left in place here and passed on to the items.
MyAtlasStructure::MyAtlasStructure(const MyAtlasSettings& settings)
    : _urlPattern_CTL(settings.civilEndpoint + QStringLiteral("/aip/enligne/PDF_AIPparSSection/VAC/AVP/1/<R>_AVP-1.CTL.pdf"))
    , _urlPattern_MAN(settings.civilEndpoint + QStringLiteral("/aip/enligne/PDF_AIPparSSection/VAC/AVP/1/<R>_AVP-1.MANU.pdf"))
    , _urlPattern_GEN(settings.civilEndpoint + QStringLiteral("/aip/enligne/PDF_AIPparSSection/VAC/GEN/1/<R>_GEN-1.1.pdf"))
    , _urlPattern_SIV(settings.civilEndpoint + QStringLiteral("/aip/enligne/PDF_AIPparSSection/VAC/SIV/1/<R>_SIV-1.1.pdf"))
    , _urlPattern_VAC(settings.civilEndpoint + QStringLiteral("/aip/enligne/PDF_AIPparSSection/VAC/AD/2/<R>_AD-2.<C>.pdf"))
    , _urlPattern_IAC(settings.militaryEndpoint + QStringLiteral("/dia/images/stories/VAC_MILITAIRE/AVUE_AD2_<C>.pdf"))
{
    // No database need be set yet: the regulatory items are built regardless and the charts are
    // left out.
    reloadAirportDatabase();
}

void MyAtlasStructure::setAirportDatabase(MyAirportDatabase* airportDatabase)
{
    // Setting the same pointer again does nothing, so records changed inside that database are
    // picked up only by calling reloadAirportDatabase() directly.
    if (_airportDatabase == airportDatabase)
        return;
    _airportDatabase = airportDatabase;
    reloadAirportDatabase();
}

void MyAtlasStructure::reloadAirportDatabase()
{
    _itemArray.clear();
    // The map must be emptied with the array, or the old codes would make every rebuilt item look
    // like a duplicate.
    _itemMap.clear();
    // Regulatory items go first, which puts them at the head of the list and lets them win if a
    // chart had the same code.
    buildRegulatoryItemArray();
    buildChartItemArray();
}

QList<MyAtlasStructureItemPtr> MyAtlasStructure::chartItemArray() const
{
    QList<MyAtlasStructureItemPtr> result;
    for (const MyAtlasStructureItemPtr& item : _itemArray)
        if (dynamic_cast<const MyAtlasChartItem*>(item.get()))
            result.append(item);
    return result;
}

QList<MyAtlasStructureItemPtr> MyAtlasStructure::regulatoryItemArray() const
{
    QList<MyAtlasStructureItemPtr> result;
    for (const MyAtlasStructureItemPtr& item : _itemArray)
        if (dynamic_cast<const MyAtlasRegulatoryItem*>(item.get()))
            result.append(item);
    return result;
}

// Compares with plain ASCII ranges, so lower-case and accented letters fail: "LFPG" passes, "LFpg"
// and "LFP" do not.
bool MyAtlasStructure::isValidChartCode(const QString& code)
{
    if (code.size() != 4)
        return false;
    for (const QChar c : code)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

void MyAtlasStructure::buildRegulatoryItemArray()
{
    const struct {
        const char* code;
        const char* nameKey;
        // A reference is enough, since the table lives only during this call and the patterns are
        // members.
        const QString& pattern;
    } regulatoryItems[] = {
        {"CTL", "atlas-item-name-ctl", _urlPattern_CTL},
        {"MAN", "atlas-item-name-man", _urlPattern_MAN},
        {"GEN", "atlas-item-name-gen", _urlPattern_GEN},
        {"SIV", "atlas-item-name-siv", _urlPattern_SIV},
    };
    for (const auto& item : regulatoryItems)
        addItemToArrayAndMap(std::make_shared<MyAtlasRegulatoryItem>(QString::fromLatin1(item.code),
                                                                     QString::fromLatin1(item.nameKey), item.pattern));
}

void MyAtlasStructure::buildChartItemArray()
{
    const char* const method = "-[MyAtlasStructure buildChartItemArray]";
    if (!_airportDatabase)
        return;
    // Holding the shared pointer keeps the records alive for the whole loop.
    const std::shared_ptr<const MyAirportRecordArray> records = _airportDatabase->recordArray();
    for (const MyAirportRecordPtr& record : *records) {
        const QString& code = record->icaoCode();
        // Aerodromes outside the LF prefix and closed ones are normal exclusions and pass without
        // a log line, unlike the malformed and duplicate codes below.
        if (!code.startsWith(QLatin1String("LF")) || record->isClosed())
            continue;
        if (!isValidChartCode(code)) {
            MyLog(lcAtlasKit, "%s skipped aerodrome '%s': its code is not four upper-case letters or digits",
                  method, MyUtf8(code));
            continue;
        }
        const QString& pattern = record->isRestrictedStatus() ? _urlPattern_IAC : _urlPattern_VAC;
        if (!addItemToArrayAndMap(std::make_shared<MyAtlasChartItem>(record, pattern)))
            MyLog(lcAtlasKit, "%s skipped aerodrome %s: the atlas has an item of that code already", method,
                  MyUtf8(code));
    }
}

// The first item of a code stays and a later one is refused with false, leaving the array and the
// map untouched, so both hold the same items.
bool MyAtlasStructure::addItemToArrayAndMap(const MyAtlasStructureItemPtr& newItem)
{
    MY_PRECONDITION(newItem != nullptr);
    const QString code = newItem->code();
    if (_itemMap.contains(code))
        return false;
    _itemArray.append(newItem);
    _itemMap.insert(code, newItem);
    return true;
}
