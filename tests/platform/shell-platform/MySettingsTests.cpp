/*
 * Checks what the typed readers of MySettings give for absent, matching and mismatched values. One
 * test writes through MySettings and looks at the result with a plain QSettings, another stores
 * through QSettings and reads through MySettings, so both directions are covered. The tests share
 * one key, which the fixture clears around each of them.
 */
#include "MySettings.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

const QString key = QStringLiteral("MySettingsTestsKey");

class MySettingsTest : public ::testing::Test {
protected:
    // Settings outlast the process, so a value left by a run that ended before TearDown has to go
    // too.
    void SetUp() override { MySettings::remove(key); }
    void TearDown() override { MySettings::remove(key); }
};

} // namespace

TEST_F(MySettingsTest, AbsentKeyReadsAsEmptyZeroAndFalse)
{
    EXPECT_FALSE(MySettings::contains(key));
    EXPECT_EQ(MySettings::stringForKey(key), QString());
    EXPECT_EQ(MySettings::integerForKey(key), 0);
    EXPECT_FALSE(MySettings::boolForKey(key));
}

TEST_F(MySettingsTest, ValuesReadBackAndReachTheSettingsFile)
{
    // This number needs more than 32 bits, so narrowing it to an int on the way in or out would
    // show.
    MySettings::setInteger(key, -1234567890123LL);
    EXPECT_EQ(MySettings::integerForKey(key), -1234567890123LL);
    // Stored as C-locale text whatever the user's locale (this test also runs under fr_FR).
    EXPECT_EQ(QSettings().value(key).toString(), QStringLiteral("-1234567890123"));

    MySettings::setBool(key, true);
    EXPECT_TRUE(MySettings::boolForKey(key));
    MySettings::setBool(key, false);
    EXPECT_FALSE(MySettings::boolForKey(key));
    // A stored false still counts as present, although it reads the same as an absent key.
    EXPECT_TRUE(MySettings::contains(key));

    MySettings::setString(key, QStringLiteral("LFLG"));
    EXPECT_EQ(MySettings::stringForKey(key), QStringLiteral("LFLG"));
    MySettings::remove(key);
    EXPECT_FALSE(QSettings().contains(key));
}

TEST_F(MySettingsTest, ValueOfTheWrongKindReadsAsAbsent)
{
    struct Case {
        QVariant stored;
        int64_t integer;
        bool boolean;
        QString text;
    };
    // The readers judge the same value independently: "YES" is 0 but true, and "1,5" is 0, not a
    // partial 1. Spaces around " 12 " are ignored for the number and kept in the text.
    const Case cases[] = {
        {QStringLiteral("LFLG"), 0, false, QStringLiteral("LFLG")},
        {QStringLiteral("7"), 7, true, QStringLiteral("7")},
        {QStringLiteral(" 12 "), 12, true, QStringLiteral(" 12 ")},
        {QStringLiteral("1,5"), 0, false, QStringLiteral("1,5")},
        {QStringLiteral("YES"), 0, true, QStringLiteral("YES")},
        {QStringLiteral("TRUE"), 0, true, QStringLiteral("TRUE")},
        {QStringList({"a", "b"}), 0, false, QString()},
        {42, 42, true, QStringLiteral("42")},
    };
    for (const Case& c : cases) {
        QSettings().setValue(key, c.stored);
        EXPECT_EQ(MySettings::integerForKey(key), c.integer) << c.stored.toString().toStdString();
        EXPECT_EQ(MySettings::boolForKey(key), c.boolean) << c.stored.toString().toStdString();
        EXPECT_EQ(MySettings::stringForKey(key), c.text) << c.stored.toString().toStdString();
    }
}
