#pragma once
// Numbers in files, parameter strings and logs never follow the user's locale: these functions format like C's
// printf in the "C" locale (halves rounded on the binary value, as printf does) and parse with std::from_chars.
#include <QString>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

std::string MyCFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string MyCFormatV(const char* format, va_list args);
QString MyCFormatQ(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whole-text parses in the C locale: no leading or trailing characters (white space around is allowed),
// no "inf" or "nan" unless allowSpecial. Return false and leave the result unchanged on failure.
bool MyParseDouble(std::string_view text, double& result, bool allowSpecial = false);
bool MyParseFloat(std::string_view text, float& result, bool allowSpecial = false);
bool MyParseInt64(std::string_view text, int64_t& result);
bool MyParseInt32(std::string_view text, int32_t& result);
