// One main for every test executable: a headless application object (widgets, timers, signals and event loops
// work as in the program) and settings kept apart from the user's own.
#include "MyVectorState.h"

#include <QApplication>
#include <QStandardPaths>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv); // also sets the C library's locale from the environment, as the program does
    QApplication::setOrganizationName(QStringLiteral("VentrelTests"));
    QApplication::setApplicationName(QStringLiteral("VentrelTests"));
    MyClearVectorUpperState();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
