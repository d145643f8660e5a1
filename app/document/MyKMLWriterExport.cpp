/*
 * Runs the export in two stages: MyKMLWriter writes the file, then Google Earth is optionally
 * started on it. Only the first stage decides the result of MyExportToKML. The program is looked
 * up again at each query and each launch, so nothing is cached between them.
 */
#include "MyKMLWriterExport.h"

#include "DocumentLog.h"
#include "MyBeep.h"
#include "MyKMLWriter.h"
#include "MyPrompt.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

const QString googleEarthName = QStringLiteral("Google Earth");

// The program's names as Google Earth's Linux packages install it, newest first.
QString googleEarthProgram()
{
    // The first name found on the executable search path wins, so the order of the list is the
    // order of preference.
    for (const char* name : {"google-earth-pro", "google-earth", "googleearth"}) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(name));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

} // namespace

bool MyGoogleEarthIsInstalled()
{
    return !googleEarthProgram().isEmpty();
}

bool MyOpenWithGoogleEarth(const QString& path)
{
    const QString program = googleEarthProgram();
    // The path is passed as one argument without a shell, so spaces in it need no quoting. True
    // means that the process started, not that it could read the file.
    return !program.isEmpty() && QProcess::startDetached(program, {path});
}

bool MyExportToKML(const std::shared_ptr<MyFlightData>& flightData, const QString& documentName,
                   const QString& path, bool openWithGoogleEarth, QWidget* window)
{
    std::optional<MyError> error;
    if (!MyKMLWriter(flightData, documentName).writeToPath(path, error)) {
        MyBeep();
        MyPrompt::shared().presentError(window, *error);
        return false;
    }
    if (openWithGoogleEarth && !MyOpenWithGoogleEarth(path)) {
        MyBeep();
        MyLog(lcDocument, "%s failed to open %s with %s",
              "-[MyDocument actionExportToKmlPanelDidEnd:returnCode:contextInfo:]", MyUtf8(path),
              MyUtf8(googleEarthName));
    }
    // Still true when the viewer did not start, because the file has been written by then.
    return true;
}
