/*
 * Checks printf-style formatting and the strict parsing of numbers, both independent of the user's
 * locale.
 */
#include "MyNumberFormat.h"

#include <gtest/gtest.h>

TEST(MyNumberFormat, FormatsLikePrintfInTheCLocaleWhateverTheUserLocale)
{
    // printf rounds on the binary value: 0.125 is exact and goes to even, 2.675 is below the half.
    EXPECT_EQ(MyCFormat("%.2f", 0.125), "0.12");
    EXPECT_EQ(MyCFormat("%.2f", 2.675), "2.67");
    EXPECT_EQ(MyCFormat("%.0f", 2.5), "2");
    EXPECT_EQ(MyCFormat("%.1f %03d", -1.25, 7), "-1.2 007");
    EXPECT_EQ(MyCFormatQ("%g", 1e-7), QStringLiteral("1e-07"));
    // Makes a result of 1002 characters, which must not be cut short.
    const std::string longText(1000, 'x');
    EXPECT_EQ(MyCFormat("%s.%d", longText.c_str(), 5), longText + ".5");
}

TEST(MyNumberFormat, ParsesWholeTextsOnly)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5}, {" -2.25 ", true, -2.25}, {"+3", true, 3.0}, {"1e3", true, 1000.0},
        {"1,5", false, 0}, {"", false, 0}, {"  ", false, 0}, {"1.5x", false, 0}, {"inf", false, 0},
        {"nan", false, 0}, {"0x10", false, 0}, {"1 000", false, 0}, {"+-3", false, 0}, {"+ 3", false, 0},
    };
    for (const Case& c : cases) {
        // Surrounding spaces are accepted, but a comma, inner spaces, trailing letters or a second
        // sign refuse the whole text.
        double value = 0;
        EXPECT_EQ(MyParseDouble(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    double special = 0;
    // The third argument admits infinities, which the table above shows refused without it.
    EXPECT_TRUE(MyParseDouble("-inf", special, true));
    EXPECT_TRUE(std::isinf(special));

    int32_t small = 0;
    EXPECT_TRUE(MyParseInt32("-42", small));
    EXPECT_EQ(small, -42);
    // This is 2 to the power 32, which cut to 32 bits would give 0. A refusal must leave the
    // earlier -42 in place.
    EXPECT_FALSE(MyParseInt32("4294967296", small));
    EXPECT_EQ(small, -42);
    EXPECT_FALSE(MyParseInt32("+-7", small));
    EXPECT_EQ(small, -42);
    int64_t large = 0;
    EXPECT_TRUE(MyParseInt64("4294967296", large));
    EXPECT_EQ(large, 4294967296LL);
}
