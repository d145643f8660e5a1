#pragma once
// Angles in radians to and from degrees, minutes and seconds, and their text ("N 45 13 05.00", "E 005 50 55.00").
// Plain text uses "." as decimal separator; localized text uses the user's.
#include <QString>
#include <cstdint>

struct MyDMS {
    int32_t sign;    // +1 or -1; 0 only in the failure value of MyDMSFromString
    int32_t degrees;
    int32_t minutes;
    float seconds;   // +infinity marks a failed parse or an angle that has no degrees (non-finite, out of range)
};

// The text of an angle that cannot be written in degrees (infinite, NaN, or beyond the range of the degrees).
inline constexpr const char* MyInvalidAngleText = "--";

// Seconds rounded to the hundredth, carried into minutes and degrees. A non-finite angle, or one whose degrees do
// not fit, gives {sign, 0, 0, +infinity}.
MyDMS MyDMSFromRadians(double angle);

QString MyStringFromDMS(MyDMS dms, bool isLongitude, bool localized);
QString MyStringFromRadians(bool isLongitude, bool localized, double angle);
QString MyLocalizedStringFromRadians(bool isLongitude, double angle);

// Parses "[letters] degrees minutes seconds [letters]" with hemisphere letters on exactly one side. A run of
// exactly "S" or "W" (any case) is negative, every other run positive. Failure: {0, 0, 0, +infinity}.
MyDMS MyDMSFromString(const QString& text, bool localized);
// (degrees + minutes/60 + seconds/3600) × sign in radians; +infinity for the failure value.
double MyRadiansFromDMS(MyDMS dms);
// +infinity on failure.
double MyRadiansFromString(const QString& text, bool localized);
double MyRadiansFromLocalizedString(const QString& text);
