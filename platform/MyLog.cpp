/*
 * Formats printf-style diagnostics and passes each to Qt's logging and then to every live capture.
 * The writing functions all end in MyLogDeliver, which drops a message when its category has that
 * level turned off, so captures do not see it either. Captures enter a shared list on construction
 * and leave it on destruction; one mutex guards the list, and each capture has another for its
 * messages.
 */
#include "MyLog.h"

#include "MyNumberFormat.h"

#include <algorithm>
#include <vector>

MY_LOGGING_CATEGORY(lcPlatform, "ventrel.platform")

namespace {

std::mutex& capturesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<MyLogCapture*>& captures()
{
    static std::vector<MyLogCapture*> list;
    return list;
}

} // namespace

void MyLogDeliver(const QLoggingCategory& category, const QString& message, bool debug)
{
    if (debug) {
        if (!category.isDebugEnabled())
            return;
        QMessageLogger(nullptr, 0, nullptr, category.categoryName()).debug().noquote() << message;
    } else {
        if (!category.isWarningEnabled())
            return;
        QMessageLogger(nullptr, 0, nullptr, category.categoryName()).warning().noquote() << message;
    }
    // Taken only after Qt has written the message, so a message handler that logs in turn does not
    // meet a held lock. It stays held through the loop because a capture's destructor waits for
    // it, so no capture goes away while it is being recorded into.
    std::lock_guard lock(capturesMutex());
    for (MyLogCapture* capture : captures())
        capture->record(message);
}

void MyLogV(MyLogCategory category, const char* format, va_list args)
{
    MyLogDeliver(category(), QString::fromStdString(MyCFormatV(format, args)), false);
}

void MyLog(MyLogCategory category, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    MyLogV(category, format, args);
    va_end(args);
}

void MyLogDebug(MyLogCategory category, const char* format, ...)
{
    // Tested before the arguments are formatted, so a disabled debug message costs little more
    // than this call.
    if (!category().isDebugEnabled())
        return;
    va_list args;
    va_start(args, format);
    const std::string text = MyCFormatV(format, args);
    va_end(args);
    MyLogDeliver(category(), QString::fromStdString(text), true);
}

MyLogCapture::MyLogCapture()
{
    std::lock_guard lock(capturesMutex());
    captures().push_back(this);
}

MyLogCapture::~MyLogCapture()
{
    std::lock_guard lock(capturesMutex());
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void MyLogCapture::record(const QString& message)
{
    // Nested inside the list's lock during delivery. Code that holds this one must not log, or it
    // would wait for itself.
    std::lock_guard lock(_mutex);
    _messages.append(message);
}

QStringList MyLogCapture::messages() const
{
    std::lock_guard lock(_mutex);
    return _messages;
}

int MyLogCapture::count(const QString& text) const
{
    std::lock_guard lock(_mutex);
    return int(std::count_if(_messages.cbegin(), _messages.cend(),
                             [&](const QString& m) { return m.contains(text); }));
}

void MyLogCapture::clear()
{
    std::lock_guard lock(_mutex);
    _messages.clear();
}
