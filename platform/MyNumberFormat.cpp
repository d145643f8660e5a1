/*
 * Formats and parses numbers the same way whatever locale the program runs in. Formatting ends in
 * MyCFormatV, which puts the calling thread in the C locale for the length of the call and then
 * restores the previous one. The parsing functions share one template over std::from_chars, which
 * does not depend on a locale, and add rules for white space, signs and special values.
 */
#include "MyNumberFormat.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <type_traits>
#include <vector>

namespace {

// The "C" locale, made once and used for the duration of one call on the calling thread only.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

std::string_view trimmed(std::string_view text)
{
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// One sign at most: from_chars takes a minus but no plus, so a plus is dropped only when no sign follows it.
template <typename T>
bool parseNumber(std::string_view text, T& result, bool allowSpecial = false)
{
    text = trimmed(text);
    // "+5" loses its plus and reads as 5. "+-5" keeps it and fails, "++5" loses one and fails on
    // the other, and a lone "+" fails as it stands.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    T value {};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end pointer rejects text with a rest, such as "12 km", where from_chars stops
    // happily after 12. The error code covers text without a number and values out of range, such
    // as 3000000000 for an int32_t.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars itself accepts "inf" and "nan", so they are turned away here.
        if (!allowSpecial && !std::isfinite(value))
            return false;
    }
    result = value;
    return true;
}

} // namespace

std::string MyCFormatV(const char* format, va_list args)
{
    const locale_t previous = uselocale(cLocale());
    char small[256];
    va_list copy;
    // vsnprintf uses up the list it is given. The first call gets a copy, so that args is still
    // unread if a second call is needed.
    va_copy(copy, args);
    const int length = vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string text;
    if (length < 0) {
        // A negative length means the format could not be converted; the caller gets an empty
        // text.
        text.clear();
    } else if (size_t(length) < sizeof small) {
        // The length leaves out the closing null: 255 characters still fit in the small buffer,
        // while 256 take a second pass with a buffer of 257.
        text.assign(small, size_t(length));
    } else {
        std::vector<char> large(size_t(length) + 1);
        vsnprintf(large.data(), large.size(), format, args);
        text.assign(large.data(), size_t(length));
    }
    uselocale(previous);
    return text;
}

std::string MyCFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = MyCFormatV(format, args);
    va_end(args);
    return text;
}

QString MyCFormatQ(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = MyCFormatV(format, args);
    va_end(args);
    return QString::fromStdString(text);
}

bool MyParseDouble(std::string_view text, double& result, bool allowSpecial)
{
    return parseNumber(text, result, allowSpecial);
}

bool MyParseFloat(std::string_view text, float& result, bool allowSpecial)
{
    return parseNumber(text, result, allowSpecial);
}

bool MyParseInt64(std::string_view text, int64_t& result)
{
    return parseNumber(text, result);
}

bool MyParseInt32(std::string_view text, int32_t& result)
{
    return parseNumber(text, result);
}
