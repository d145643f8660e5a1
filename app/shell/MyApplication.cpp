#include "MyApplication.h"

#include "MyPrecondition.h"
#include "MyVectorState.h"
#include "ShellLog.h"

MyApplication::MyApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool MyApplication::notify(QObject* receiver, QEvent* event)
{
    // Whatever ran before (painting, the platform plugin) may have left the vector registers dirty; the maths of
    // the handler would then run many times slower.
    MyClearVectorUpperState();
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
