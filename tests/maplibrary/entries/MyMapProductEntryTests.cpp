// The mount procedure and status texts shared by the chart products, through a product whose layer is decided by
// the contents of its file: "none" builds nothing, "flat" a layer without projection, anything else a placed layer.
#include "TestSupport.h"

#include "MyGeoScaleLayer.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyMapProductEntry.h"
#include "MySettings.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the shared mount procedure with a small product whose chart file holds one word. A test
// writes the file, stores its path under this settings key, creates the entry and mounts it; the
// mount passes the path to newLayer(), and the outcome depends on whether a layer comes back and
// whether it has a projection. The texts and buttons are then read from the entry, with
// isInstalled() steering the web buttons. Since the key is shared by all these tests, the fixture
// removes it before and after each one.
const QString productKey = QStringLiteral("TestProductPath");

class FlatLayer : public MyGeoLayer {
public:
    explicit FlatLayer(bool placed) : _placed(placed) {}
    QRectF bounds() const override { return QRectF(0, 0, 10, 10); }
    std::shared_ptr<const MyGeoReference> reference() const override { return MyGeoReference::identityReference(); }
    std::shared_ptr<const MyGeoProjection> projection() const override
    {
        // The null projection is the only difference between the two kinds of layer, and it is
        // what makes a mount Incompatible.
        return _placed ? MyGeoProjection::lambert2eProjection() : nullptr;
    }
    void drawInRect(QPainter&, const QRectF&, const QRectF&, const QRectF&, uint32_t) override {}

private:
    const bool _placed;
};

class TestProduct : public MyMapProductEntry {
public:
    static std::shared_ptr<TestProduct> create(bool installed)
    {
        // The constructor is private, so std::make_shared could not call it; new works inside a
        // member.
        return std::shared_ptr<TestProduct>(new TestProduct(installed));
    }
    QString name() const override { return QStringLiteral("Test chart"); }
    // Mutable because newLayer() is const, and atomic because after mount(false) a build can run
    // while the test goes on.
    mutable std::atomic<int> built {0};

protected:
    // The result argument is left untouched: returning null is enough for the mount to report
    // Corrupted, as the "none" case shows.
    std::shared_ptr<MyGeoScaleLayer> newLayer(const QString& path, MyMapMountResult&) const override
    {
        // Counted before the file is opened, so builds that return null count too.
        ++built;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray kind = file.readAll().trimmed();
        if (kind == "none")
            return nullptr;
        return MyGeoScaleLayer::create(std::make_shared<FlatLayer>(kind != "flat"));
    }
    // With _installed true the answer still turns false once a mount has found no path, which
    // brings the web buttons back; with _installed false it is false whatever the result.
    bool isInstalled() const override { return _installed && mountResult() != MyMapMountResultNotInstalled; }

private:
    explicit TestProduct(bool installed)
        : MyMapProductEntry({productKey, QStringLiteral("map-mount-info-ign-not-installed"),
                             QStringLiteral("map-mount-info-ign-moved"), QStringLiteral("map-mount-info-ign-incompatible"),
                             QStringLiteral("www.example.org"), QStringLiteral("Test+chart+files")})
        , _installed(installed)
    {
    }
    const bool _installed;
};

class MyMapProductEntryTest : public ::testing::Test {
protected:
    void SetUp() override { MySettings::remove(productKey); }
    void TearDown() override { MySettings::remove(productKey); }

    QString writeChart(const QString& name, const QByteArray& kind)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // ASSERT_TRUE would not compile here, as gtest's fatal assertions need a function
        // returning void. The file is closed when it goes out of scope, so its contents are on
        // disk before a mount reads them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kind);
        return path;
    }

    QTemporaryDir folder;
};

// The status the pane reads, in one value.
struct Status {
    QString message;
    // No value means that the item is absent, whereas an empty string is a text that happens to be
    // empty; the tests tell the two apart.
    std::optional<QString> info, preferences, search, moreInfo;
};

Status statusOf(const MyMapEntry& entry)
{
    return {entry.lastMountStatusMsg(), entry.lastMountStatusInfo(), entry.preferencesButtonTitle(),
            entry.searchButtonTitle(), entry.moreInfoButtonTitle()};
}

const QString preferences = QStringLiteral("Open Preferences…");
const QString search = QStringLiteral("Search the Web");
const QString host = QStringLiteral("www.example.org");

TEST_F(MyMapProductEntryTest, AFreshEntryIsSuccessfulAndLoading)
{
    const auto entry = TestProduct::create(false);
    EXPECT_TRUE(entry->lastMountOK());
    EXPECT_EQ(entry->mountResult(), MyMapMountResultSuccess);
    const Status status = statusOf(*entry);
    EXPECT_EQ(status.message, QStringLiteral("Loading the chart…"));
    EXPECT_EQ(status.info, QString()); // the empty text, not none
    EXPECT_EQ(status.preferences, std::nullopt);
    // No web button is offered before a mount, although this product says it is not installed.
    // After a successful mount the same product does offer them, as the table in the next test
    // expects.
    EXPECT_EQ(status.search, std::nullopt);
    EXPECT_EQ(status.moreInfo, std::nullopt);
    EXPECT_EQ(entry->vendorURL(), QUrl(QStringLiteral("https://www.example.org/")));
    EXPECT_EQ(entry->googleSearchURL().toString(), QStringLiteral("https://www.google.com/search?q=Test+chart+files"));
}

TEST_F(MyMapProductEntryTest, EachResultGivesItsTextsAndButtons)
{
    struct Case {
        const char* contents; // nullptr: no path set; "": a path where nothing exists
        MyMapMountResult result;
        const char* message;
        const char* info;
    };
    const Case cases[] = {
        {nullptr, MyMapMountResultNotInstalled, "This chart is not installed.", "map-mount-info-ign-not-installed"},
        {"", MyMapMountResultMoved, "The chart file cannot be found.", "map-mount-info-ign-moved"},
        {"none", MyMapMountResultCorrupted, "The chart cannot be read.", "map-mount-info-corrupted"},
        {"flat", MyMapMountResultIncompatible, "This chart is not supported.", "map-mount-info-ign-incompatible"},
        {"placed", MyMapMountResultSuccess, "The chart is ready.", nullptr},
    };
    for (const bool installed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.result << (installed ? " installed" : " not installed"));
            // Removal is needed even though SetUp() did it: the second round of the outer loop
            // starts with the path left by the "placed" case.
            if (c.contents == nullptr)
                MySettings::remove(productKey);
            else if (*c.contents == 0)
                MySettings::setString(productKey, folder.filePath(QStringLiteral("gone.chart")));
            else
                MySettings::setString(productKey, writeChart(QStringLiteral("chart"), c.contents));
            // A new entry for each case, so no result or tree carries over from the one before.
            const auto entry = TestProduct::create(installed);
            entry->mount(true);
            EXPECT_EQ(entry->mountResult(), c.result);
            EXPECT_EQ(entry->lastMountOK(), c.result == MyMapMountResultSuccess);
            const Status status = statusOf(*entry);
            EXPECT_EQ(status.message, QString::fromUtf8(c.message));
            if (c.info == nullptr) {
                EXPECT_EQ(status.info, QString());
            } else {
                QString expected = QString::fromUtf8(c.info);
                // The incompatible explanation names the application.
                if (c.result == MyMapMountResultIncompatible)
                    expected = QStringLiteral("The projection of this IGN chart is not one that Ventrel knows. "
                                              "Check that the file is the IGN aeronautical chart of France.");
                else
                    expected = MyLocalizedString(expected);
                EXPECT_EQ(status.info, expected);
            }
            // The preferences button depends on the result alone, not on whether the product is
            // installed.
            EXPECT_EQ(status.preferences,
                      c.result == MyMapMountResultSuccess ? std::nullopt : std::optional<QString>(preferences));
            // The product answers "installed" except when not installed; the web buttons follow.
            const bool offered = !(installed && c.result != MyMapMountResultNotInstalled);
            // For example, an installed product whose file has moved offers neither web button,
            // but offers both when no path is set. A product that is not installed offers them in
            // all five cases, success included.
            EXPECT_EQ(status.search, offered ? std::optional<QString>(search) : std::nullopt);
            EXPECT_EQ(status.moreInfo, offered ? std::optional<QString>(host) : std::nullopt);
            // An incompatible chart still yields a tree although its mount failed; the other
            // failures leave nothing to build from.
            EXPECT_EQ(entry->createGeoLayer() != nullptr, c.result == MyMapMountResultSuccess
                                                             || c.result == MyMapMountResultIncompatible);
        }
    }
}

TEST_F(MyMapProductEntryTest, TheMountsTreeIsHandedOverOnceThenNewTreesAreBuilt)
{
    MySettings::setString(productKey, writeChart(QStringLiteral("chart"), "placed"));
    const auto entry = TestProduct::create(true);
    entry->mount(true);
    ASSERT_TRUE(entry->lastMountOK());
    EXPECT_EQ(entry->built, 1);
    const auto first = entry->createGeoLayer();
    EXPECT_EQ(entry->built, 1); // the mount's tree
    // The mount's tree has been given away, so this call runs newLayer() again and built goes from
    // 1 to 2. Callers therefore never share a tree.
    const auto second = entry->createGeoLayer();
    EXPECT_EQ(entry->built, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

TEST_F(MyMapProductEntryTest, UnmountForgetsTheResultAndTheTree)
{
    MySettings::setString(productKey, writeChart(QStringLiteral("chart"), "none"));
    const auto entry = TestProduct::create(true);
    entry->mount(true);
    EXPECT_EQ(entry->mountResult(), MyMapMountResultCorrupted);
    entry->unmount();
    // Success is also the value of an entry that was never mounted, so it does not prove that a
    // chart is ready; the "Loading" message tells the two apart.
    EXPECT_EQ(entry->mountResult(), MyMapMountResultSuccess);
    EXPECT_EQ(entry->lastMountStatusMsg(), QStringLiteral("Loading the chart…"));
    EXPECT_EQ(entry->preferencesButtonTitle(), std::nullopt);
}

TEST_F(MyMapProductEntryTest, ANewPathTakesEffectAtTheNextMountEvenDuringAMount)
{
    const QString flat = writeChart(QStringLiteral("flat"), "flat");
    const QString placed = writeChart(QStringLiteral("placed"), "placed");
    MySettings::setString(productKey, flat);
    const auto entry = TestProduct::create(true);
    entry->mount(false);
    // What the preferences do when the file changes: unmount then mount, whether the first mount still runs or not.
    MySettings::setString(productKey, placed);
    // The first mount may or may not have read the "flat" path by now. Whatever it finds must not
    // survive this unmount, or the result below would be Incompatible.
    entry->unmount();
    entry->mount(false);
    // The wait is what gives the next check its meaning, since the result already reads Success
    // while nothing is mounted.
    ASSERT_TRUE(test::waitUntil([&] { return entry->mountState() == MyMountStateMounted; }));
    EXPECT_EQ(entry->mountResult(), MyMapMountResultSuccess);
}

TEST_F(MyMapProductEntryTest, DescriptionNamesTheEntryAndItsState)
{
    const auto entry = TestProduct::create(true);
    // The class named is the base class, because TestProduct does not supply a name of its own for
    // the description.
    EXPECT_EQ(entry->description(), QStringLiteral("MyMapProductEntry: Test chart, mountState=0, lastMountOK=1"));
}

} // namespace
