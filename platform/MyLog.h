#pragma once
// Diagnostics, in the style of the original system log: a printf-style format whose first argument is, by
// convention, the full name of the function that writes it ("%s failed to project %s").
// Each kit declares its own Qt logging category; tests capture what is written with MyLogCapture.
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <cstdarg>
#include <mutex>

// Defines a category whose debug output is off unless enabled by the logging rules (QT_LOGGING_RULES).
#define MY_LOGGING_CATEGORY(name, text) Q_LOGGING_CATEGORY(name, text, QtInfoMsg)

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

// A logging category as Q_DECLARE_LOGGING_CATEGORY declares it: pass the name, as in MyLog(lcGeoKit, ...).
using MyLogCategory = const QLoggingCategory& (*)();

// Writes a warning-level diagnostic to the category (and to every capture). Numbers are formatted in the C locale.
void MyLog(MyLogCategory category, const char* format, ...) __attribute__((format(printf, 2, 3)));
void MyLogV(MyLogCategory category, const char* format, va_list args);

// Same at debug level: written only when the category's debug output is enabled (off by default).
void MyLogDebug(MyLogCategory category, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Internal: writes a formatted message to the category and the captures.
void MyLogDeliver(const QLoggingCategory& category, const QString& message, bool debug);

// Records every diagnostic written while it exists, from any thread. Captures may nest; each sees everything.
class MyLogCapture {
public:
    MyLogCapture();
    ~MyLogCapture();
    MyLogCapture(const MyLogCapture&) = delete;
    MyLogCapture& operator=(const MyLogCapture&) = delete;

    QStringList messages() const;
    // Number of messages that contain the text.
    int count(const QString& text) const;
    bool contains(const QString& text) const { return count(text) > 0; }
    void clear();

private:
    friend void MyLogDeliver(const QLoggingCategory&, const QString&, bool);
    void record(const QString& message);
    mutable std::mutex _mutex;
    QStringList _messages;
};

// Utf-8 text of a QString for a "%s" argument, valid until the end of the full expression.
#define MyUtf8(qstring) (QString(qstring).toUtf8().constData())
