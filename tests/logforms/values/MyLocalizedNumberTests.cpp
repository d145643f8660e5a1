// Typed numbers follow the user's locale for the decimal separator only; this file runs in English and French.
#include "MyLocalizedNumber.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The case's text with "#" replaced by the locale's decimal separator and "~" by the other one.
QString localized(const char* pattern)
{
    const QString separator = QLocale().decimalPoint();
    const QString other = separator == QStringLiteral(".") ? QStringLiteral(",") : QStringLiteral(".");
    return QString::fromUtf8(pattern).replace(u'#', separator).replace(u'~', other);
}

struct ScanCase {
    const char* pattern;
    bool readable;
    float value;
};

class LocalizedFloatTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(LocalizedFloatTest, ReadsOneNumberAndNothingElse)
{
    const ScanCase& c = GetParam();
    float value = -99;
    EXPECT_EQ(MyScanLocalizedFloat(localized(c.pattern), value), c.readable) << c.pattern;
    EXPECT_EQ(value, c.readable ? c.value : -99.0f) << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizedFloatTest,
    ::testing::Values(ScanCase {"1#5", true, 1.5f}, ScanCase {"  1#5\t", true, 1.5f}, ScanCase {"90", true, 90.0f},
                      ScanCase {"-3#25", true, -3.25f}, ScanCase {"+7", true, 7.0f}, ScanCase {"#5", true, 0.5f},
                      ScanCase {"1e2", true, 100.0f}, ScanCase {"0", true, 0.0f},
                      // The other separator is a group separator or no number at all.
                      ScanCase {"1~5", false, 0}, ScanCase {"1~000", false, 0}, ScanCase {"1 000", false, 0},
                      ScanCase {"1\u00a0000", false, 0}, ScanCase {"1\u202f000", false, 0},
                      ScanCase {"1#5x", false, 0}, ScanCase {"x1", false, 0}, ScanCase {"", false, 0},
                      ScanCase {"   ", false, 0}, ScanCase {"inf", false, 0}, ScanCase {"-inf", false, 0},
                      ScanCase {"nan", false, 0}, ScanCase {"infinity", false, 0}, ScanCase {"1e60", false, 0},
                      ScanCase {"1#5 2", false, 0}, ScanCase {"0x10", false, 0}, ScanCase {"-", false, 0}));

TEST(LocalizedFixed, RoundsHalvesToEvenWithTheLocaleSeparator)
{
    EXPECT_EQ(MyFormatLocalizedFixed(118.5, 3), localized("118#500"));
    EXPECT_EQ(MyFormatLocalizedFixed(0.125, 2), localized("0#12")); // 0.125 is exact: the half goes to even
    EXPECT_EQ(MyFormatLocalizedFixed(0.375, 2), localized("0#38"));
    EXPECT_EQ(MyFormatLocalizedFixed(2.5, 0), QStringLiteral("2"));
    EXPECT_EQ(MyFormatLocalizedFixed(-1.25, 1), localized("-1#2"));
}

} // namespace

namespace {

TEST(LocalizedFloat, FrenchRunsUseTheDecimalComma)
{
    if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("fr"))) {
        EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    }
}

} // namespace
