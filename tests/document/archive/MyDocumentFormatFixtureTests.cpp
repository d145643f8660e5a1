// Documents made independently of our archiver (tools/make-archive-fixtures, with Python's plistlib), laid out
// as the original platform wrote them, and every failure of the reading.
#include "DocumentArchiveTestSupport.h"
#include "MyDocumentFormat.h"
#include "MyErrors.h"
#include "MyFlightData.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "MyRoutePage.h"
#include "MyWayPoint.h"
#include "MyWindowSetup.h"

#include <gtest/gtest.h>

namespace {

const QString ventrel = MyDocumentFormat::VentrelDocumentType;
const QString lumarc = MyDocumentFormat::LumarcDocumentType;
// A key as it stands for waypoints; the pages append an index to it, as in "[0]".
const QString comment = QStringLiteral("com.vks.ventrel.tag.checkpoint.comment");

// The flight data that the fixture tool writes (its FLIGHT_DATA).
std::shared_ptr<MyFlightData> fixtureFlightData()
{
    auto flightData = std::make_shared<MyFlightData>();
    flightData->dictionary()[MyFormLayoutIdTag] = QStringLiteral("com.vks.ventrel.layout.vks.v3");

    auto first = std::make_shared<MyRoute>();
    auto lfpn = std::make_shared<MyWayPoint>(QStringLiteral("LFPN"), 0.85087, 0.036758);
    // This comment is set forward only and the next waypoint's backward only, so a reader that
    // swapped the two directions would be noticed. The accented letters check the text encoding as
    // well.
    lfpn->forwardDictionary()[comment] = QStringLiteral("Départ piste 25");
    lfpn->addToRoute(*first);
    auto etampes = std::make_shared<MyWayPoint>(QStringLiteral("Étampes"), 0.84438, 0.036221);
    etampes->backwardDictionary()[comment] = QStringLiteral("VOR");
    etampes->addToRoute(*first);
    std::make_shared<MyWayPoint>(QStringLiteral("LFOX"), 0.84171, 0.034173)->addToRoute(*first);
    auto page = std::make_shared<MyRoutePage>();
    page->dictionary()[comment + QStringLiteral("[0]")] = QStringLiteral("QNH 1013");
    // An empty value under a key of its own: a reader that dropped it would leave the dictionary
    // one entry short.
    page->dictionary()[comment + QStringLiteral("[1]")] = QStringLiteral("");
    page->addToRoute(*first, true);
    // A page without any entry still counts as a page.
    std::make_shared<MyRoutePage>()->addToRoute(*first, false);
    // The mask and the flags have different values, so an exchange of the two would show.
    first->setAssociatedDocuments(3);
    first->setEditionFlags(5);
    first->forwardDictionary()[QStringLiteral("com.vks.ventrel.tag.departure.name")] = QStringLiteral("Toussus");
    first->forwardDictionary()[QStringLiteral("com.vks.ventrel.tag.destination.name")] = QStringLiteral("Étampes");
    first->addToFlightData(*flightData);

    auto second = std::make_shared<MyRoute>();
    std::make_shared<MyWayPoint>(QStringLiteral("Le Touquet"), 0.88456, 0.028396)->addToRoute(*second);
    // West of the meridian: the one negative coordinate, which checks that the sign survives.
    std::make_shared<MyWayPoint>(QStringLiteral("Guernesey"), 0.86271, -0.045338)->addToRoute(*second);
    // The highest of the 32 bits is set. The value, 2147483650, is beyond a signed 32-bit integer,
    // so the flags have to be read as unsigned.
    second->setEditionFlags(0x80000002);
    second->addToFlightData(*flightData);
    return flightData;
}

// Reads a fixture under the display name "Mon trajet", which the error tests expect to find again
// in the descriptions.
MyDocumentReadResult read(const QString& fixture, const QString& type = ventrel)
{
    const QByteArray data = documentFixture(fixture);
    // Empty data would be reported as an unrecognised document. Without this check a missing
    // fixture could look like the failure that a test expects.
    EXPECT_FALSE(data.isEmpty()) << qPrintable(fixture);
    return MyDocumentFormat::readFromData(data, type, QStringLiteral("Mon trajet"));
}

} // namespace

TEST(MyDocumentFormat, ReadsDocumentsOfTheOriginalLayoutInEveryForm)
{
    // One expected object serves all three fixtures: they differ in how the archive is laid out,
    // not in what it holds.
    const auto expected = fixtureFlightData();
    // Inline data and the immutable classes; the mutable classes everywhere; keys in other orders, class entries
    // before their objects, shared strings and objects that nothing references.
    for (const char* fixture : {"route-document-immutable.ventrel", "route-document-mutable.ventrel",
                                "route-document-reordered.ventrel"}) {
        MyLogCapture capture;
        const MyDocumentReadResult result = read(QString::fromLatin1(fixture));
        ASSERT_TRUE(result.flightData) << fixture;
        EXPECT_FALSE(result.error) << fixture;
        EXPECT_EQ(flightDataDifference(*expected, *result.flightData), "") << fixture;
        EXPECT_TRUE(result.windowSetup) << fixture;
        // A valid document must be read without a single message, whatever its layout.
        EXPECT_TRUE(capture.messages().isEmpty()) << fixture;
    }
}

// Each of the three fixtures carries another kind of outline view setup: the immutable one a map,
// the mutable one the data and the reordered one a page.
TEST(MyDocumentFormat, ReadsTheWindowSetupOfEachKind)
{
    const auto map = std::dynamic_pointer_cast<MyMapOutlineViewSetup>(
        read(QStringLiteral("route-document-immutable.ventrel")).windowSetup->outlineViewSetup());
    // The cast gives null when the setup is of another kind, so this checks the kind and also
    // protects the calls below.
    ASSERT_TRUE(map);
    EXPECT_EQ(map->mapName(), QStringLiteral("Carte OACI IGN"));
    EXPECT_EQ(map->centerLatitude(), 0.8508);
    EXPECT_EQ(map->centerLongitude(), 0.0367);
    EXPECT_EQ(map->zoomLevel(), 0.75f);

    const MyDocumentReadResult mutableForm = read(QStringLiteral("route-document-mutable.ventrel"));
    // The space at the end belongs to the stored string and must be kept.
    EXPECT_EQ(mutableForm.windowSetup->savedFrame(), QStringLiteral("120 80 1024 700 0 0 1440 877 "));
    const auto data = std::dynamic_pointer_cast<MyDataOutlineViewSetup>(mutableForm.windowSetup->outlineViewSetup());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->selectedRouteIndex(), 1);

    const auto page = std::dynamic_pointer_cast<MyPageOutlineViewSetup>(
        read(QStringLiteral("route-document-reordered.ventrel")).windowSetup->outlineViewSetup());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->selectedPageIndex(), 0);
}

// The legacy form has no window setup. Its absence is no error, and the flight data must equal
// that of the newer form.
TEST(MyDocumentFormat, ReadsALegacyDocument)
{
    const MyDocumentReadResult result = read(QStringLiteral("legacy.lumarc"), lumarc);
    ASSERT_TRUE(result.flightData);
    EXPECT_FALSE(result.error);
    EXPECT_FALSE(result.windowSetup);
    EXPECT_EQ(flightDataDifference(*fixtureFlightData(), *result.flightData), "");
}

// Numbers stored wider or as another kind than the field: the 64-bit mask and flags keep their low 32 bits
// (2^32 + 3 gives 3, -2 gives 0xFFFFFFFE) and a double field reads an integer.
TEST(MyDocumentFormat, ReadsNumbersOfAnyWidthIntoTheirFields)
{
    const MyDocumentReadResult result = read(QStringLiteral("number-kinds.lumarc"), lumarc);
    ASSERT_TRUE(result.flightData);
    // Refers into the flight data that result owns, so result has to stay alive as long as it is
    // used.
    const MyRoute& first = *result.flightData->routeArray()[0];
    EXPECT_EQ(first.associatedDocuments(), 3u);
    EXPECT_EQ(first.editionFlags(), 0xFFFFFFFEu);
    // The latitude that the fixture stores as an integer; in the other fixtures this waypoint has
    // 0.88456.
    EXPECT_EQ(result.flightData->routeArray()[1]->wayPointArray()[0]->latitude(), 1.0);
}

// A missing dictionary is replaced by an empty one and both routes are kept. The repair is not
// silent: it logs exactly one message.
TEST(MyDocumentFormat, AFlightDataWithoutDictionaryIsFixed)
{
    MyLogCapture capture;
    const MyDocumentReadResult result = read(QStringLiteral("no-dictionary.lumarc"), lumarc);
    ASSERT_TRUE(result.flightData);
    EXPECT_TRUE(result.flightData->dictionary().isEmpty());
    EXPECT_EQ(result.flightData->routeArray().size(), 2u);
    EXPECT_EQ(capture.messages(), QStringList {QStringLiteral("-[MyFlightData initWithCoder:] found no MyDictionary key. Fixing...")});
}

// A setup of another version costs only the window's state: the flight data is complete, and there
// is neither an error nor a message. One that cannot be decoded, in the next test, fails the whole
// document.
TEST(MyDocumentFormat, AWindowSetupOfAnotherVersionIsSkipped)
{
    MyLogCapture capture;
    const MyDocumentReadResult result = read(QStringLiteral("window-setup-version-2.ventrel"));
    ASSERT_TRUE(result.flightData);
    EXPECT_EQ(flightDataDifference(*fixtureFlightData(), *result.flightData), "");
    EXPECT_FALSE(result.windowSetup);
    EXPECT_FALSE(result.error);
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST(MyDocumentFormat, EveryFailureGivesItsErrorAndLosesTheContent)
{
    // Expected only where diagnosed is true: in the two cases where a file is opened as the other
    // type and its root object is of the wrong kind. The wrong magic gives the same error code
    // without a message.
    const QString diagnostic = QStringLiteral("-[MyDocument readFromData:ofType:error:] cannot decode data");
    struct Case {
        const char* fixture;
        QString type;
        int code;
        bool diagnosed;
    };
    const Case cases[] = {
        {"wrong-magic.ventrel", ventrel, MyErrorCodeUnrecognizedDocument, false},
        {"flight-data-version-2.ventrel", ventrel, MyErrorCodeObsoleteSoftware, false},
        {"undecodable-flight-data.ventrel", ventrel, MyErrorCodeCorruptedDocument, false},
        {"flight-data-of-wrong-class.ventrel", ventrel, MyErrorCodeCorruptedDocument, false},
        {"undecodable-window-setup.ventrel", ventrel, MyErrorCodeCorruptedDocument, false},
        {"window-setup-index-overflow.ventrel", ventrel, MyErrorCodeCorruptedDocument, false},
        {"route-list-contains-itself.ventrel", ventrel, MyErrorCodeCorruptedDocument, false},
        {"waypoint-in-two-routes.ventrel", ventrel, MyErrorCodeCorruptedDocument, false},
        {"back-pointer-of-wrong-class.ventrel", ventrel, MyErrorCodeCorruptedDocument, false},
        // A legacy file opened as the own type: its root is no envelope.
        {"legacy.lumarc", ventrel, MyErrorCodeUnrecognizedDocument, true},
        // An envelope opened as a legacy file: its root is no flight data.
        {"route-document-mutable.ventrel", lumarc, MyErrorCodeUnrecognizedDocument, true},
    };
    for (const Case& c : cases) {
        MyLogCapture capture;
        const MyDocumentReadResult result = read(QString::fromLatin1(c.fixture), c.type);
        // Nothing is handed over in part: even when only the window setup is damaged, the flight
        // data is withheld too.
        EXPECT_FALSE(result.flightData) << c.fixture;
        EXPECT_FALSE(result.windowSetup) << c.fixture;
        // Has to stop the test here, since the lines below dereference the error.
        ASSERT_TRUE(result.error) << c.fixture;
        EXPECT_EQ(result.error->domain, QStringLiteral("com.vks.ventrel.ErrorDomain"));
        EXPECT_EQ(result.error->code, c.code) << c.fixture;
        EXPECT_EQ(result.error->localizedDescription, MyErrorDescription(QStringLiteral("Mon trajet")));
        // The whole list is compared, so an additional message fails the case as well.
        EXPECT_EQ(capture.messages(), c.diagnosed ? QStringList {diagnostic} : QStringList {}) << c.fixture;
    }
}

TEST(MyDocumentFormat, ANewerReleaseIsNamedInTheError)
{
    const MyDocumentReadResult result = read(QStringLiteral("flight-data-version-2.ventrel"));
    ASSERT_TRUE(result.error);
    // Compares the whole error, with the display name and the release that the document names.
    EXPECT_EQ(*result.error, MyErrorObsoleteSoftware(QStringLiteral("Mon trajet"), QStringLiteral("3.0 (beta)")));
    // The comparison above would also hold if neither text showed the release; this makes sure
    // that the user gets to read it.
    EXPECT_TRUE(result.error->localizedRecoverySuggestion.contains(QStringLiteral("3.0 (beta)")));
}

TEST(MyDocumentFormat, ContentThatIsNoArchiveIsUnrecognised)
{
    // Nothing at all, XML, 5000 equal bytes and an archive cut off after 100 bytes. Each is read
    // as both types, which makes eight readings.
    for (const QByteArray& data : {QByteArray(), QByteArray("<?xml version=\"1.0\"?><plist/>"), QByteArray(5000, 'x'),
                                   documentFixture(QStringLiteral("legacy.lumarc")).left(100)}) {
        for (const QString& type : {ventrel, lumarc}) {
            MyLogCapture capture;
            // Called directly and not through read(), which takes the name of a fixture and
            // reports empty data as a failure.
            const MyDocumentReadResult result = MyDocumentFormat::readFromData(data, type, QStringLiteral("x"));
            EXPECT_FALSE(result.flightData);
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->code, MyErrorCodeUnrecognizedDocument);
            EXPECT_EQ(capture.messages().size(), 1);
        }
    }
}

// The fixture itself is sound, as it is read as its own type above; only the type name is unknown.
// The result then has neither flight data nor error, so a caller must judge success by the flight
// data and not by the absence of an error.
TEST(MyDocumentFormat, AnUnknownTypeNameFailsWithoutError)
{
    MyLogCapture capture;
    const MyDocumentReadResult result = read(QStringLiteral("route-document-mutable.ventrel"), QStringLiteral("PDFType"));
    EXPECT_FALSE(result.flightData);
    EXPECT_FALSE(result.windowSetup);
    EXPECT_FALSE(result.error);
    EXPECT_TRUE(capture.messages().isEmpty());
}
