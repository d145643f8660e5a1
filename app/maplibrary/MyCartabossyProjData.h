#pragma once
// The projection file of the Cartabossy charts: text records "key=value" describing one Lambert conformal conic
// projection for all tiles. Read only (nothing writes it), independently of the user's locale.
//
// Format: before the key, before the "=" and before the value, spaces, tabs, CR and LF are skipped; the key runs
// up to the first "=", the value up to the next CR (so it may hold "="); both are trimmed, the key lower-cased, and
// a later record replaces an earlier one with the same key. Reading stops at the end, or at the first record that
// cannot be completed (no "=" before the end, or no value before the end). A file with LF line ends is therefore a
// single record whose value runs to the end.
//
// Records used: "projection" (must be "Lambert_Conformal_Conic"), "datum" (must be "WGE"), the angles
// "origin_latitude", "central_meridian", "std_parallel_1", "std_parallel_2" (degrees, minutes and seconds with a
// hemisphere letter, "N 46 48 00.00", "." as decimal separator) and the numbers "false_easting",
// "false_northing" (metres; the leading number of the value is read).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

class MyGeoProjection;

class MyCartabossyProjData {
public:
    // Files larger than this are not projection files.
    static constexpr qsizetype maximumDataSize = 64 * 1024;

    // The bytes as ASCII (a byte above 127 stands for the Latin-1 character).
    explicit MyCartabossyProjData(const QByteArray& data);

    // The projection the records describe; none, after a log, when they do not describe a usable one.
    std::shared_ptr<const MyGeoProjection> geoProjection() const;

    // Missing keys give 0 after a log; values that cannot be read give +infinity after a log.
    double falseNorthing() const;
    double falseEasting() const;
    double stdParallel2() const; // radians
    double stdParallel1() const;
    double centralMeridian() const;
    double originLatitude() const;
    // The texts; empty when missing.
    QString datum() const;
    QString projection() const;

    // Every record: lower-cased key → trimmed value.
    const QHash<QString, QString>& projDictionary() const { return _projDictionary; }

    static double doubleValueForKey(const QString& key, const QHash<QString, QString>& dictionary);
    static double coordValueForKey(const QString& key, const QHash<QString, QString>& dictionary);
    static QHash<QString, QString> parseProjData(const QString& text);

private:
    QHash<QString, QString> _projDictionary;
};
