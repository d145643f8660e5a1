#pragma once
// Small outlines written as WDB text in a temporary folder, and airport records, for the built-in map's tests.
#include "MyAirportDatabase.h"
#include "MyWDBData.h"
#include "MyWDBFile.h"

#include <QFile>
#include <QPointF>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <vector>

namespace builtin_test {

inline constexpr double degrees = M_PI / 180.0;
// The built-in map's metres per pixel.
inline constexpr double pixelSize = 112.4859390258789;

// Each ring is a list of (latitude, longitude) in degrees; an empty ring is a segment without points.
using Ring = std::vector<QPointF>;

inline QByteArray wdbText(const std::vector<Ring>& rings)
{
    QByteArray text;
    int number = 0;
    for (const Ring& ring : rings) {
        text += QByteArray("segment ") + QByteArray::number(number++) + "  rank 1  points "
            + QByteArray::number(qsizetype(ring.size())) + "\n";
        for (const QPointF& p : ring)
            text += "\t" + QByteArray::number(p.x(), 'f', 6) + " " + QByteArray::number(p.y(), 'f', 6) + "\n";
    }
    return text;
}

// A file in its own temporary folder.
class WDBFixture {
public:
    explicit WDBFixture(const QByteArray& contents)
    {
        _path = _folder.filePath(QStringLiteral("outline.wdb"));
        QFile file(_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
    }
    explicit WDBFixture(const std::vector<Ring>& rings) : WDBFixture(wdbText(rings)) {}
    const QString& path() const { return _path; }
    std::unique_ptr<MyWDBData> data() const
    {
        MyWDBFile file(_path);
        return MyWDBData::create(&file);
    }

private:
    QTemporaryDir _folder;
    QString _path;
};

// A square ring from (south, west) to (north, east), in degrees.
inline Ring square(double south, double west, double north, double east)
{
    return {{south, west}, {north, west}, {north, east}, {south, east}, {south, west}};
}

inline MyAirportRecordPtr airport(const QString& code, const QString& shortName, double latitudeDegrees,
                                  double longitudeDegrees)
{
    return std::make_shared<MyAirportRecord>(code, shortName + QStringLiteral(" Airport"), shortName,
                                             QStringLiteral("P"), 0, latitudeDegrees * degrees,
                                             longitudeDegrees * degrees);
}

} // namespace builtin_test
