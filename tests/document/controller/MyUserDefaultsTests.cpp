/*
 * Checks the preference accessors against the QSettings store: what a getter returns when its key
 * is absent, valid or unusable, and when a setter emits a change signal. The fixture empties the
 * store before and after a test, so a test begins with the defaults in force. Tests write raw
 * strings through QSettings to imitate stored values the setters are not asked for, then read them
 * back through the getters. The form layout test also depends on the global MyAppDel, which it
 * points at local objects and the fixture sets back to null.
 */
#include "MyAppDel.h"
#include "MySettings.h"
#include "MyUserDefaults.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Models are opaque to the document layer: distinct addresses stand for them.
char basic, vksv1, klv;
// These pointers may be compared but not dereferenced: no MyFormLayout exists at the addresses.
const MyFormLayout* const modelBasic = reinterpret_cast<const MyFormLayout*>(&basic);
const MyFormLayout* const modelVKSv1 = reinterpret_cast<const MyFormLayout*>(&vksv1);
const MyFormLayout* const modelKLV = reinterpret_cast<const MyFormLayout*>(&klv);

class ModelList : public MyAppDelegateServices {
public:
    QList<const MyFormLayout*> formLayoutArray() const override { return {modelBasic, modelVKSv1, modelKLV}; }
    // A pointer other than the first two, null included, gets llid.klv, so a further model needs a
    // branch of its own.
    QString identifierOfFormLayout(const MyFormLayout* model) const override
    {
        return model == modelBasic ? QStringLiteral("llid.basic")
            : model == modelVKSv1  ? QStringLiteral("llid.vksv1")
                                   : QStringLiteral("llid.klv");
    }
};

class MyUserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override
    {
        QSettings().clear();
        // The delegate of a test is a local object, so keeping the pointer would leave it dangling
        // for the next test.
        MyAppDel = nullptr;
    }
};

} // namespace

TEST_F(MyUserDefaultsTest, HomeAirportPostsOnlyWhenItChanges)
{
    QSignalSpy spy(&MyUserDefaults::shared(), &MyUserDefaults::homeAirportDidChange);
    EXPECT_EQ(MyHomeAirportCode(QStringLiteral("LFLG")), QStringLiteral("LFLG"));
    MySetHomeAirportCode(QStringLiteral("LFLS"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<QObject*>(), QCoreApplication::instance());
    EXPECT_EQ(MyHomeAirportCode(QStringLiteral("LFLG")), QStringLiteral("LFLS"));
    MySetHomeAirportCode(QStringLiteral("LFLS"));
    EXPECT_EQ(spy.count(), 1);
    MySetHomeAirportCode(QStringLiteral("LFLY"));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(QSettings().value(QStringLiteral("HomeAirportCode")).toString(), QStringLiteral("LFLY"));
}

TEST_F(MyUserDefaultsTest, AtlasFolderPostsWithTheSenderAndNothingRemovesIt)
{
    QObject window;
    QSignalSpy spy(&MyUserDefaults::shared(), &MyUserDefaults::atlasFolderDidChange);
    MySetAtlasFolder(QStringLiteral("/data/atlas"), &window);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<QObject*>(), &window);
    EXPECT_EQ(MyAtlasFolder(QStringLiteral("/default")), QStringLiteral("/data/atlas"));

    // A null string removes the key, which counts as a change the first time (1 to 2) and not once
    // the key is gone.
    MySetAtlasFolder(QString(), &window);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("AtlasFolder")));
    EXPECT_EQ(MyAtlasFolder(QStringLiteral("/default")), QStringLiteral("/default"));
    MySetAtlasFolder(QString(), &window);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(MyUserDefaultsTest, AtlasFilterAndItem)
{
    EXPECT_EQ(MyLastSelectedAtlasFilter(2), 2);
    MySetLastSelectedAtlasFilter(4);
    EXPECT_EQ(MyLastSelectedAtlasFilter(2), 4);
    // Storing 2 removes the key, so the getter hands back whatever fallback it is given; asking
    // with 3 shows that no 2 is left behind.
    MySetLastSelectedAtlasFilter(2);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("LastSelectedAtlasFilter")));
    EXPECT_EQ(MyLastSelectedAtlasFilter(3), 3);
    // Out-of-range numbers and text give the caller's fallback; nothing is clamped, unlike the
    // update period.
    for (const char* stored : {"0", "6", "-1", "two"}) {
        QSettings().setValue(QStringLiteral("LastSelectedAtlasFilter"), QString::fromLatin1(stored));
        EXPECT_EQ(MyLastSelectedAtlasFilter(2), 2) << stored;
    }

    EXPECT_EQ(MyLastSelectedAtlasItem(QStringLiteral("LFLG")), QStringLiteral("LFLG"));
    MySetLastSelectedAtlasItem(QStringLiteral("LFLS"));
    EXPECT_EQ(MyLastSelectedAtlasItem(QStringLiteral("LFLG")), QStringLiteral("LFLS"));
    MySetLastSelectedAtlasItem(QString());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("LastSelectedAtlasItem")));
}

TEST_F(MyUserDefaultsTest, UpdatePeriodIsWeeklyWhenAbsentAndClamped)
{
    EXPECT_EQ(MyUpdateCheckPeriod(), 1);
    // Here out-of-range numbers move to the nearest end of 0 to 2: 7 gives 2 and -3 gives 0, not
    // the default 1.
    const std::pair<const char*, int> cases[] = {{"7", 2}, {"-3", 0}, {"0", 0}, {"2", 2}};
    for (const auto& [stored, expected] : cases) {
        QSettings().setValue(QStringLiteral("UpdateCheckPeriod"), QString::fromLatin1(stored));
        EXPECT_EQ(MyUpdateCheckPeriod(), expected) << stored;
    }
    MySetUpdateCheckPeriod(0);
    EXPECT_EQ(MyUpdateCheckPeriod(), 0);
}

TEST_F(MyUserDefaultsTest, LastCheckDateReadsBackTheSameInAnyLocale)
{
    EXPECT_FALSE(MyLastUpdateCheckDate().isValid());
    // The 535 milliseconds must survive storage, which a format ending at seconds would lose.
    const QDateTime date(QDate(2009, 3, 14), QTime(15, 9, 26, 535));
    MySetLastUpdateCheckDate(date);
    EXPECT_EQ(MyLastUpdateCheckDate(), date);
    EXPECT_EQ(MyLastUpdateCheckDate().toMSecsSinceEpoch(), date.toMSecsSinceEpoch());
    QSettings().setValue(QStringLiteral("LastUpdateCheckDate"), QStringLiteral("sam. 14 mars 2009 15:09:26"));
    EXPECT_FALSE(MyLastUpdateCheckDate().isValid()) << "an unreadable date counts as no check";
}

TEST_F(MyUserDefaultsTest, SaveCountAndBundleInformation)
{
    EXPECT_EQ(MySaveCount(), 0);
    MySetSaveCount(41);
    MySetSaveCount(MySaveCount() + 1);
    EXPECT_EQ(MySaveCount(), 42);
    EXPECT_EQ(QSettings().value(QStringLiteral("SaveCount")).toString(), QStringLiteral("42"));
    EXPECT_EQ(MyBuiltinVersionNumber(), 36.0);
    EXPECT_EQ(MyBundleName(), QStringLiteral("Ventrel"));
    EXPECT_TRUE(MyGoogleMapsURLPattern().endsWith(QStringLiteral("/?q=%F,%F(%@)&t=k")));
}

TEST_F(MyUserDefaultsTest, PreferredFormLayoutFallsBackToTheFirstModel)
{
    EXPECT_EQ(MyPreferredFormLayout(), nullptr) << "no application delegate, no model";
    ModelList models;
    MyAppDel = &models;
    EXPECT_EQ(MyPreferredFormLayout(), modelBasic);
    // The identifier is stored, not the pointer, and reading looks it up among the delegate's
    // models; an identifier without a match gives the first model.
    MySetPreferredFormLayout(modelKLV);
    EXPECT_EQ(QSettings().value(QStringLiteral("PreferredFormLayout")).toString(), QStringLiteral("llid.klv"));
    EXPECT_EQ(MyPreferredFormLayout(), modelKLV);
    QSettings().setValue(QStringLiteral("PreferredFormLayout"), QStringLiteral("llid.gone"));
    EXPECT_EQ(MyPreferredFormLayout(), modelBasic);

    // With the base class as delegate there is no first model to fall back on.
    MyAppDelegateServices none;
    MyAppDel = &none;
    EXPECT_EQ(MyPreferredFormLayout(), nullptr);
}
