#include "MyProgramEntry.h"

#include "MyAppDelegate.h"
#include "MyApplication.h"
#include "MyMapDatabase.h"
#include "MyMapEntry.h"
#include "MyUserDefaults.h"

#include <QStringList>
#include <QVersionNumber>
#include <cstdio>

bool MyQtRuntimeIsRecentEnough(const char* runtimeVersion)
{
    const QVersionNumber runtime = QVersionNumber::fromString(QString::fromLatin1(runtimeVersion));
    const QVersionNumber builtFor(QT_VERSION_MAJOR, QT_VERSION_MINOR, QT_VERSION_PATCH);
    return !runtime.isNull() && runtime >= builtFor;
}

int MyMain(int argc, char** argv, const char* runtimeVersion)
{
    if (!MyQtRuntimeIsRecentEnough(runtimeVersion)) {
        std::printf("%s aborts because Qt is older than %s\n", "main", QT_VERSION_STR);
        std::fflush(stdout);
        return 1;
    }
    MyApplication application(argc, argv);
    // The settings live under the application's name (~/.config/Ventrel/Ventrel.conf).
    MyApplication::setOrganizationName(MyBundleName());
    MyApplication::setApplicationName(MyBundleName());
    MyApplication::setApplicationVersion(MyBundleShortVersionString());
    MyAppDelegate delegate;
    delegate.awakeFromNib();
    // Once the airport table has loaded (the built-in map draws its aerodromes), the four chart sources mount
    // in the background, in the map database's order.
    delegate.setChartSourceMounter([] {
        for (const std::shared_ptr<MyMapEntry>& entry : MyMapDatabase::sharedMapDatabase().mapEntryArray())
            entry->mount(false);
    });
    // Launching runs inside the event loop, so that declining the licence agreement can quit it.
    const QStringList paths = QApplication::arguments().mid(1);
    QMetaObject::invokeMethod(&delegate, [&delegate, paths] { delegate.launch(paths); }, Qt::QueuedConnection);
    return MyApplication::exec();
}
