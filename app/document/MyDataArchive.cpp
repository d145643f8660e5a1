/*
 * Maps the envelope to and from a keyed archive through a single registry entry, which pairs an
 * encoder with a decoder. The two agree only through their key strings, so a key renamed on one
 * side alone would no longer find its value, and files already written depend on the present
 * names. New envelopes are stamped with the current constants, while decoded ones carry whatever
 * the archive held.
 */
#include "MyDataArchive.h"

#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"
#include "MyUserDefaults.h"

MyDataArchive::MyDataArchive(int64_t magicNumber, int32_t flightDataVersion, int32_t windowSetupVersion,
                             const QString& softwareRelease, const QByteArray& flightDataBytes,
                             const QByteArray& windowSetupBytes)
    : _magicNumber(magicNumber)
    , _flightDataVersion(flightDataVersion)
    , _windowSetupVersion(windowSetupVersion)
    , _softwareRelease(softwareRelease)
    , _flightDataBytes(flightDataBytes)
    , _windowSetupBytes(windowSetupBytes)
{
}

// An envelope built this way passes isValid() by construction, as it stores the very constant that
// isValid() compares with; a default-built one holds 0 and does not.
MyDataArchive::MyDataArchive(const QByteArray& flightDataBytes, const QByteArray& windowSetupBytes)
    : MyDataArchive(MagicNumber, MyFlightDataVersion, MyWindowSetupVersion, MyBundleShortVersionString(),
                    flightDataBytes, windowSetupBytes)
{
}

const MyKeyedArchiveRegistry& MyDataArchive::archiveClasses()
{
    // Built once, at the first call; later calls return a reference to the same registry.
    static const MyKeyedArchiveRegistry registry = [] {
        MyKeyedArchiveRegistry classes;
        classes.add<MyDataArchive>(
            QStringLiteral("MyDataArchive"), {QStringLiteral("NSObject")},
            [](const MyDataArchive& archive, MyKeyedArchiver& archiver) {
                archiver.encodeInt64(archive._magicNumber, "MyMagicNumber");
                archiver.encodeInt32(archive._flightDataVersion, "MyFlightDataVersion");
                archiver.encodeInt32(archive._windowSetupVersion, "MyWindowSetupVersion");
                archiver.encodeString(archive._softwareRelease, "MySoftwareRelease");
                // The platform hands archives over as mutable data, which is how it stored them here.
                archiver.encodeData(archive._flightDataBytes, "MyFlightDataBytes", MyKeyedArchiver::Form::Mutable);
                archiver.encodeData(archive._windowSetupBytes, "MyWindowSetupBytes", MyKeyedArchiver::Form::Mutable);
            },
            [](MyDataArchive& archive, MyKeyedUnarchiver& unarchiver) {
                // Nothing is judged while decoding: the caller must test isValid() and the
                // versions before it opens the two inner archives.
                archive._magicNumber = unarchiver.decodeInt64("MyMagicNumber");
                archive._flightDataVersion = unarchiver.decodeInt32("MyFlightDataVersion");
                archive._windowSetupVersion = unarchiver.decodeInt32("MyWindowSetupVersion");
                archive._softwareRelease = unarchiver.decodeString("MySoftwareRelease");
                archive._flightDataBytes = unarchiver.decodeData("MyFlightDataBytes");
                archive._windowSetupBytes = unarchiver.decodeData("MyWindowSetupBytes");
            });
        return classes;
    }();
    return registry;
}
