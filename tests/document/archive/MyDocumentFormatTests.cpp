// Documents written by this program read back equal.
#include "DocumentArchiveTestSupport.h"
#include "MyDataArchive.h"
#include "MyDocumentFormat.h"
#include "MyErrors.h"
#include "MyFlightData.h"
#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "MyRoutePage.h"
#include "MyUserDefaults.h"
#include "MyWayPoint.h"
#include "MyWindowSetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

const QString ventrel = MyDocumentFormat::VentrelDocumentType;

// Routes with every kind of content: pages in both directions, values at every level, masks and flags with bits
// beyond the documented ones, names absent, empty and beyond ASCII, positions at the edges of the doubles.
std::shared_ptr<MyFlightData> richFlightData()
{
    auto flightData = std::make_shared<MyFlightData>();
    flightData->dictionary()[MyFormLayoutIdTag] = QStringLiteral("com.vks.ventrel.layout.vks.v2");
    // A null QString and an empty one compare equal with ==, and so do -0.0 and 0.0, so these
    // entries are different values that plain equality cannot tell apart. The smallest subnormal
    // double would turn into zero if a conversion dropped its last bit.
    const struct {
        QString name;
        double latitude;
        double longitude;
    } points[] = {
        {QStringLiteral("LFPN"), 0.85087, 0.036758},
        {QString(), -0.0, std::numeric_limits<double>::denorm_min()},
        {QStringLiteral(""), -M_PI / 2, M_PI},
        {QStringLiteral("Saint-Étienne – Bouthéon ✈"), 0.7917, 0.0761},
    };
    // One pair per route: the associated documents, then the edition flags. 0xFFFFFFFF and
    // 0x80000006 have their top bit set, so both are above INT32_MAX and must come back as the
    // same unsigned values.
    const uint32_t flags[][2] = {{3, 5}, {0xFFFFFFFF, 0x80000006}, {0, 1}};
    for (int r = 0; r < 3; ++r) {
        auto route = std::make_shared<MyRoute>();
        route->setAssociatedDocuments(flags[r][0]);
        route->setEditionFlags(flags[r][1]);
        route->forwardDictionary()[QStringLiteral("com.vks.ventrel.tag.departure.name")] = QStringLiteral("Départ %1").arg(r);
        route->backwardDictionary()[QStringLiteral("com.vks.ventrel.tag.empty")] = QStringLiteral("");
        for (int w = 0; w < 2 + r; ++w) {
            // Route r has 2 + r way points and starts at point r: route 0 takes points 0 and 1,
            // route 1 takes 1, 2 and 3, route 2 takes 2, 3, 0 and 1. The modulo keeps the last
            // route inside the table.
            const auto& point = points[(r + w) % 4];
            auto wayPoint = std::make_shared<MyWayPoint>(point.name, point.latitude, point.longitude);
            wayPoint->forwardDictionary()[QStringLiteral("com.vks.ventrel.tag.checkpoint.comment")] = QStringLiteral("c%1").arg(w);
            // A single way point per route has a backward value, so the others cover an untouched
            // backward dictionary next to a filled forward one.
            if (w == 1)
                wayPoint->backwardDictionary()[QStringLiteral("com.vks.ventrel.tag.checkpoint.comment")] = QStringLiteral("retour");
            wayPoint->addToRoute(*route);
        }
        // Route 0 gets no page, route 1 gets one added with true, and route 2 gets one with true
        // and one with false, which covers an empty page list and both directions.
        for (int p = 0; p < r; ++p) {
            auto page = std::make_shared<MyRoutePage>();
            page->dictionary()[QStringLiteral("com.vks.ventrel.tag.checkpoint.comment[%1]").arg(p)] = QStringLiteral("ligne");
            page->addToRoute(*route, p % 2 == 0);
        }
        route->addToFlightData(*flightData);
    }
    return flightData;
}

} // namespace

TEST(MyDocumentFormat, ADocumentWrittenHereReadsBackEqual)
{
    const auto original = richFlightData();
    const MyWindowSetup setup(QStringLiteral("120 80 1024 700 0 0 1440 877 "),
                              std::make_shared<MyMapOutlineViewSetup>(QStringLiteral("Carte OACI IGN"), 0.8508,
                                                                      -0.0367, 1.0f / 3.0f));
    // The type given for writing is none of the known ones, yet the bytes are read below as a
    // ventrel document: the result of writing must not depend on this argument.
    const QByteArray data = MyDocumentFormat::dataOfType(QStringLiteral("whatever"), *original, setup);

    // Capturing starts after the writing, so the check for an empty log is about reading alone.
    MyLogCapture capture;
    const MyDocumentReadResult read = MyDocumentFormat::readFromData(data, ventrel, QStringLiteral("Trip"));
    // This must stop the test, since the comparison below dereferences the flight data. The
    // error's suggestion, if there is one, explains the failure.
    ASSERT_TRUE(read.flightData) << (read.error ? qPrintable(read.error->localizedRecoverySuggestion) : "");
    EXPECT_FALSE(read.error);
    EXPECT_TRUE(capture.messages().isEmpty());
    // The helper returns a text that is empty when both sides match, so a failure prints what
    // differs instead of a bare false.
    EXPECT_EQ(flightDataDifference(*original, *read.flightData), "");

    ASSERT_TRUE(read.windowSetup);
    EXPECT_EQ(read.windowSetup->savedFrame(), setup.savedFrame());
    const auto map = std::dynamic_pointer_cast<MyMapOutlineViewSetup>(read.windowSetup->outlineViewSetup());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->mapName(), QStringLiteral("Carte OACI IGN"));
    EXPECT_EQ(map->centerLatitude(), 0.8508);
    EXPECT_EQ(map->centerLongitude(), -0.0367);
    const float third = 1.0f / 3.0f;
    const float zoom = map->zoomLevel();
    // A third has no exact binary form, so comparing the bytes shows that the float came back bit
    // for bit, without a rounding step on the way.
    EXPECT_EQ(std::memcmp(&third, &zoom, sizeof zoom), 0) << zoom;
}

TEST(MyDocumentFormat, KeepsEachKindOfWindowSetup)
{
    const auto flightData = std::make_shared<MyFlightData>();
    // The indexes go beyond usable ones on purpose: -1 and INT32_MAX have to survive storage
    // unchanged, whatever applying them would do. The null entry stands for a window saved without
    // an outline setup.
    const std::shared_ptr<MyOutlineViewSetup> setups[] = {
        std::make_shared<MyDataOutlineViewSetup>(2), std::make_shared<MyDataOutlineViewSetup>(-1),
        std::make_shared<MyPageOutlineViewSetup>(INT32_MAX), nullptr};
    for (const auto& outline : setups) {
        const MyWindowSetup setup(QStringLiteral("0 0 10 10 0 0 100 100 "), outline);
        const MyDocumentReadResult read = MyDocumentFormat::readFromData(
            MyDocumentFormat::dataOfType(ventrel, *flightData, setup), ventrel, QStringLiteral("d"));
        ASSERT_TRUE(read.windowSetup);
        const auto& copy = read.windowSetup->outlineViewSetup();
        // The original's type picks the branch and the copy must then cast to the same type, so a
        // setup restored as another kind fails here. A null original fails both casts and ends in
        // the last branch.
        if (const auto data = std::dynamic_pointer_cast<MyDataOutlineViewSetup>(outline)) {
            const auto copied = std::dynamic_pointer_cast<MyDataOutlineViewSetup>(copy);
            ASSERT_TRUE(copied);
            EXPECT_EQ(copied->selectedRouteIndex(), data->selectedRouteIndex());
        } else if (const auto page = std::dynamic_pointer_cast<MyPageOutlineViewSetup>(outline)) {
            const auto copied = std::dynamic_pointer_cast<MyPageOutlineViewSetup>(copy);
            ASSERT_TRUE(copied);
            EXPECT_EQ(copied->selectedPageIndex(), page->selectedPageIndex());
        } else {
            EXPECT_FALSE(copy); // the frame alone
        }
    }
}

// The envelope written: the magic number, the current versions, this program's release, and two complete
// archives (read here on their own).
TEST(MyDocumentFormat, WritesTheEnvelopeWithTheCurrentVersions)
{
    const auto flightData = richFlightData();
    const QByteArray data = MyDocumentFormat::dataOfType(ventrel, *flightData, MyWindowSetup());
    // Decoding the envelope directly, without MyDocumentFormat, lets the test look at the stored
    // fields themselves.
    const auto envelope = MyKeyedUnarchiver::unarchiveObject<MyDataArchive>(data, MyDataArchive::archiveClasses());
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->magicNumber(), 1987342956);
    EXPECT_TRUE(envelope->isValid());
    EXPECT_EQ(envelope->flightDataVersion(), 1);
    EXPECT_EQ(envelope->windowSetupVersion(), 1);
    EXPECT_EQ(envelope->softwareRelease(), MyBundleShortVersionString());
    // The inner flight data bytes are accepted as a whole document of the Lumarc type, so that
    // type is read from a bare flight data archive with no envelope around it.
    MyDocumentReadResult legacy =
        MyDocumentFormat::readFromData(envelope->flightDataBytes(), MyDocumentFormat::LumarcDocumentType, QStringLiteral("d"));
    ASSERT_TRUE(legacy.flightData);
    EXPECT_EQ(flightDataDifference(*flightData, *legacy.flightData), "");
}

TEST(MyDocumentFormat, EveryTruncationOfADocumentIsUnrecognised)
{
    const QByteArray data = MyDocumentFormat::dataOfType(ventrel, *richFlightData(), MyWindowSetup());
    MyLogCapture capture;
    // Lengths go 0, 7, 14 and so on, staying below the full size: the empty input is included and
    // the complete document is not.
    for (qsizetype length = 0; length < data.size(); length += 7) {
        const MyDocumentReadResult read = MyDocumentFormat::readFromData(data.left(length), ventrel, QStringLiteral("d"));
        EXPECT_FALSE(read.flightData);
        ASSERT_TRUE(read.error) << length;
        EXPECT_EQ(read.error->code, MyErrorCodeUnrecognizedDocument);
    }
    // One message is expected per attempt, and the attempts number the size divided by 7, rounded
    // up: 15 bytes give lengths 0, 7 and 14, and (15 + 6) / 7 is 3.
    EXPECT_EQ(capture.count(QStringLiteral("-[MyDocument readFromData:ofType:error:] cannot decode data")),
              int((data.size() + 6) / 7));
}
