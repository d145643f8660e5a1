/*
 * Converts angles between radians, a sign with degrees, minutes and seconds, and text with a
 * hemisphere letter. Formatting goes from radians through MyDMSFromRadians to MyStringFromDMS;
 * parsing goes from text through MyDMSFromString to MyRadiansFromDMS. Infinite seconds carry
 * failure along both paths, so the intermediate steps need no separate error result. The localized
 * variants differ just in the decimal separator.
 */
#include "MyAngleText.h"

#include "MyGeodesy.h"
#include "MyNumberFormat.h"

#include <QLocale>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr MyDMS failure {0, 0, 0, infinity};

QString decimalSeparator(bool localized)
{
    return localized ? QLocale().decimalPoint() : QStringLiteral(".");
}

// A scanner over the text that skips blanks and line ends before each token, as the original's did.
class AngleScanner {
public:
    // The text is kept by reference and must outlive the scanner, whereas the separator is copied
    // because callers pass a temporary.
    AngleScanner(const QString& text, const QString& separator) : _text(text), _separator(separator) {}

    bool scanHemisphereLetters(QString& run)
    {
        skipBlanks();
        const qsizetype start = _position;
        while (_position < _text.size() && QStringLiteral("nNsSeEwW").contains(_text[_position]))
            ++_position;
        run = _text.mid(start, _position - start);
        return !run.isEmpty();
    }

    // Saturates on overflow, as the original's scanner did.
    bool scanInt(int32_t& value)
    {
        skipBlanks();
        qsizetype p = _position;
        bool negative = false;
        if (p < _text.size() && (_text[p] == u'+' || _text[p] == u'-'))
            negative = _text[p++] == u'-';
        const qsizetype digitsStart = p;
        int64_t magnitude = 0;
        while (p < _text.size() && isDigit(_text[p])) {
            // The cap is 2^31, one above INT_MAX, so that a negative number can still reach
            // INT_MIN while a positive one is clamped to 2147483647 below. Capping at every digit
            // also keeps the 64-bit product from overflowing, however long the run of digits.
            magnitude = std::min<int64_t>(magnitude * 10 + (_text[p].unicode() - u'0'), int64_t(INT_MAX) + 1);
            ++p;
        }
        if (p == digitsStart)
            return false;
        _position = p;
        const int64_t signedValue = negative ? -magnitude : magnitude;
        value = int32_t(std::clamp<int64_t>(signedValue, INT_MIN, INT_MAX));
        return true;
    }

    // [sign] digits [separator digits] [exponent], at least one digit; the exponent only when digits follow it.
    bool scanFloat(float& value)
    {
        skipBlanks();
        qsizetype p = _position;
        std::string number;
        if (p < _text.size() && (_text[p] == u'+' || _text[p] == u'-')) {
            if (_text[p] == u'-')
                number += '-';
            ++p;
        }
        int digits = scanDigits(p, number);
        // The fraction is scanned on a trial position and accepted if there is a digit on either
        // side, so "5." and ".5" both pass but a lone separator does not. The collected number
        // gets "." whatever the separator in the text was.
        if (!_separator.isEmpty() && QStringView(_text).mid(p).startsWith(_separator)) {
            qsizetype q = p + _separator.size();
            std::string fraction = ".";
            const int fractionDigits = scanDigits(q, fraction);
            if (digits + fractionDigits > 0) {
                p = q;
                number += fraction;
                digits += fractionDigits;
            }
        }
        if (digits == 0)
            return false;
        // An "e" without digits after it stays unread, because it may be the hemisphere: in "5 50
        // 55E" the seconds are 55 and the E is left for scanHemisphereLetters.
        if (p < _text.size() && (_text[p] == u'e' || _text[p] == u'E')) {
            qsizetype q = p + 1;
            std::string exponent = "e";
            if (q < _text.size() && (_text[q] == u'+' || _text[q] == u'-'))
                exponent += char(_text[q++].unicode());
            if (scanDigits(q, exponent) > 0) {
                p = q;
                number += exponent;
            }
        }
        float parsed = 0;
        if (!MyParseFloat(number, parsed))
            return false;
        _position = p;
        value = parsed;
        return true;
    }

    bool atEnd()
    {
        skipBlanks();
        return _position == _text.size();
    }

private:
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    int scanDigits(qsizetype& p, std::string& into) const
    {
        int count = 0;
        for (; p < _text.size() && isDigit(_text[p]); ++p, ++count)
            into += char(_text[p].unicode());
        return count;
    }

    void skipBlanks()
    {
        while (_position < _text.size() && _text[_position].isSpace())
            ++_position;
    }

    const QString& _text;
    const QString _separator;
    qsizetype _position = 0;
};

} // namespace

MyDMS MyDMSFromRadians(double angle)
{
    // Infinite seconds are set from the start, so the early return below already yields the marked
    // value with its sign.
    MyDMS dms {angle < 0 ? -1 : 1, 0, 0, infinity};
    const double x = std::fabs(angle) * MyRadiansToDegrees;
    if (!(x < double(INT_MAX))) // also NaN and infinity: their degrees cannot be written
        return dms;
    dms.degrees = int32_t(std::floor(x));
    const double m = (x - dms.degrees) * 60.0;
    dms.minutes = int32_t(std::floor(m));
    const float s = float((m - dms.minutes) * 60.0);
    // Rounding can produce a full minute, which the carry below removes: 10 degrees 59 minutes
    // 59.997 seconds rounds to 60.00, then becomes 11 0 0.00 instead of printing 60 seconds.
    dms.seconds = std::rint(s * 100.0f) / 100.0f;
    if (dms.seconds >= 60.0f) {
        dms.minutes += 1;
        dms.seconds -= 60.0f;
        if (dms.minutes > 59) {
            dms.degrees += 1;
            dms.minutes -= 60;
        }
    }
    return dms;
}

QString MyStringFromDMS(MyDMS dms, bool isLongitude, bool localized)
{
    if (!std::isfinite(dms.seconds))
        return QString::fromLatin1(MyInvalidAngleText);
    const char letter = isLongitude ? (dms.sign < 0 ? 'W' : 'E') : (dms.sign < 0 ? 'S' : 'N');
    // A width of 2 pads nothing, since "5.00" already has four characters, so the leading zero is
    // written into the format for seconds below 10. Seconds from MyDMSFromRadians are already
    // rounded to the hundredth, so 9.996 arrives as 10 and does not print as "010.00".
    const char* format = nullptr;
    if (isLongitude)
        format = dms.seconds < 10 ? "%c %03lli %02i 0%02.2f" : "%c %03lli %02i %02.2f";
    else
        format = dms.seconds < 10 ? "%c %02lli %02i 0%02.2f" : "%c %02lli %02i %02.2f";
    // The degrees are widened to 64 bits before the absolute value is taken, as the magnitude of
    // INT_MIN does not fit in 32 bits.
    QString text = MyCFormatQ(format, letter, std::llabs(int64_t(dms.degrees)), dms.minutes, double(dms.seconds));
    if (localized)
        text.replace(QLatin1Char('.'), decimalSeparator(true));
    return text;
}

QString MyStringFromRadians(bool isLongitude, bool localized, double angle)
{
    return MyStringFromDMS(MyDMSFromRadians(angle), isLongitude, localized);
}

QString MyLocalizedStringFromRadians(bool isLongitude, double angle)
{
    return MyStringFromRadians(isLongitude, true, angle);
}

MyDMS MyDMSFromString(const QString& text, bool localized)
{
    AngleScanner scanner(text, decimalSeparator(localized));
    QString run;
    const bool leadingRun = scanner.scanHemisphereLetters(run);
    MyDMS dms {1, 0, 0, 0};
    // The order of the scans matters, as each one continues where the last stopped. Seconds are
    // required too, so "N 45 13" fails.
    if (!scanner.scanInt(dms.degrees) || !scanner.scanInt(dms.minutes) || !scanner.scanFloat(dms.seconds))
        return failure;
    // Trailing letters are scanned only when none came first. With letters on both sides, the
    // second run stays unread and the end check rejects the text.
    if (!leadingRun && !scanner.scanHemisphereLetters(run))
        return failure;
    if (!scanner.atEnd())
        return failure;
    const QString upper = run.toUpper();
    dms.sign = (upper == QLatin1String("S") || upper == QLatin1String("W")) ? -1 : 1;
    return dms;
}

double MyRadiansFromDMS(MyDMS dms)
{
    // Tested first because infinite seconds multiplied by the failure value's sign of 0 would give
    // NaN instead of infinity. For ordinary values, S 45 30 00 gives 45.5 * -1 degrees, about
    // -0.794 radians.
    if (dms.seconds == infinity)
        return std::numeric_limits<double>::infinity();
    return (dms.degrees + dms.minutes / 60.0 + dms.seconds / 3600.0) * dms.sign * MyDegreesToRadians;
}

double MyRadiansFromString(const QString& text, bool localized)
{
    return MyRadiansFromDMS(MyDMSFromString(text, localized));
}

double MyRadiansFromLocalizedString(const QString& text)
{
    return MyRadiansFromString(text, true);
}
