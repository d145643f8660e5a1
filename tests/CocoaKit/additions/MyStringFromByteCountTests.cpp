/*
 * Checks byte counts written in powers of 1000. The raw count picks the unit and the decimals
 * before rounding: 9999 is 9.999 KB and gives 10.00 KB, while 10000 already drops to one decimal.
 */
#include "MyStringFromByteCount.h"

#include <cstdint>
#include <gtest/gtest.h>

TEST(MyStringFromByteCount, DecimalUnitsAndDigitsByRange)
{
    struct Case {
        uint64_t count;
        const char* text;
    } const cases[] = {
        {0, "0 bytes"},
        {999, "999 bytes"},
        {1000, "1.00 KB"},
        {9999, "10.00 KB"},
        {10000, "10.0 KB"},
        {999999, "1000.0 KB"},
        {1000000, "1.00 MB"},
        {130000000, "130.0 MB"},
        {1500000000, "1.50 GB"},
        {999999999999, "1000.00 GB"},
        {2000000000000, "2.00 TB"},
        {UINT64_MAX, "18446744.07 TB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyStringFromByteCount(c.count), QString::fromLatin1(c.text)) << c.count;
}
