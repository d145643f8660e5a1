/*
 * Wraps a map projection library so that callers exchange latitude and longitude for projected
 * points with a plain success flag. Creation rewrites angles written in degrees and minutes, then
 * initialises the library object that both conversions share. The box conversions run the point
 * conversions on four corners and take the extremes. The built-in projections pass through the
 * same creation path on first request and are kept in function-local statics, whose initialisation
 * C++ makes thread-safe.
 */
#include "MyGeoProjection.h"

#include "GeoKitLog.h"
#include "MyPrecondition.h"
#include "MyProj.h"
#include "MyRect.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// "59o40'" (degrees o minutes ' [seconds "] [hemisphere]) as decimal degrees; other values unchanged. The library
// would read such a value as 59 degrees and drop the minutes without a word.
std::string libraryParameter(const QString& parameter)
{
    // The whole value must match and the letter o after the degrees is required, so lcc, WGS84 and
    // 46.8 pass through as they are. Groups 1 to 5 hold sign, degrees, minutes, seconds and
    // hemisphere.
    static const QRegularExpression degreesMinutes(QStringLiteral(
        R"re(^([+-]?)(\d+(?:\.\d*)?)[oO](?:(\d+(?:\.\d*)?)')?(?:(\d+(?:\.\d*)?)")?([NnSsEeWw]?)$)re"));
    const qsizetype equals = parameter.indexOf(u'=');
    if (equals >= 0) {
        const QRegularExpressionMatch match = degreesMinutes.match(QStringView(parameter).mid(equals + 1));
        if (match.hasMatch()) {
            auto number = [&](int group) {
                // An absent group is empty text: from_chars then leaves value at 0, so 59o alone
                // reads as 59 degrees. It ignores the locale, so the point stays the decimal
                // separator.
                const std::string text = match.captured(group).toStdString();
                double value = 0;
                std::from_chars(text.data(), text.data() + text.size(), value);
                return value;
            };
            // 59o40' gives 59 + 40 / 60 = 59.666..., and 59o40'30" adds 30 / 3600 for 59.675.
            double degrees = number(2) + number(3) / 60.0 + number(4) / 3600.0;
            const QString hemisphere = match.captured(5).toUpper();
            // A minus sign and a southern or western letter are joined by or, so having both
            // negates once.
            if (match.captured(1) == QLatin1String("-") || hemisphere == QLatin1String("S")
                || hemisphere == QLatin1String("W"))
                degrees = -degrees;
            char buffer[64];
            // to_chars writes the shortest digits that read back as the same double, with a point
            // whatever the locale. It adds no terminator, hence the string is built from the two
            // ends.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, degrees).ptr;
            return parameter.left(equals + 1).toStdString() + std::string(buffer, end);
        }
    }
    return parameter.toStdString();
}

} // namespace

MyGeoProjection::MyGeoProjection(const QString& name, int32_t unit, std::unique_ptr<MyProj> pj)
    : _name(name), _unit(unit), _pj(std::move(pj))
{
}

// Defined here because the header merely declares MyProj, and unique_ptr needs the complete type
// to delete it.
MyGeoProjection::~MyGeoProjection() = default;

std::shared_ptr<const MyGeoProjection> MyGeoProjection::create(const QString& name, int32_t unit,
                                                               const QStringList& parameters)
{
    std::vector<std::string> texts;
    texts.reserve(parameters.size());
    for (const QString& parameter : parameters)
        texts.push_back(libraryParameter(parameter));
    int errorCode = 0;
    std::string errorText;
    std::unique_ptr<MyProj> pj = MyProj::init(texts, errorCode, errorText);
    if (!pj) {
        MyLog(lcGeoKit, "%s pj_init() failed (%s)", "-[MyGeoProjection initWithName:unit:params:]", errorText.c_str());
        return nullptr;
    }
    return std::shared_ptr<const MyGeoProjection>(new MyGeoProjection(name, unit, std::move(pj)));
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::create()
{
    return create(QStringLiteral("Plate Carrée"), 0, {QStringLiteral("proj=eqc")});
}

bool MyGeoProjection::convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point,
                                                      QString* errorText) const
{
    // The library takes longitude before latitude, the reverse of this method's arguments. Going
    // forward, a is x and b is y; in the inverse below, a is longitude and b latitude.
    const MyProj::Result result = _pj->forward(longitude, latitude);
    if (result.errorCode) {
        const std::string text = _pj->errorText(result.errorCode);
        MyLog(lcGeoKit, "%s pj_fwd() failed (%s)", "-[MyGeoProjection convertLatitude:longitude:toPoint:]", text.c_str());
        if (errorText)
            *errorText = QString::fromStdString(text);
        return false;
    }
    point = QPointF(result.a, result.b);
    return true;
}

bool MyGeoProjection::convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude) const
{
    const MyProj::Result result = _pj->inverse(point.x(), point.y());
    if (result.errorCode) {
        MyLog(lcGeoKit, "%s pj_inv() failed (%s) for point %s", "-[MyGeoProjection convertPoint:toLatitude:longitude:]",
              _pj->errorText(result.errorCode).c_str(), MyUtf8(MyStringFromPoint(point)));
        return false;
    }
    latitude = result.b;
    longitude = result.a;
    return true;
}

bool MyGeoProjection::convertGeoBoundsToRect(const MyGeoBounds& bounds, QRectF& rect) const
{
    const double corners[4][2] = {{bounds.minlat, bounds.minlon},
                                  {bounds.minlat, bounds.maxlon},
                                  {bounds.maxlat, bounds.maxlon},
                                  {bounds.maxlat, bounds.minlon}};
    QPointF points[4];
    for (int i = 0; i < 4; ++i) {
        if (!convertLatitudeLongitudeToPoint(corners[i][0], corners[i][1], points[i])) {
            MyLog(lcGeoKit, "%s failed to convert geo bounds %s", "-[MyGeoProjection convertGeoBounds:toRect:]",
                  MyUtf8(MyStringFromGeoBounds(bounds)));
            rect = MyZeroRect;
            return false;
        }
    }
    // Seeded with the first corner and not with zero: projected coordinates can lie far from the
    // origin, around 600000 for the Swiss projection, and a zero start would stretch the box to
    // it.
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    rect = QRectF(minX, minY, maxX - minX, maxY - minY);
    return true;
}

bool MyGeoProjection::convertRectToGeoBounds(const QRectF& rect, MyGeoBounds& bounds) const
{
    const QPointF corners[4] = {{rect.x(), rect.y()},
                                {rect.x() + rect.width(), rect.y()},
                                {rect.x() + rect.width(), rect.y() + rect.height()},
                                {rect.x(), rect.y() + rect.height()}};
    MyGeoBounds result = MyZeroGeoBounds;
    for (const QPointF& corner : corners) {
        double latitude = 0, longitude = 0;
        if (!convertPointToLatitudeLongitude(corner, latitude, longitude)) {
            bounds = MyZeroGeoBounds;
            MyLog(lcGeoKit, "%s failed to project %s", "-[MyGeoProjection convertRect:toGeoBounds:]",
                  MyUtf8(MyStringFromRect(rect)));
            return false;
        }
        result = MyExtendGeoBounds(latitude, longitude, result);
    }
    bounds = result;
    return true;
}

QString MyGeoProjection::description() const
{
    return QStringLiteral("PROJECTION '%1' {}").arg(_name);
}

namespace {

// The names hold accented letters, hence fromUtf8. Unit 1 goes with the metre parameters; a
// refused parameter list gives null.
std::shared_ptr<const MyGeoProjection> lambert(const char* name, std::initializer_list<const char*> parameters)
{
    QStringList list;
    for (const char* parameter : parameters)
        list.append(QString::fromUtf8(parameter));
    return MyGeoProjection::create(QString::fromUtf8(name), 1, list);
}

} // namespace

std::shared_ptr<const MyGeoProjection> MyGeoProjection::swissProjection()
{
    // A single standard parallel in decimal degrees, which libraryParameter leaves alone. The
    // false origin puts lat_1 and lon_0 at (600000, 200000). The check runs inside the
    // initialiser, hence once.
    static const auto projection = [] {
        auto result = lambert("Lambert Suisse", {"proj=lcc", "lat_1=46.95240555555556", "lon_0=7.439583333333333",
                                                 "x_0=600000", "y_0=200000", "ellps=bessel", "units=m"});
        MY_PRECONDITION(result != nullptr);
        return result;
    }();
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::southMoroccoProjection()
{
    // The parallels become 25.333... and 30.666... degrees before the library sees them. Unlike in
    // swissProjection there is no precondition: a refusal would be kept as null and returned by
    // later calls too.
    static const auto projection =
        lambert("Lambert Maroc Sud", {"proj=lcc", "lat_1=25o20'", "lat_2=30o40'", "ellps=WGS84", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::northMoroccoProjection()
{
    static const auto projection =
        lambert("Lambert Maroc Nord", {"proj=lcc", "lat_1=33o20'", "lat_2=38o40'", "ellps=WGS84", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::malmoSwedenProjection()
{
    // The four Swedish projections have parallels 2°40' apart and step north by 4°: 52o40' to
    // 55o20' here, then 56o40', 60o40' and 64o40' as lower parallels.
    static const auto projection =
        lambert("Lambert Suède Malmö", {"proj=lcc", "lat_1=52o40'", "lat_2=55o20'", "ellps=WGS84", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::southSwedenProjection()
{
    static const auto projection =
        lambert("Lambert Suède Sud", {"proj=lcc", "lat_1=56o40'", "lat_2=59o20'", "ellps=WGS84", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::centralSwedenProjection()
{
    static const auto projection =
        lambert("Lambert Suède Centre", {"proj=lcc", "lat_1=60o40'", "lat_2=63o20'", "ellps=WGS84", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::northSwedenProjection()
{
    static const auto projection =
        lambert("Lambert Suède Nord", {"proj=lcc", "lat_1=64o40'", "lat_2=67o20'", "ellps=WGS84", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::norwayProjection()
{
    static const auto projection =
        lambert("Lambert Norvège", {"proj=lcc", "lat_1=59o40'", "lat_2=69o20'", "ellps=WGS84", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::jeppesenEuropeProjection()
{
    static const auto projection =
        lambert("Lambert Jeppesen Europe", {"proj=lcc", "lat_1=37", "lat_2=65", "ellps=WGS84", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::lambert2eProjection()
{
    // The explicit a and rf override the figures that come with clrk80, so they must stay beside
    // it.
    static const auto projection = lambert(
        "Lambert II Etendue", {"proj=lcc", "lat_1=45.898918964419", "lat_2=47.696014502038", "lat_0=46.8",
                               "lon_0=2.337229166667", "x_0=600000", "y_0=2200000", "k_0=0.99987742", "a=6378249.2",
                               "rf=293.4660213", "ellps=clrk80", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::lambert2Projection()
{
    // One standard parallel instead of the two of Lambert II Etendue: the scale along 46.8° is
    // k_0, slightly below 1, rather than exactly 1.
    static const auto projection =
        lambert("Lambert II", {"proj=lcc", "lat_1=46.8", "lon_0=2.337229166667", "x_0=600000", "y_0=2200000",
                               "k_0=0.99987742", "a=6378249.2", "rf=293.4660213", "ellps=clrk80", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::ignProjection()
{
    // Same parallels and false origin as lambert2eProjection, yet without a and rf, so the
    // ellipsoid is clrk80 as the library defines it and the two are not interchangeable.
    static const auto projection = lambert(
        "Lambert IGN", {"proj=lcc", "lat_1=45.898918964419", "lat_2=47.696014502038", "lat_0=46.8",
                        "lon_0=2.33722917", "x_0=600000", "y_0=2200000", "k_0=0.99987742", "ellps=clrk80", "units=m"});
    return projection;
}

std::shared_ptr<const MyGeoProjection> MyGeoProjection::flatSquareProjection()
{
    // create() without arguments builds a new object per call; this keeps one of them for sharing.
    static const auto projection = create();
    return projection;
}
