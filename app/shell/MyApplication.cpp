#include "MyApplication.h"

#include "MyPrecondition.h"
#include "ShellLog.h"

MyApplication::MyApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool MyApplication::notify(QObject* receiver, QEvent* event)
{
    return MyDeliverCatchingPreconditionErrors([&] { return QApplication::notify(receiver, event); });
}

bool MyDeliverCatchingPreconditionErrors(const std::function<bool()>& delivery)
{
    try {
        return delivery();
    } catch (const MyPreconditionError& error) {
        MyLog(lcShell, "%s %s", "-[MyApplication notify:]", error.what());
        return false;
    }
}
