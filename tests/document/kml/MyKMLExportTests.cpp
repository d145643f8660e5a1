// The export as the document runs it: the file, the error shown when it cannot be written, and Google Earth.
#include "MyBeep.h"
#include "MyErrors.h"
#include "MyFlightData.h"
#include "MyKMLWriter.h"
#include "MyKMLWriterExport.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "MyScriptedPrompt.h"
#include "MyWayPoint.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Positions are in radians: 0.78 and 0.08 are about 44.7 degrees north and 4.6 east.
std::shared_ptr<MyFlightData> twoPointFlightData()
{
    auto flightData = std::make_shared<MyFlightData>();
    auto route = std::make_shared<MyRoute>();
    std::make_shared<MyWayPoint>(QStringLiteral("LFLY"), 0.78, 0.08)->addToRoute(*route);
    std::make_shared<MyWayPoint>(QStringLiteral("LFLS"), 0.80, 0.10)->addToRoute(*route);
    route->addToFlightData(*flightData);
    return flightData;
}

// Gives a null string when the file cannot be opened, which compares equal to an empty one, so
// callers compare with text that is not empty.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Programs are looked up in one folder only for the life of the scope; the folder may hold a stand-in for
// Google Earth that records the file it was asked to open.
class ProgramFolder {
public:
    // PATH belongs to the whole process, so the old value is taken in the initialiser, before the
    // body replaces it.
    ProgramFolder()
        : _savedPath(qgetenv("PATH"))
    {
        qputenv("PATH", _folder.path().toLocal8Bit());
    }
    // Runs before the members are destroyed, so PATH no longer names the temporary folder when
    // that is removed.
    ~ProgramFolder() { qputenv("PATH", _savedPath); }

    // Writes an executable shell script under the given name and returns the path of the marker it
    // will create. The script sets its own PATH because the one it inherits holds no mv. It writes
    // its first argument to a .part file and renames that, so a marker that exists is complete.
    QString installGoogleEarth(const QString& program)
    {
        const QString marker = _folder.filePath(QStringLiteral("opened.txt"));
        QFile script(_folder.filePath(program));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s' \"$1\" > '" + marker.toLocal8Bit() + ".part'\nmv '" +
                     marker.toLocal8Bit() + ".part' '" + marker.toLocal8Bit() + "'\n");
        // A program lookup passes over files without execute permission. The file is flushed and
        // closed when script goes out of scope.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return marker;
    }

private:
    QTemporaryDir _folder;
    QByteArray _savedPath;
};

class BeepCounter {
public:
    BeepCounter() { MySetBeepHandler([this] { ++count; }); }
    // The handler captures this, so it has to be cleared before the object goes.
    ~BeepCounter() { MySetBeepHandler({}); }
    int count = 0;
};

} // namespace

TEST(MyKMLExport, writesTheFileWithoutAsking)
{
    QTemporaryDir folder;
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed(prompt);
    BeepCounter beeps;
    ProgramFolder programs; // no Google Earth
    MyLogCapture capture;
    const auto flightData = twoPointFlightData();
    const QString path = folder.filePath(QStringLiteral("Alps.kml"));
    EXPECT_TRUE(MyExportToKML(flightData, QStringLiteral("Alps.ventrel"), path, false, nullptr));
    EXPECT_EQ(readAll(path), MyKMLWriter(flightData, QStringLiteral("Alps.ventrel")).kmlText());
    EXPECT_EQ(beeps.count, 0);
    EXPECT_TRUE(prompt.presentedErrors.isEmpty());
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST(MyKMLExport, aFailedWriteBeepsAndPresentsTheExportError)
{
    QTemporaryDir folder;
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed(prompt);
    BeepCounter beeps;
    ProgramFolder programs;
    // With a viewer installed, a missing marker shows that the failed write stopped the opening,
    // and not that there was nothing to start.
    const QString marker = programs.installGoogleEarth(QStringLiteral("google-earth-pro"));
    const QString path = folder.filePath(QStringLiteral("no such folder/Alps.kml"));
    EXPECT_FALSE(MyExportToKML(twoPointFlightData(), QStringLiteral("Alps"), path, true, nullptr));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(prompt.presentedErrors, QList<MyError> {MyErrorExportToKMLFailed(QStringLiteral("Alps.kml"))});
    EXPECT_FALSE(QFile::exists(marker)); // nothing to show
}

TEST(MyKMLExport, googleEarthIsFoundByItsProgramNames)
{
    {
        ProgramFolder programs;
        EXPECT_FALSE(MyGoogleEarthIsInstalled());
        EXPECT_FALSE(MyOpenWithGoogleEarth(QStringLiteral("/tmp/any.kml")));
    }
    // A new folder for each name, so each is found without the other present.
    for (const char* name : {"google-earth-pro", "google-earth"}) {
        SCOPED_TRACE(name);
        ProgramFolder programs;
        programs.installGoogleEarth(QLatin1String(name));
        EXPECT_TRUE(MyGoogleEarthIsInstalled());
    }
}

TEST(MyKMLExport, theExportOpensInGoogleEarthWhenAsked)
{
    QTemporaryDir folder;
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed(prompt);
    BeepCounter beeps;
    ProgramFolder programs;
    const QString marker = programs.installGoogleEarth(QStringLiteral("google-earth-pro"));
    // Blanks and an ampersand would split or alter the argument if it went through a shell
    // unquoted; the marker must hold the path whole.
    const QString path = folder.filePath(QStringLiteral("Route with blanks & more.kml"));
    EXPECT_TRUE(MyExportToKML(twoPointFlightData(), QStringLiteral("Alps"), path, true, nullptr));
    // The viewer is a separate process and may write its marker after the export has returned.
    EXPECT_TRUE(test::waitUntil([&] { return QFile::exists(marker); }));
    EXPECT_EQ(readAll(marker), path);
    EXPECT_EQ(beeps.count, 0);
}

TEST(MyKMLExport, aViewerThatCannotStartBeepsAndIsLoggedButTheFileStays)
{
    QTemporaryDir folder;
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed(prompt);
    BeepCounter beeps;
    ProgramFolder programs; // Google Earth went away after the panel offered it
    MyLogCapture capture;
    const QString path = folder.filePath(QStringLiteral("Alps.kml"));
    // The result speaks for the write, so it is true although no viewer starts; that failure shows
    // in the beep and the log line.
    EXPECT_TRUE(MyExportToKML(twoPointFlightData(), QStringLiteral("Alps"), path, true, nullptr));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_TRUE(prompt.presentedErrors.isEmpty());
    EXPECT_EQ(capture.messages(),
              QStringList {"-[MyDocument actionExportToKmlPanelDidEnd:returnCode:contextInfo:] failed to open " + path +
                           " with Google Earth"});
}
