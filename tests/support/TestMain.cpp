// One main for every test executable: a headless application object (widgets, timers, signals and event loops
// work as in the program) and settings kept apart from the user's own, in a folder of each process's own: the
// English and French runs of an executable, and the other test executables, run at the same time and must
// neither read nor clear each other's settings.
#include "MyQtOwnThreads.h"
#include "MyVectorState.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    MyLeaveQtOwnThreadsUnchecked(); // under ThreadSanitizer: Qt's own steps on its threads go unchecked, ours do not
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv); // also sets the C library's locale from the environment, as the program does
    QApplication::setOrganizationName(QStringLiteral("VentrelTests"));
    QApplication::setApplicationName(QStringLiteral("VentrelTests"));
    MyClearVectorUpperState();
    QTemporaryDir settingsFolder;
    if (!settingsFolder.isValid())
        return 2;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
