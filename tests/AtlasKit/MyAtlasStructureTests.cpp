/*
 * Checks how the atlas of French charts is put together from a fixed set of regulatory documents
 * and from the aerodromes of an airport database. A typical test builds a structure from settings,
 * hands it a database where one is needed, then reads back the item codes, their order and the URL
 * patterns. The items are rebuilt inside setAirportDatabase, so a log capture has to exist before
 * that call. The last test covers the settings themselves, which live in the persistent QSettings
 * store and are therefore cleared before and after.
 */
#include "AtlasTestSupport.h"
#include "MyAtlasChartItem.h"
#include "MyAtlasRegulatoryItem.h"
#include "MyAtlasStructure.h"
#include "MyLog.h"
#include "MyPrecondition.h"
#include "TestSupport.h"

#include <QSettings>
#include <gtest/gtest.h>

using atlastest::codes;
using atlastest::makeDatabase;

namespace {

// The two endpoints differ in host and port, so a URL pattern tells by its start which of them an
// item was given.
MyAtlasSettings localSettings()
{
    MyAtlasSettings settings;
    settings.civilEndpoint = QStringLiteral("http://127.0.0.1:8080");
    settings.militaryEndpoint = QStringLiteral("http://127.0.0.2:8081");
    return settings;
}

TEST(MyAtlasStructure, WithoutDatabaseListsTheFourRegulatoryDocuments)
{
    const MyAtlasStructure structure(localSettings());
    EXPECT_EQ(codes(structure.itemArray()), QStringList({"CTL", "MAN", "GEN", "SIV"}));
    EXPECT_EQ(structure.itemWithCode(QStringLiteral("LFLG")), nullptr);
    EXPECT_TRUE(structure.chartItemArray().isEmpty());
    EXPECT_EQ(codes(structure.regulatoryItemArray()), QStringList({"CTL", "MAN", "GEN", "SIV"}));

    const auto ctl = std::dynamic_pointer_cast<const MyAtlasRegulatoryItem>(structure.itemWithCode("CTL"));
    ASSERT_TRUE(ctl);
    EXPECT_EQ(ctl->nameKey(), QStringLiteral("atlas-item-name-ctl"));
    EXPECT_NE(ctl->name(), ctl->nameKey()) << "the kit's string table names the document";
    EXPECT_TRUE(ctl->ignoreFirstPage());
    EXPECT_EQ(ctl->urlPattern(),
              QStringLiteral("http://127.0.0.1:8080/aip/enligne/PDF_AIPparSSection/VAC/AVP/1/<R>_AVP-1.CTL.pdf"));
    EXPECT_EQ(structure.itemWithCode("MAN")->urlPattern(),
              QStringLiteral("http://127.0.0.1:8080/aip/enligne/PDF_AIPparSSection/VAC/AVP/1/<R>_AVP-1.MANU.pdf"));
    EXPECT_EQ(structure.itemWithCode("GEN")->urlPattern(),
              QStringLiteral("http://127.0.0.1:8080/aip/enligne/PDF_AIPparSSection/VAC/GEN/1/<R>_GEN-1.1.pdf"));
    EXPECT_EQ(structure.itemWithCode("SIV")->urlPattern(),
              QStringLiteral("http://127.0.0.1:8080/aip/enligne/PDF_AIPparSSection/VAC/SIV/1/<R>_SIV-1.1.pdf"));
}

TEST(MyAtlasStructure, OpenAndRestrictedFrenchAerodromesGetChartsAfterTheRegulatoryDocuments)
{
    // Of the five records, LFXX drops out for its C status and EBBR for its prefix. The charts
    // follow the order of the database, not the alphabet: LFYY comes before LFMN.
    const auto database = makeDatabase({{"LFLG", "P"}, {"LFXX", "C"}, {"LFYY", "R"}, {"EBBR", "P"}, {"LFMN", "P"}});
    MyAtlasStructure structure(localSettings());
    structure.setAirportDatabase(database.get());
    EXPECT_EQ(structure.airportDatabase(), database.get());
    EXPECT_EQ(codes(structure.itemArray()), QStringList({"CTL", "MAN", "GEN", "SIV", "LFLG", "LFYY", "LFMN"}));
    EXPECT_EQ(codes(structure.chartItemArray()), QStringList({"LFLG", "LFYY", "LFMN"}));

    const auto lflg = std::dynamic_pointer_cast<const MyAtlasChartItem>(structure.itemWithCode("LFLG"));
    ASSERT_TRUE(lflg);
    EXPECT_EQ(lflg->airportRecord(), database->findAirportWithICAOCode("LFLG"));
    EXPECT_EQ(lflg->name(), QStringLiteral("Short LFLG"));
    EXPECT_TRUE(lflg->ignoreFirstPage());
    EXPECT_EQ(lflg->urlPattern(),
              QStringLiteral("http://127.0.0.1:8080/aip/enligne/PDF_AIPparSSection/VAC/AD/2/<R>_AD-2.<C>.pdf"));

    // The R status changes two things at once: the pattern uses the military endpoint, and there
    // is no first page to skip.
    const MyAtlasStructureItemPtr lfyy = structure.itemWithCode("LFYY");
    ASSERT_TRUE(lfyy);
    EXPECT_FALSE(lfyy->ignoreFirstPage());
    EXPECT_EQ(lfyy->urlPattern(), QStringLiteral("http://127.0.0.2:8081/dia/images/stories/VAC_MILITAIRE/AVUE_AD2_<C>.pdf"));

    // Codes are matched with their case: LFLG exists, lflg does not.
    EXPECT_EQ(structure.itemWithCode("lflg"), nullptr);
    EXPECT_EQ(structure.itemWithCode("LFXX"), nullptr);
    EXPECT_EQ(structure.itemWithCode("EBBR"), nullptr);
}

// The shipped table holds the neighbours' aerodromes too; the atlas of French charts keeps to the French ones.
TEST(MyAtlasStructure, TheShippedTableGivesChartsToTheOpenAndRestrictedFrenchAerodromesOnly)
{
    MyAirportDatabase database(QStringLiteral(":/data/airports.csv"));
    bool loaded = false;
    // The end of the load is reported by signal, so the connection is made before the request; a
    // load that ended early could otherwise be missed and the wait below would time out.
    QObject::connect(&database, &MyAirportDatabase::airportDatabaseLoadDidComplete, [&] { loaded = true; });
    database.requestLoad();
    ASSERT_TRUE(test::waitUntil([&] { return loaded; }));
    // The expected list is taken from the table itself, in table order, so new rows in the table
    // need no change here.
    QStringList french;
    bool neighbours = false;
    for (const MyAirportRecordPtr& record : *database.recordArray()) {
        if (record->icaoCode().startsWith(QLatin1String("LF")))
            if (!record->isClosed())
                french << record->icaoCode();
        neighbours = neighbours || !record->icaoCode().startsWith(QLatin1String("LF"));
    }
    // Without a foreign record in the table, a structure that ignored the prefix would pass as
    // well.
    ASSERT_TRUE(neighbours);
    MyAtlasStructure structure(localSettings());
    structure.setAirportDatabase(&database);
    EXPECT_EQ(codes(structure.chartItemArray()), french);
    for (const char* code : {"EBBR", "ELLX", "LSGG"})
        EXPECT_EQ(structure.itemWithCode(QString::fromLatin1(code)), nullptr) << code;
}

TEST(MyAtlasStructure, MalformedAndDuplicateCodesAreSkippedAndLogged)
{
    // Five codes beginning with LF are malformed: LF1 is too short, LFAB1 too long, LFab has lower
    // case, LF/. has punctuation, and the UTF-8 bytes c3 89 make an accented capital, which is not
    // accepted as a letter. LF12 is fine since digits count. The code lfmn yields no such message:
    // it does not begin with LF in upper case, hence five and not six.
    const auto database = makeDatabase({{"LFLG", "P"}, {"LF1", "P"}, {"LFAB1", "P"}, {"LFab", "P"}, {"LF/.", "P"},
                                        {"LF\xc3\x89Z", "P"}, {"LFLG", "R"}, {"LF12", "P"}, {"lfmn", "P"}});
    MyAtlasStructure structure(localSettings());
    MyLogCapture capture;
    structure.setAirportDatabase(database.get());
    EXPECT_EQ(codes(structure.chartItemArray()), QStringList({"LFLG", "LF12"}));
    EXPECT_EQ(capture.count(QStringLiteral("is not four upper-case letters or digits")), 5);
    EXPECT_EQ(capture.count(QStringLiteral("skipped aerodrome LFLG: the atlas has an item of that code already")), 1);
    // The first record of a code is the one kept.
    EXPECT_FALSE(structure.itemWithCode("LFLG")->urlPattern().contains(QStringLiteral("VAC_MILITAIRE")));
}

TEST(MyAtlasStructure, SameDatabaseTwiceKeepsTheItemsAndAnotherRebuildsThem)
{
    const auto database = makeDatabase({{"LFLG", "P"}, {"LFYY", "R"}});
    MyAtlasStructure structure(localSettings());
    structure.setAirportDatabase(database.get());
    // The copied list holds its own references, so the old items stay alive and an equal pointer
    // below really means the same object.
    const QList<MyAtlasStructureItemPtr> before = structure.itemArray();
    structure.setAirportDatabase(database.get());
    ASSERT_EQ(structure.itemArray().size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(structure.itemArray()[i], before[i]);

    const auto other = makeDatabase({{"LFMN", "P"}});
    structure.setAirportDatabase(other.get());
    EXPECT_EQ(codes(structure.itemArray()), QStringList({"CTL", "MAN", "GEN", "SIV", "LFMN"}));
    structure.setAirportDatabase(nullptr);
    EXPECT_EQ(codes(structure.itemArray()), QStringList({"CTL", "MAN", "GEN", "SIV"}));
}

TEST(MyAtlasStructure, ChartItemNeedsARecordAndAPattern)
{
    EXPECT_THROW(MyAtlasChartItem(nullptr, QStringLiteral("x")), MyPreconditionError);
    EXPECT_THROW(MyAtlasChartItem(atlastest::airport("LFLG"), QString()), MyPreconditionError);
}

TEST(MyAtlasSettings, EndpointsAndSizeCapComeFromTheUserDefaultsWithTheirDefaults)
{
    // Values left in the store by an earlier run would hide the defaults, so the three keys go
    // first.
    QSettings settings;
    settings.remove(QStringLiteral("AtlasCivilEndpoint"));
    settings.remove(QStringLiteral("AtlasMilitaryEndpoint"));
    settings.remove(QStringLiteral("AtlasMaximumDownloadSize"));
    const MyAtlasSettings defaults = MyAtlasSettings::fromUserDefaults();
    EXPECT_EQ(defaults.civilEndpoint, QStringLiteral("https://www.sia.aviation-civile.gouv.fr"));
    EXPECT_EQ(defaults.militaryEndpoint, QStringLiteral("http://www.dircam.air.defense.gouv.fr"));
    EXPECT_EQ(defaults.maximumDownloadSize, 50'000'000);

    settings.setValue(QStringLiteral("AtlasCivilEndpoint"), QStringLiteral("http://127.0.0.1:4321/"));
    settings.setValue(QStringLiteral("AtlasMilitaryEndpoint"), QStringLiteral("http://localhost:4322"));
    settings.setValue(QStringLiteral("AtlasMaximumDownloadSize"), 1234);
    const MyAtlasSettings changed = MyAtlasSettings::fromUserDefaults();
    // The trailing slash is dropped on reading: the paths begin with a slash of their own, and
    // keeping both would give 4321//aip in the pattern checked below.
    EXPECT_EQ(changed.civilEndpoint, QStringLiteral("http://127.0.0.1:4321"));
    EXPECT_EQ(changed.militaryEndpoint, QStringLiteral("http://localhost:4322"));
    EXPECT_EQ(changed.maximumDownloadSize, 1234);
    const MyAtlasStructure structure(changed);
    EXPECT_TRUE(structure.itemWithCode("GEN")->urlPattern().startsWith(QStringLiteral("http://127.0.0.1:4321/aip/")));

    // Text that is no number falls back to the default of 50,000,000 instead of becoming zero.
    settings.setValue(QStringLiteral("AtlasMaximumDownloadSize"), QStringLiteral("lots"));
    EXPECT_EQ(MyAtlasSettings::fromUserDefaults().maximumDownloadSize, 50'000'000);
    // A failed EXPECT does not leave the test, so this clean-up still runs and the values do not
    // reach later users of the store.
    settings.remove(QStringLiteral("AtlasCivilEndpoint"));
    settings.remove(QStringLiteral("AtlasMilitaryEndpoint"));
    settings.remove(QStringLiteral("AtlasMaximumDownloadSize"));
}

} // namespace
