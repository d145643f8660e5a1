#pragma once
// The envelope of a route document: a magic number, the versions of the two archives it carries, the release
// of the program that wrote it, and the two archives themselves (the flight data and the window state) as
// opaque data, each a complete keyed archive.
#include "MyKeyedArchiveRegistry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

inline constexpr int32_t MyFlightDataVersion = 1;
inline constexpr int32_t MyWindowSetupVersion = 1;

class MyDataArchive {
public:
    // "vtrl" read as a big-endian integer.
    static constexpr int64_t MagicNumber = 0x7674726C;

    MyDataArchive() = default;
    MyDataArchive(int64_t magicNumber, int32_t flightDataVersion, int32_t windowSetupVersion,
                  const QString& softwareRelease, const QByteArray& flightDataBytes, const QByteArray& windowSetupBytes);
    // With the magic number, the current versions and this program's release.
    MyDataArchive(const QByteArray& flightDataBytes, const QByteArray& windowSetupBytes);
    MyDataArchive(const MyDataArchive&) = delete;
    MyDataArchive& operator=(const MyDataArchive&) = delete;

    bool isValid() const { return _magicNumber == MagicNumber; }

    int64_t magicNumber() const { return _magicNumber; }
    int32_t flightDataVersion() const { return _flightDataVersion; }
    int32_t windowSetupVersion() const { return _windowSetupVersion; }
    const QString& softwareRelease() const { return _softwareRelease; }
    const QByteArray& flightDataBytes() const { return _flightDataBytes; }
    const QByteArray& windowSetupBytes() const { return _windowSetupBytes; }

    // A registry of this class alone: what the outer archive of a document may hold.
    static const MyKeyedArchiveRegistry& archiveClasses();

private:
    int64_t _magicNumber = 0;
    int32_t _flightDataVersion = 0;
    int32_t _windowSetupVersion = 0;
    QString _softwareRelease;
    QByteArray _flightDataBytes;
    QByteArray _windowSetupBytes;
};
