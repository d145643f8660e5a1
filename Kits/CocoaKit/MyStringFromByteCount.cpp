/*
 * Formats a byte count by finding the first table row whose limit lies above it, dividing by that
 * row's divisor and appending the localized unit name.
 */
#include "MyStringFromByteCount.h"

#include "MyLocalizedString.h"
#include "MyNumberFormat.h"

QString MyStringFromByteCount(uint64_t count)
{
    struct Range {
        uint64_t below;
        const char* format;
        double divisor;
        const char* unitKey;
    };
    static constexpr Range ranges[] = {
        {1'000, "%0.0f", 1, "string-from-byte-unit-byte"},
        {10'000, "%0.2f", 1e3, "string-from-byte-unit-kbyte"},
        {1'000'000, "%0.1f", 1e3, "string-from-byte-unit-kbyte"},
        {10'000'000, "%0.2f", 1e6, "string-from-byte-unit-mbyte"},
        {1'000'000'000, "%0.1f", 1e6, "string-from-byte-unit-mbyte"},
        {1'000'000'000'000, "%0.2f", 1e9, "string-from-byte-unit-gbyte"},
        {UINT64_MAX, "%0.2f", 1e12, "string-from-byte-unit-tbyte"},
    };
    const Range* range = ranges;
    // The last row acts as a catch-all, so the search cannot run off the table. A count of
    // 1'500'000 passes three rows and stops at 10'000'000, giving 1.50 with the mbyte unit.
    while (range->below != UINT64_MAX && count >= range->below)
        ++range;
    return MyCFormatQ(range->format, double(count) / range->divisor) + u' '
        + MyLocalizedString(QString::fromLatin1(range->unitKey), QStringLiteral("CocoaKit"));
}
