/*
 * Runs the installed handler in place of the system beep; the function-local static exists from
 * its first use.
 */
#include "MyBeep.h"

#include <QApplication>

namespace {

std::function<void()>& handler()
{
    static std::function<void()> installed;
    return installed;
}

} // namespace

void MyBeep()
{
    if (handler())
        handler()();
    else
        QApplication::beep();
}

void MySetBeepHandler(std::function<void()> newHandler)
{
    handler() = std::move(newHandler);
}
