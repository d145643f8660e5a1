#include "MyLocalizedNumber.h"

#include "MyNumberFormat.h"

#include <QLocale>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool MyScanLocalizedFloat(const QString& text, float& result)
{
    const QString decimalPoint = QLocale().decimalPoint();
    const QString trimmed = text.trimmed();
    // Only digits, signs, an exponent and the locale's separator: anything else (a group separator, a point in a
    // locale whose separator is a comma, letters of "inf" and "nan") refuses the text.
    std::string ascii;
    ascii.reserve(size_t(trimmed.size()));
    for (qsizetype i = 0; i < trimmed.size();) {
        const QChar c = trimmed[i];
        if (QStringView(trimmed).sliced(i).startsWith(decimalPoint)) {
            ascii += '.';
            i += decimalPoint.size();
            continue;
        }
        if (!isAsciiDigit(c) && c != u'+' && c != u'-' && c != u'e' && c != u'E')
            return false;
        ascii += char(c.unicode());
        ++i;
    }
    return MyParseFloat(ascii, result);
}

QString MyFormatLocalizedFixed(double value, int decimals)
{
    QString text = MyCFormatQ("%.*f", decimals, value);
    return text.replace(u'.', QLocale().decimalPoint());
}
