/*
 * Opens web pages through QDesktopServices, and files by starting a program found on the search
 * path. shared() hands out the installed workspace, or the desktop's own when none is set.
 * openFile relies on fullPathForApplication, so an override of that also changes what openFile
 * starts.
 */
#include "MyWorkspace.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

MyWorkspace* installed = nullptr;

// Linux names programs after the application in lower case, words joined by hyphens or not at all, sometimes
// with an edition ("Google Earth": google-earth-pro).
QStringList programNames(const QString& application)
{
    const QString lower = application.toLower();
    const QString hyphenated = lower.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char('-'));
    const QString joined = lower.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QString());
    // "Google Earth" gives google-earth, google-earth-pro and googleearth, tried in this order;
    // the first one found wins.
    return {hyphenated, hyphenated + QStringLiteral("-pro"), joined};
}

} // namespace

MyWorkspace& MyWorkspace::shared()
{
    static MyWorkspace desktop;
    return installed ? *installed : desktop;
}

void MyWorkspace::setShared(MyWorkspace* workspace)
{
    installed = workspace;
}

bool MyWorkspace::openURL(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QString MyWorkspace::fullPathForApplication(const QString& name)
{
    for (const QString& program : programNames(name)) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool MyWorkspace::openFile(const QString& path, const QString& application)
{
    const QString program = fullPathForApplication(application);
    // True tells that the program started, not that it could open the file.
    return !program.isEmpty() && QProcess::startDetached(program, {path});
}
