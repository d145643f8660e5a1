/*
 * Splits the text of a projection file into a dictionary once, on construction, and converts
 * single values on demand. geoProjection checks the two names, reads six numbers through the
 * accessors and passes them as PROJ parameters. Positive infinity is the mark for an unreadable
 * value all along that path, while a missing key counts as 0 and does not stop it.
 */
#include "MyCartabossyProjData.h"

#include "MapLibraryLog.h"
#include "MyAngleText.h"
#include "MyGeoProjection.h"
#include "MyNumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Serves as the failure mark of the number readers. leadingNumber refuses results that are not
// finite, so a number it has read cannot be mistaken for the mark.
constexpr double infinity = std::numeric_limits<double>::infinity();

bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The leading decimal number of the text, "." as separator, C's syntax without "inf" or "nan"; +infinity when
// there is none or it does not fit a double.
double leadingNumber(const QString& text)
{
    const std::string bytes = text.trimmed().toStdString();
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    // One sign at most: a plus is dropped (from_chars takes none), so a minus may not follow it ("+-3").
    const bool plus = begin != end && *begin == '+';
    if (plus)
        ++begin;
    // The first character is checked here because from_chars would also accept "inf" and "nan".
    if (begin == end
        || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.' || (*begin == '-' && !plus)))
        return infinity;
    // The same check behind a minus sign, which keeps out "-inf" and a minus standing alone.
    if (*begin == '-' && (begin + 1 == end || !(std::isdigit(static_cast<unsigned char>(begin[1])) || begin[1] == '.')))
        return infinity;
    double value = 0;
    // Conversion ignores the locale and stops at the first character that does not fit, so "600000
    // m" gives 600000. A number too large for a double comes back as an error.
    const auto [next, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || next == begin || !std::isfinite(value))
        return infinity;
    return value;
}

} // namespace

// Only the splitting is done here. Numbers are converted anew at each accessor call, so a bad or
// missing value is logged each time it is asked for.
MyCartabossyProjData::MyCartabossyProjData(const QByteArray& data)
    : _projDictionary(parseProjData(QString::fromLatin1(data)))
{
}

QHash<QString, QString> MyCartabossyProjData::parseProjData(const QString& text)
{
    QHash<QString, QString> dictionary;
    const qsizetype length = text.size();
    qsizetype p = 0;
    auto skip = [&] {
        while (p < length && isSkipped(text[p]))
            ++p;
    };
    // Each turn that goes on moves p past at least one "=", so the loop ends.
    while (true) {
        skip();
        const qsizetype equals = text.indexOf(u'=', p);
        if (equals < 0)
            break;
        // Text without "=" becomes part of the next key: after a line "notes", the record
        // "Datum=WGE" is stored under "notes", the line end and "datum", and a lookup of "datum"
        // misses it.
        const QString key = text.mid(p, equals - p).trimmed().toLower();
        p = equals + 1;
        // This skip also crosses line ends, so a key with nothing after its "=" takes the whole
        // next record as its value.
        skip();
        if (p >= length)
            break;
        // With "Datum=WGE" followed by CR and LF, p is 6 and lineEnd 9, which stores "WGE" under
        // "datum". The CR and LF are then passed over by the skip at the top of the loop.
        qsizetype lineEnd = text.indexOf(u'\r', p);
        if (lineEnd < 0)
            lineEnd = length;
        dictionary.insert(key, text.mid(p, lineEnd - p).trimmed());
        p = lineEnd;
    }
    return dictionary;
}

double MyCartabossyProjData::doubleValueForKey(const QString& key, const QHash<QString, QString>& dictionary)
{
    const char* method = "-[MyCartabossyProjData doubleValueForKey:fromDictionary:]";
    const auto found = dictionary.constFind(key);
    if (found == dictionary.constEnd()) {
        MyLog(lcMapLibrary, "%s did not find %s key", method, MyUtf8(key));
        // Unlike infinity, 0 is accepted by geoProjection, so a file without false_easting still
        // gives a projection, with an offset of 0.
        return 0;
    }
    const double value = leadingNumber(*found);
    if (value == infinity)
        MyLog(lcMapLibrary, "%s failed to convert value %s for key %s to double", method, MyUtf8(*found),
              MyUtf8(key));
    return value;
}

double MyCartabossyProjData::coordValueForKey(const QString& key, const QHash<QString, QString>& dictionary)
{
    const char* method = "-[MyCartabossyProjData coordValueForKey:fromDictionary:]";
    const auto found = dictionary.constFind(key);
    if (found == dictionary.constEnd()) {
        MyLog(lcMapLibrary, "%s did not find %s key", method, MyUtf8(key));
        return 0;
    }
    // Files are read the same whatever the user's locale: "." is the decimal separator.
    const double value = MyRadiansFromString(*found, false);
    if (value == infinity)
        MyLog(lcMapLibrary, "%s failed to convert value %s for key %s to double", method, MyUtf8(*found),
              MyUtf8(key));
    return value;
}

QString MyCartabossyProjData::projection() const
{
    return _projDictionary.value(QStringLiteral("projection"));
}

QString MyCartabossyProjData::datum() const
{
    return _projDictionary.value(QStringLiteral("datum"));
}

double MyCartabossyProjData::originLatitude() const
{
    return coordValueForKey(QStringLiteral("origin_latitude"), _projDictionary);
}

double MyCartabossyProjData::centralMeridian() const
{
    return coordValueForKey(QStringLiteral("central_meridian"), _projDictionary);
}

double MyCartabossyProjData::stdParallel1() const
{
    return coordValueForKey(QStringLiteral("std_parallel_1"), _projDictionary);
}

double MyCartabossyProjData::stdParallel2() const
{
    return coordValueForKey(QStringLiteral("std_parallel_2"), _projDictionary);
}

double MyCartabossyProjData::falseEasting() const
{
    return doubleValueForKey(QStringLiteral("false_easting"), _projDictionary);
}

double MyCartabossyProjData::falseNorthing() const
{
    return doubleValueForKey(QStringLiteral("false_northing"), _projDictionary);
}

std::shared_ptr<const MyGeoProjection> MyCartabossyProjData::geoProjection() const
{
    const char* method = "-[MyCartabossyProjData geoProjection]";
    // Values keep their case when parsed, so this comparison and the next are case-sensitive,
    // though keys are not. A missing record gives an empty text and is refused here too.
    if (projection() != QLatin1String("Lambert_Conformal_Conic")) {
        MyLog(lcMapLibrary, "%s unexpected projection %s", method, MyUtf8(projection()));
        return nullptr;
    }
    if (datum() != QLatin1String("WGE")) {
        MyLog(lcMapLibrary, "%s unexpected datum %s", method, MyUtf8(datum()));
        return nullptr;
    }
    // Read in this order, stopping at the first value that cannot be read.
    double origin, meridian, parallel1, parallel2, easting, northing;
    // The chain of || leaves at the first infinity, so all six variables have been assigned once
    // this test is passed.
    if ((origin = originLatitude()) == infinity || (meridian = centralMeridian()) == infinity
        || (parallel1 = stdParallel1()) == infinity || (parallel2 = stdParallel2()) == infinity
        || (easting = falseEasting()) == infinity || (northing = falseNorthing()) == infinity)
        return nullptr;
    // The angles were read in radians and PROJ takes degrees: "N 46 48 00.00" is about 0.816814
    // radians, which times this factor gives 46.8 for lat_0.
    const double toDegrees = 57.29577951308232;
    // Only the parallels, the origin and the false offsets come from the file. The scale factor,
    // the ellipsoid and the unit are fixed here for all files.
    return MyGeoProjection::create(QStringLiteral("Lambert Cartabossy"), 1,
                                   {QStringLiteral("proj=lcc"), MyCFormatQ("lat_1=%F", parallel1 * toDegrees),
                                    MyCFormatQ("lat_2=%F", parallel2 * toDegrees),
                                    MyCFormatQ("lat_0=%F", origin * toDegrees),
                                    MyCFormatQ("lon_0=%F", meridian * toDegrees), MyCFormatQ("x_0=%F", easting),
                                    MyCFormatQ("y_0=%F", northing), QStringLiteral("k_0=0.99987742"),
                                    QStringLiteral("a=6378249.2"), QStringLiteral("rf=293.4660213"),
                                    QStringLiteral("ellps=clrk80"), QStringLiteral("units=m")});
}
