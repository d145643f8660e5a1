// The built-in map's geometry (outline, aerodromes, bounds), its sizes by zoom, and its chart source's mount.
#include "BuiltinFixtures.h"
#include "TestSupport.h"

#include "MyBuiltinGeoLayer.h"
#include "MyBuiltinMapEntry.h"
#include "MyLog.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace builtin_test;

namespace {

// Only codes that begin with capital LF are kept, in the order of the records. So EGLL and lfcc
// drop out, and the second point belongs to the third record.
TEST(MyBuiltinSublayer, AerodromesAreTheFrenchRecordsEachWithItsOwnPosition)
{
    const WDBFixture outline(std::vector<Ring> {square(46, 2, 47, 3)});
    // The origin of Lambert II étendu (46.8 N, 2.337229166667 E) is world (600000, 2200000).
    const MyAirportRecordArray records {
        airport("LFAA", "Origin", 46.8, 2.337229166667),
        airport("EGLL", "Heathrow", 51.4775, -0.461389),
        airport("LFBB", "Elsewhere", 46.5, 2.5),
        airport("lfcc", "Lower case", 46.5, 2.5),
    };
    // The outline data is a temporary that is destroyed at the end of this statement, so the layer
    // must not need it afterwards.
    const auto layer = MyBuiltinSublayer::create(*outline.data(), records);
    ASSERT_NE(layer, nullptr);
    const auto& points = layer->airportPointArray();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].record, records[0]);
    EXPECT_EQ(points[1].record, records[2]);
    // World metres divided by the pixel size give layer units: about 5334 across and 19558 up.
    EXPECT_NEAR(points[0].point.x(), 600000 / pixelSize, 1e-6);
    EXPECT_NEAR(points[0].point.y(), 2200000 / pixelSize, 1e-6);
    // The second lies south-east of the origin: right of it and lower, y up.
    EXPECT_GT(points[1].point.x(), points[0].point.x());
    EXPECT_LT(points[1].point.y(), points[0].point.y());
    EXPECT_EQ(layer->projection(), MyGeoProjection::lambert2eProjection());
}

TEST(MyBuiltinSublayer, TheShippedOutlineHasTheBoundsThatPROJGivesIt)
{
    MyWDBFile file(MyBuiltinMapEntry::defaultPath());
    const auto data = MyWDBData::create(&file);
    ASSERT_NE(data, nullptr);
    const auto layer = MyBuiltinSublayer::create(*data, {});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->bezierPathArray().size(), 2u); // mainland and Corsica
    // Every point of france.wdb, in single precision as WDB points are read, through cs2cs with the same
    // Lambert II étendu parameters, divided by the pixel size.
    const QRectF bounds = layer->bounds();
    EXPECT_NEAR(bounds.left(), 644.8282176078253, 1e-4);
    EXPECT_NEAR(bounds.top(), 14412.349041199044, 1e-4); // QRectF's top is the minimum y: the south here
    EXPECT_NEAR(bounds.right(), 10647.033649845484, 1e-4);
    EXPECT_NEAR(bounds.bottom(), 23805.104711398195, 1e-4);

    const auto scaleLayer = MyBuiltinGeoLayer::create(*data, {});
    ASSERT_NE(scaleLayer, nullptr);
    // At half scale the bounds are halved and then widened by a fixed margin of 10 on each side.
    // The left edge is about 322.4 - 10 = 312.4, and the height about 4696.4 + 20 = 4716.4.
    scaleLayer->setScale(QPointF(0.5, 0.5));
    const QRectF grown = scaleLayer->bounds();
    EXPECT_NEAR(grown.left(), 644.8282176078253 / 2 - 10, 1e-4);
    EXPECT_NEAR(grown.height(), (23805.104711398195 - 14412.349041199044) / 2 + 20, 1e-4);
}

// An empty segment costs only a log line. Even an outline made of nothing else still yields a
// layer, with zero bounds instead of a failure.
TEST(MyBuiltinSublayer, EmptySegmentsAreSkippedAndAnOutlineWithoutPathsHasEmptyBounds)
{
    // Must exist before the layers are created, as the messages are written during creation.
    MyLogCapture capture;
    const WDBFixture outline(std::vector<Ring> {Ring {}, square(46, 2, 47, 3), Ring {}});
    const auto layer = MyBuiltinSublayer::create(*outline.data(), {});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->bezierPathArray().size(), 1u);
    EXPECT_EQ(capture.count("-[MyBuiltinSublayer populateBezierPathForSegment:wdbData:] ignored an empty segment"), 2);

    const WDBFixture empty(std::vector<Ring> {Ring {}});
    const auto emptyLayer = MyBuiltinSublayer::create(*empty.data(), {});
    ASSERT_NE(emptyLayer, nullptr);
    EXPECT_TRUE(emptyLayer->bezierPathArray().empty());
    EXPECT_EQ(emptyLayer->bounds(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(capture.contains("-[MyBuiltinSublayer computeBounds] [_bezierPathArray count] is 0 !"));
}

// One impossible point is enough to refuse the whole layer, whether it comes from the outline
// (latitude 120) or from an aerodrome (latitude 95). The aerodrome needs an LF code here, or it
// would be filtered out.
TEST(MyBuiltinSublayer, APointThatCannotBeProjectedMakesNoLayer)
{
    MyLogCapture capture;
    const WDBFixture beyondThePole(std::vector<Ring> {Ring {{46, 2}, {120, 2}, {46, 3}}});
    EXPECT_EQ(MyBuiltinSublayer::create(*beyondThePole.data(), {}), nullptr);
    const WDBFixture fine(std::vector<Ring> {square(46, 2, 47, 3)});
    EXPECT_EQ(MyBuiltinSublayer::create(*fine.data(), {airport("LFZZ", "Nowhere", 95, 2)}), nullptr);
    EXPECT_EQ(MyBuiltinGeoLayer::create(*fine.data(), {airport("LFZZ", "Nowhere", 95, 2)}), nullptr);
}

// Draws the whole layer at its own scale into a small image and answers the sizes chosen.
MyBuiltinGeoLayer::DrawingAttributes drawnAttributes(MyBuiltinGeoLayer& layer, QPointF scale)
{
    layer.setScale(scale);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QRectF bounds = layer.bounds();
    // One destination unit per scale-layer unit, as the map view draws.
    layer.drawInRect(painter, bounds, bounds, bounds, 0);
    return layer.drawingAttributes();
}

// Sizes grow linearly with the drawn height, from the smallest at 1000 to the largest at the
// outline's own height H. With f = (height - 1000) / (H - 1000), held between 0 and 1, the symbol
// is 15f + 5, and the fonts are 11f + 9 and 11f + 7, rounded.
TEST(MyBuiltinGeoLayer, SymbolsAndLetteringFollowTheDrawnHeightOfTheOutline)
{
    // About 3950 pixels high.
    const WDBFixture tall(std::vector<Ring> {square(44, 2, 48, 3)});
    const auto layer = MyBuiltinGeoLayer::create(*tall.data(), {});
    ASSERT_NE(layer, nullptr);
    const double H = layer->builtinSublayer()->bounds().height();
    ASSERT_GT(H, 3900);

    struct Case {
        double drawnHeight;
        float symbol;
        int code, name;
    };
    const Case cases[] = {
        {200, 5, 9, 7},   // the smallest sizes up to a drawn height of 1000
        {1000, 5, 9, 7},
        {H, 20, 20, 18},  // the largest at one unit per layer pixel
        {2 * H, 20, 20, 18},
        // f = 0.4: 15·0.4 + 5 = 11; 11·0.4 + 9 = 13.4 → 13; 11·0.4 + 7 = 11.4 → 11.
        {1000 + 0.4 * (H - 1000), 11, 13, 11},
    };
    for (const Case& c : cases) {
        // Scaling by s draws the outline s * H high, so each case reaches its wanted height
        // whatever H is exactly. The margin around the layer does not count towards this height.
        const double s = c.drawnHeight / H;
        const auto attributes = drawnAttributes(*layer, QPointF(s, s));
        EXPECT_EQ(attributes.symbolSize, c.symbol) << c.drawnHeight;
        EXPECT_EQ(attributes.codeFont.pixelSize(), c.code) << c.drawnHeight;
        EXPECT_TRUE(attributes.codeFont.bold());
        EXPECT_EQ(attributes.nameFont.pixelSize(), c.name) << c.drawnHeight;
        EXPECT_FALSE(attributes.nameFont.bold());
    }
}

// Half a degree of latitude is only about 494 layer pixels, so H lies below the 1000 at which
// growth would begin. The largest sizes then hold at every scale, even at 0.01, where the outline
// is about 5 pixels high.
TEST(MyBuiltinGeoLayer, AnOutlineUnder1000PixelsIsDrawnWithTheLargestSizesAtEveryZoom)
{
    const WDBFixture small(std::vector<Ring> {square(46, 2, 46.5, 2.5)});
    const auto layer = MyBuiltinGeoLayer::create(*small.data(), {});
    ASSERT_NE(layer, nullptr);
    ASSERT_LT(layer->builtinSublayer()->bounds().height(), 1000);
    for (double s : {0.01, 0.3, 1.0, 4.0}) {
        const auto attributes = drawnAttributes(*layer, QPointF(s, s));
        EXPECT_EQ(attributes.symbolSize, 20) << s;
        EXPECT_EQ(attributes.codeFont.pixelSize(), 20) << s;
        EXPECT_EQ(attributes.nameFont.pixelSize(), 18) << s;
    }
}

// Covers a source without width, a source of NaNs and an empty destination. Each would otherwise
// lead to a division by zero or to meaningless coordinates.
TEST(MyBuiltinGeoLayer, DegenerateRectanglesDrawNothing)
{
    const WDBFixture outline(std::vector<Ring> {square(46, 2, 47, 3)});
    const auto layer = MyBuiltinGeoLayer::create(*outline.data(), {airport("LFAA", "One", 46.5, 2.5)});
    ASSERT_NE(layer, nullptr);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF bounds = layer->bounds();
    // Comparisons with NaN are false, so a plain test for a width of zero or less would let this
    // rectangle through.
    const double nan = std::nan("");
    for (const QRectF& from : {QRectF(bounds.x(), bounds.y(), 0, 100), QRectF(nan, nan, nan, nan)})
        layer->drawInRect(painter, QRectF(0, 0, 16, 16), from, bounds, 0);
    layer->drawInRect(painter, QRectF(0, 0, 0, 0), bounds, bounds, 0);
    // Painting has to end before the image is read, so that the pixel below shows the final
    // result.
    painter.end();
    EXPECT_EQ(image.pixel(8, 8), qRgb(255, 255, 255));
}

TEST(MyBuiltinGeoLayer, LabelSidesOfTheCodesInBothSetsAreTheLeft)
{
    const auto& left = MyBuiltinGeoLayer::leftHandCodeSet();
    const auto& right = MyBuiltinGeoLayer::rightHandCodeSet();
    EXPECT_EQ(left.size(), 59);
    EXPECT_EQ(right.size(), 51);
    // intersect() changes the set it is called on, so it works on a copy of the left set. The two
    // shared codes leave 59 + 51 - 2 = 108 different ones.
    EXPECT_EQ(QSet<QString>(left).intersect(right), (QSet<QString> {"LFAT", "LFQD"}));
    // Lookups respect case, so this entry does not match a code written in capitals.
    EXPECT_TRUE(right.contains("LFxx"));
    EXPECT_FALSE(right.contains("LFXX"));
}

// --- The chart source ---

class MyBuiltinMapEntryTest : public ::testing::Test {
protected:
    // Only names the table. Nothing is loaded until requestLoad(), so tests that leave that call
    // out start without aerodromes.
    MyBuiltinMapEntryTest() : database(QStringLiteral(":/data/airports.csv")) {}
    MyAirportDatabase database;
};

TEST_F(MyBuiltinMapEntryTest, MountsTheShippedOutlineWithTheDatabasesAerodromes)
{
    database.requestLoad();
    // Loading finishes later, so the test waits for the records. A mount started before then would
    // build its tree without aerodromes.
    ASSERT_TRUE(test::waitUntil([&] { return !database.recordArray()->empty(); }));
    const auto entry = MyBuiltinMapEntry::create(&database);
    EXPECT_EQ(entry->name(), QStringLiteral("Aérodromes Français"));
    EXPECT_FALSE(entry->lastMountOK()); // not mounted yet

    // This mount is waited for, whereas the tests that pass true look at the result straight after
    // the call.
    entry->mount(false);
    ASSERT_TRUE(test::waitUntil([&] { return entry->mountState() == MyMountStateMounted; }));
    EXPECT_TRUE(entry->lastMountOK());
    EXPECT_EQ(entry->lastMountStatusMsg(), QStringLiteral("The chart is ready."));
    EXPECT_EQ(entry->lastMountStatusInfo(), QStringLiteral("The chart files are damaged or are not chart files. "
                                                           "Choose them again in the preferences, or install the "
                                                           "chart again."));
    EXPECT_EQ(entry->preferencesButtonTitle(), std::nullopt);
    EXPECT_EQ(entry->searchButtonTitle(), std::nullopt);
    EXPECT_EQ(entry->moreInfoButtonTitle(), std::nullopt);
    EXPECT_TRUE(entry->vendorURL().isEmpty());

    // The mount's tree is handed over once; later trees are new, from the kept outline.
    const auto first = std::dynamic_pointer_cast<MyBuiltinGeoLayer>(entry->createGeoLayer());
    const auto second = std::dynamic_pointer_cast<MyBuiltinGeoLayer>(entry->createGeoLayer());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The shipped table also holds the aerodromes of the neighbours; the map of France draws the French ones.
    std::vector<MyAirportRecordPtr> french;
    // Repeats the layer's filter and keeps the order of the table, so the points of both trees can
    // be compared index by index.
    for (const MyAirportRecordPtr& record : *database.recordArray())
        if (record->icaoCode().startsWith(QLatin1String("LF")))
            french.push_back(record);
    EXPECT_GT(french.size(), 400u);
    EXPECT_LT(french.size(), database.recordArray()->size());
    for (const auto& tree : {first, second}) {
        const std::vector<MyAirportPoint>& points = tree->builtinSublayer()->airportPointArray();
        // Has to stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(points.size(), french.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].record, french[i]);
    }

    // An unmount drops the tree but keeps the outline.
    entry->unmount();
    EXPECT_NE(entry->createGeoLayer(), nullptr);
    // After the unmount the status goes back to the loading text and the additional information
    // disappears.
    EXPECT_EQ(entry->lastMountStatusMsg(), QStringLiteral("Loading the chart…"));
    EXPECT_EQ(entry->lastMountStatusInfo(), std::nullopt);
}

// "Mounted" only says that the attempt is over, and lastMountOK() tells whether it worked. After a
// failure the preferences button gets a title, and asking for a tree gives null and logs once
// more.
TEST_F(MyBuiltinMapEntryTest, AMissingOutlineLeavesTheSourceMountedWithTheBaseFailureTexts)
{
    const auto entry = MyBuiltinMapEntry::create(&database, QStringLiteral("/nonexistent/france.wdb"));
    MyLogCapture capture;
    entry->mount(true);
    EXPECT_EQ(entry->mountState(), MyMountStateMounted);
    EXPECT_FALSE(entry->lastMountOK());
    EXPECT_TRUE(capture.contains("-[MyBuiltinMapEntry performMount] failed to read /nonexistent/france.wdb"));
    EXPECT_EQ(entry->lastMountStatusMsg(), QStringLiteral("The chart cannot be read."));
    EXPECT_EQ(entry->lastMountStatusInfo(), QStringLiteral("The chart files are damaged or are not chart files. "
                                                           "Choose them again in the preferences, or install the "
                                                           "chart again."));
    EXPECT_EQ(entry->preferencesButtonTitle(), QStringLiteral("Open Preferences…"));
    EXPECT_EQ(entry->createGeoLayer(), nullptr);
    EXPECT_TRUE(capture.contains("-[MyBuiltinMapEntry createGeoLayer] failed to build geo layer for "
                                 "/nonexistent/france.wdb"));
}

TEST_F(MyBuiltinMapEntryTest, AnOutlineThatCannotBeProjectedFailsTheMount)
{
    // The file can be read, so the failure comes from building the layer. That is why the expected
    // message differs from the one for a missing file.
    const WDBFixture beyondThePole(std::vector<Ring> {Ring {{46, 2}, {120, 2}, {46, 3}}});
    const auto entry = MyBuiltinMapEntry::create(&database, beyondThePole.path());
    MyLogCapture capture;
    entry->mount(true);
    EXPECT_FALSE(entry->lastMountOK());
    EXPECT_TRUE(capture.contains("-[MyBuiltinMapEntry performMount] failed to build geo layer for "
                                 + beyondThePole.path()));
}

TEST_F(MyBuiltinMapEntryTest, ABinaryFileEndsTheMountWithoutHarm)
{
    QByteArray noise(4096, '\0');
    // Gives the same noise on each run. 7919 is odd, so every 256 steps run through all byte
    // values once: 0, 239, 222 and so on, 16 rounds in 4096 bytes.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) & 0xff);
    // Kept as a variable because its temporary folder, and the file in it, go away when the
    // fixture is destroyed.
    const WDBFixture garbage(noise);
    const auto entry = MyBuiltinMapEntry::create(&database, garbage.path());
    entry->mount(true);
    EXPECT_EQ(entry->mountState(), MyMountStateMounted);
    // Whatever the reader made of it, a tree can be asked for and drawn.
    if (const auto layer = entry->createGeoLayer()) {
        QImage image(32, 32, QImage::Format_ARGB32);
        QPainter painter(&image);
        layer->drawInRect(painter, QRectF(0, 0, 32, 32), layer->bounds(), layer->bounds(), 0);
    }
}

// Aerodromes are read from the database when a tree is built, not once for the life of the source.
TEST_F(MyBuiltinMapEntryTest, EachNewTreeTakesTheAerodromesOfThatMoment)
{
    const WDBFixture outline(std::vector<Ring> {square(46, 2, 47, 3)});
    const auto entry = MyBuiltinMapEntry::create(&database, outline.path());
    entry->mount(true);
    ASSERT_TRUE(entry->lastMountOK());
    // Takes the tree that the mount built. Were it left in place, the next call would hand out
    // that tree, without aerodromes, instead of building a new one.
    const auto mounted = std::dynamic_pointer_cast<MyBuiltinGeoLayer>(entry->createGeoLayer());
    ASSERT_NE(mounted, nullptr);
    EXPECT_TRUE(mounted->builtinSublayer()->airportPointArray().empty());
    // Hands a record straight to the database as a finished load would, so no table has to be read
    // and no waiting is needed.
    database.loadOperationDidComplete({airport("LFAA", "One", 46.5, 2.5)});
    const auto later = std::dynamic_pointer_cast<MyBuiltinGeoLayer>(entry->createGeoLayer());
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->builtinSublayer()->airportPointArray().size(), 1u);
}

} // namespace
