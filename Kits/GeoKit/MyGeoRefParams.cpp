/*
 * Reads a property list into image size, clipping rectangles, projection texts and tie points, and
 * derives from them the mapping between pixels and latitude and longitude. create() only loads
 * values; the mapping is built on demand, projection() from the texts and then reference() from
 * the tie points projected with it. A pixel passes through the reference to a world point and
 * through the projection to the two angles; the way back runs these steps in reverse. Both objects
 * are cached, so after tie points or projection texts are edited, recache() must run or
 * conversions keep using the old ones.
 */
#include "MyGeoRefParams.h"

#include "GeoKitLog.h"
#include "MyAtomicFile.h"
#include "MyCompanionFile.h"
#include "MyGeometry.h"
#include "MyGeometryFromString.h"
#include "MyPropertyList.h"
#include "MyRect.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

bool isString(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

bool isArray(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList;
}

// The returned bytes are a temporary: constData() on them is valid only within the logging
// statement that calls it.
QByteArray text(const QVariant& value)
{
    return MyPropertyList::describe(value).toUtf8();
}

// The angle in (-π, π].
double reducedAngle(double angle)
{
    constexpr double pi = std::numbers::pi;
    // std::remainder gives a value in [-π, π], so only the lower end needs moving. For example
    // 3π/2 becomes -π/2, and -π becomes π.
    double reduced = std::remainder(angle, 2 * pi);
    if (reduced <= -pi)
        reduced += 2 * pi;
    return reduced;
}

// The tie point, or none after a diagnostic.
std::optional<MyTiePoint> loadReferenceSpotFromDictionary(const QVariant& item)
{
    static const char* const method = "-[MyGeoRefParams loadReferenceSpotFromDictionary:]";
    // toMap() gives an empty map for an item of another type, so the type is tested as well as the
    // three keys.
    const QVariantMap dictionary = item.toMap();
    if (item.typeId() != QMetaType::QVariantMap || !dictionary.contains(GRF_KEY_TIE_POINT_LOCATION)
        || !dictionary.contains(GRF_KEY_TIE_POINT_LATITUDE) || !dictionary.contains(GRF_KEY_TIE_POINT_LONGITUDE)) {
        MyLog(lcGeoKit, "%s ignored invalid dictionary %s", method, text(item).constData());
        return std::nullopt;
    }
    const QVariant location = dictionary.value(GRF_KEY_TIE_POINT_LOCATION);
    const QVariant latitude = dictionary.value(GRF_KEY_TIE_POINT_LATITUDE);
    const QVariant longitude = dictionary.value(GRF_KEY_TIE_POINT_LONGITUDE);
    // Picks the first key whose value has the wrong type, in the order location, latitude,
    // longitude, so one bad item logs one line even if several values are wrong. The pointer
    // refers to a global key, which outlives this function.
    const QString* badKey = !isString(location) ? &GRF_KEY_TIE_POINT_LOCATION
        : !isNumber(latitude)                   ? &GRF_KEY_TIE_POINT_LATITUDE
        : !isNumber(longitude)                  ? &GRF_KEY_TIE_POINT_LONGITUDE
                                                : nullptr;
    if (badKey) {
        MyLog(lcGeoKit, "%s ignored invalid value %s for key %s", method, text(dictionary.value(*badKey)).constData(),
              MyUtf8(*badKey));
        return std::nullopt;
    }
    return MyTiePoint(MyPointFromString(location.toString()), latitude.toDouble(), longitude.toDouble());
}

// Scale (world units per pixel) and rotation (radians, pixel direction to world direction) between two tie points.
bool computeScaleRotation(float& scale, float& rotation, const MyTiePoint& fromSpot, const MyTiePoint& toSpot,
                          const MyGeoProjection& projection)
{
    static const char* const method = "-[MyGeoRefParams computeScale:rotation:fromSpot:toSpot:projection:]";
    QPointF w1, w2;
    QString error;
    // Both ends are projected first because the scale and rotation compare the same step measured
    // in pixels and in world units.
    if (!projection.convertLatitudeLongitudeToPoint(fromSpot.latitude(), fromSpot.longitude(), w1, &error)
        || !projection.convertLatitudeLongitudeToPoint(toSpot.latitude(), toSpot.longitude(), w2, &error)) {
        MyLog(lcGeoKit, "%s failed to project a tie point (%s)", method, MyUtf8(error));
        return false;
    }
    const QPointF d = toSpot.point() - fromSpot.point();
    const float pixelDistance = MyVectorSize(d);
    // Guards the division below. Since every pair starts at the first tie point, two later tie
    // points may share a pixel without being refused here.
    if (pixelDistance < 1e-10f) {
        MyLog(lcGeoKit, "%s distance between spots is to small", method);
        return false;
    }
    const QPointF w = w2 - w1;
    // A pixel step of (300, 400) that matches a world step of (3000, 4000) gives 5000 / 500 = 10
    // world units per pixel, with no rotation.
    scale = MyVectorSize(w) / pixelDistance;
    rotation = MyVectorAngle(d, w);
    return true;
}

} // namespace

std::unique_ptr<MyGeoRefParams> MyGeoRefParams::create(const QString& path)
{
    QString reason;
    const std::optional<QVariant> root = MyPropertyList::readFile(path, &reason);
    if (!root || root->typeId() != QMetaType::QVariantMap) {
        MyLog(lcGeoKit, "%s failed to load dictionary from %s", "-[MyGeoRefParams initWithPath:]", MyUtf8(path));
        if (!reason.isEmpty())
            MyLogDebug(lcGeoKit, "%s %s", "-[MyGeoRefParams initWithPath:]", MyUtf8(reason));
        return nullptr;
    }
    auto params = std::make_unique<MyGeoRefParams>();
    params->_path = path;
    const QVariantMap dictionary = root->toMap();
    // The size must be loaded before the clipping rectangles are settled, because the default
    // rectangle is cut from bounds(). Each loader handles its own key, so a faulty entry does not
    // stop the others.
    params->loadSizeFromDictionary(dictionary);
    params->loadClippingRectArrayFromDictionary(dictionary);
    params->loadProjectionParamsFromDictionary(dictionary);
    params->loadTiePointArrayFromDictionary(dictionary);
    if (params->_clippingRectArray.isEmpty())
        params->resetClippingRectArray();
    return params;
}

QString MyGeoRefParams::pathOfGRFFile(const QString& imagePath)
{
    const qsizetype slash = imagePath.lastIndexOf(u'/');
    const qsizetype dot = imagePath.lastIndexOf(u'.');
    // The dot counts as an extension only when it follows at least one character of the file name.
    // "/maps/a.tif" gives "/maps/a", while "/maps/a.b/chart" and "/maps/.tif" are kept whole and
    // get ".grf" appended.
    const QString base = dot > slash + 1 ? imagePath.left(dot) : imagePath;
    return MyFindFileIgnoringCase(base + u'.' + MyGRFPathExtension);
}

void MyGeoRefParams::loadSizeFromDictionary(const QVariantMap& dictionary)
{
    // Reset first, so a missing or faulty entry leaves zero and not an earlier size.
    _size = QSizeF(0, 0);
    const auto value = dictionary.constFind(GRF_KEY_SIZE);
    if (value == dictionary.constEnd())
        return;
    if (!isString(*value)) {
        MyLog(lcGeoKit, "%s ignored value %s for key %s", "-[MyGeoRefParams loadSizeFromDictionary:]",
              text(*value).constData(), MyUtf8(GRF_KEY_SIZE));
        return;
    }
    _size = MySizeFromString(value->toString());
}

void MyGeoRefParams::loadClippingRectArrayFromDictionary(const QVariantMap& dictionary)
{
    static const char* const method = "-[MyGeoRefParams loadClippingRectArrayFromDictionary:]";
    _clippingRectArray.clear();
    const auto value = dictionary.constFind(GRF_KEY_CLIPPING_RECT_ARRAY);
    if (value == dictionary.constEnd())
        return;
    if (!isArray(*value)) {
        MyLog(lcGeoKit, "%s ignored value %s for key %s", method, text(*value).constData(),
              MyUtf8(GRF_KEY_CLIPPING_RECT_ARRAY));
        return;
    }
    // Any text item is appended whatever it parses to, so the list may hold an empty rectangle.
    // That still counts as an entry, and create() then adds no default.
    for (const QVariant& item : value->toList()) {
        if (isString(item))
            _clippingRectArray.append(MyRectFromString(item.toString()));
        else
            MyLog(lcGeoKit, "%s ignored item %s for key %s", method, text(item).constData(),
                  MyUtf8(GRF_KEY_CLIPPING_RECT_ARRAY));
    }
}

void MyGeoRefParams::loadProjectionParamsFromDictionary(const QVariantMap& dictionary)
{
    static const char* const method = "-[MyGeoRefParams loadProjectionParamsFromDictionary:]";
    _projectionParams.clear();
    const auto value = dictionary.constFind(GRF_KEY_PROJECTION_PARAMS);
    if (value == dictionary.constEnd())
        return;
    if (!isArray(*value)) {
        MyLog(lcGeoKit, "%s ignored value %s for key %s", method, text(*value).constData(),
              MyUtf8(GRF_KEY_PROJECTION_PARAMS));
        return;
    }
    for (const QVariant& item : value->toList()) {
        if (isString(item))
            _projectionParams.append(item.toString());
        else
            MyLog(lcGeoKit, "%s ignored item %s for key %s", method, text(item).constData(),
                  MyUtf8(GRF_KEY_PROJECTION_PARAMS));
    }
}

void MyGeoRefParams::loadTiePointArrayFromDictionary(const QVariantMap& dictionary)
{
    _tiePointArray.clear();
    const auto value = dictionary.constFind(GRF_KEY_TIE_POINT_ARRAY);
    if (value == dictionary.constEnd())
        return;
    if (!isArray(*value)) {
        MyLog(lcGeoKit, "%s ignored value %s for key %s", "-[MyGeoRefParams loadTiePointArrayFromDictionary:]",
              text(*value).constData(), MyUtf8(GRF_KEY_TIE_POINT_ARRAY));
        return;
    }
    for (const QVariant& item : value->toList())
        if (auto tiePoint = loadReferenceSpotFromDictionary(item))
            _tiePointArray.append(*tiePoint);
}

QRectF MyGeoRefParams::bounds() const
{
    return QRectF(QPointF(0, 0), _size);
}

std::shared_ptr<const MyGeoProjection> MyGeoRefParams::projection()
{
    // A failed creation leaves the pointer null, which is why the next call tries again with the
    // texts as they are then.
    if (!_projection)
        _projection = MyGeoProjection::create(_path, 1, _projectionParams);
    return _projection;
}

std::shared_ptr<const MyGeoReference> MyGeoRefParams::reference()
{
    if (_reference)
        return _reference;
    const qsizetype count = _tiePointArray.size();
    if (count < 2)
        return nullptr;
    const auto proj = projection();
    if (!proj)
        return nullptr;
    // The first tie point anchors the result: it lands on its own projected position, and the
    // others only contribute to the average scale and rotation. Three tie points therefore give
    // two measurements.
    const MyTiePoint& base = _tiePointArray.first();
    float scaleSum = 0;
    float rotationSum = 0;
    float firstRotation = 0;
    for (qsizetype i = 1; i < count; ++i) {
        float scale = 0, rotation = 0;
        // One unusable pair gives up the whole reference; no average is made from the remaining
        // pairs.
        if (!computeScaleRotation(scale, rotation, base, _tiePointArray[i], *proj))
            return nullptr;
        // Each pair measures the rotation in (-2π, 2π); near a half turn, one pair may say +π and another -π.
        // Averaging those would turn the chart half a turn, so each is taken within half a turn of the first.
        if (i == 1)
            firstRotation = float(reducedAngle(rotation));
        // With a first rotation of 3.10 and a second of -3.12, the difference -6.22 reduces to
        // about 0.063, so the second counts as 3.163. The mean is then about 3.13, where a plain
        // mean would give -0.01.
        const float unwrapped = float(firstRotation + reducedAngle(double(rotation) - firstRotation));
        scaleSum += scale;
        rotationSum += unwrapped;
    }
    QPointF baseWorld;
    if (!proj->convertLatitudeLongitudeToPoint(base.latitude(), base.longitude(), baseWorld))
        return nullptr;
    const float scale = scaleSum / float(count - 1);
    // Unwrapped values can exceed π, and so can their mean, so it is brought back into range.
    const double rotation = reducedAngle(rotationSum / float(count - 1));
    // QTransform(c, s, -s, c, 0, 0) maps (x, y) to (c·x - s·y, s·x + c·y). The base pixel is moved
    // to the origin beforehand, so rotation and scaling leave it in place.
    const double c = std::cos(rotation), s = std::sin(rotation);
    // world = W0 + s · R(r) · (pixel − base pixel); `a * b` applies a, then b.
    const QTransform toWorld = QTransform::fromTranslate(-base.point().x(), -base.point().y())
        * QTransform(c, s, -s, c, 0, 0) * QTransform::fromScale(scale, scale)
        * QTransform::fromTranslate(baseWorld.x(), baseWorld.y());
    // create() returns null for a transform without an inverse, for example when the scale is
    // zero. Nothing is then cached, and the next call computes again.
    _reference = MyGeoReference::create(toWorld);
    return _reference;
}

void MyGeoRefParams::recache()
{
    // The reference was computed with the projection, so both go together; the next request
    // rebuilds them.
    _reference.reset();
    _projection.reset();
}

bool MyGeoRefParams::convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude)
{
    const auto ref = reference();
    const auto proj = projection();
    if (!ref || !proj)
        return false;
    return proj->convertPointToLatitudeLongitude(ref->convertToWorldPoint(point), latitude, longitude);
}

bool MyGeoRefParams::convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point)
{
    const auto ref = reference();
    const auto proj = projection();
    if (!ref || !proj)
        return false;
    QPointF world;
    if (!proj->convertLatitudeLongitudeToPoint(latitude, longitude, world))
        return false;
    point = ref->convertFromWorldPoint(world);
    return true;
}

int MyGeoRefParams::status()
{
    if (_tiePointArray.size() < 2)
        return 0;
    if (_projectionParams.isEmpty())
        return 1;
    // The angles are discarded; only the success of the two conversions matters. With a size of
    // zero both test the same pixel.
    double latitude = 0, longitude = 0;
    if (convertPointToLatitudeLongitude(QPointF(0, 0), latitude, longitude)
        && convertPointToLatitudeLongitude(QPointF(_size.width(), _size.height()), latitude, longitude))
        return 3;
    return 2;
}

void MyGeoRefParams::addClip(QPainter& painter) const
{
    // The rectangles are in layer pixels and a clip path is read in the painter's current
    // coordinates, so the painter's transform must be set before this call.
    QPainterPath clip;
    clip.setFillRule(Qt::WindingFill); // a union: overlaps stay inside
    for (const QRectF& rect : _clippingRectArray)
        if (!MyIsEmptyRect(rect))
            clip.addRect(rect);
    painter.setClipPath(clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

QRectF MyGeoRefParams::clippingBounds() const
{
    // The result is a single rectangle, so gaps between clipping rectangles lie inside it, whereas
    // addClip() keeps them out.
    QRectF clip = MyZeroRect;
    for (const QRectF& rect : _clippingRectArray)
        clip = MyUnionRect(clip, rect);
    return MyIntersectionRect(clip, bounds());
}

void MyGeoRefParams::resetClippingRectArray()
{
    // Replaces the whole list, using the current size. An image of 1000 by 800 gets (30, 30, 940,
    // 740).
    _clippingRectArray = {MyInsetRect(bounds(), 30, 30)};
}

QVariantMap MyGeoRefParams::dictionaryWithParams() const
{
    QVariantList clippingRects;
    for (const QRectF& rect : _clippingRectArray)
        clippingRects.append(MyStringFromRect(rect));
    QVariantList tiePoints;
    for (const MyTiePoint& tiePoint : _tiePointArray)
        tiePoints.append(QVariantMap {
            {GRF_KEY_TIE_POINT_LOCATION, MyStringFromPoint(tiePoint.point())},
            {GRF_KEY_TIE_POINT_LATITUDE, tiePoint.latitude()},
            {GRF_KEY_TIE_POINT_LONGITUDE, tiePoint.longitude()},
        });
    // Writes the same keys and text forms that the loaders read, with all four keys present even
    // when empty. The string list is converted to a variant list because isArray() accepts only
    // that type. The cached projection and reference are left out, as they can be rebuilt.
    return QVariantMap {
        {GRF_KEY_SIZE, MyStringFromSize(_size)},
        {GRF_KEY_CLIPPING_RECT_ARRAY, clippingRects},
        {GRF_KEY_PROJECTION_PARAMS, QVariant(_projectionParams).toList()},
        {GRF_KEY_TIE_POINT_ARRAY, tiePoints},
    };
}

bool MyGeoRefParams::writeToFile(const QString& path, bool /*atomically*/) const
{
    // Atomic either way: a direct write cut short by a full disk would leave a broken file where the old one was.
    return MyWriteFileAtomically(path, MyPropertyList::xmlData(dictionaryWithParams()));
}
