#include "MySettings.h"

#include "MyNumberFormat.h"

#include <QSettings>

namespace {

QSettings& store()
{
    // Made on first use, after the application has given its name to the settings.
    static QSettings settings;
    return settings;
}

QVariant storedValue(const QString& key)
{
    return store().value(key);
}

void write(const QString& key, const QVariant& value)
{
    store().setValue(key, value);
    store().sync();
}

} // namespace

namespace MySettings {

bool contains(const QString& key)
{
    return store().contains(key);
}

QString stringForKey(const QString& key)
{
    const QVariant value = storedValue(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return MyCFormatQ("%lld", value.toLongLong());
    default:
        return {};
    }
}

int64_t integerForKey(const QString& key)
{
    const QVariant value = storedValue(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QString: {
        int64_t result = 0;
        return MyParseInt64(value.toString().toStdString(), result) ? result : 0;
    }
    default:
        return 0;
    }
}

bool boolForKey(const QString& key)
{
    const QVariant value = storedValue(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = stringForKey(key).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    return integerForKey(key) != 0;
}

void setString(const QString& key, const QString& value)
{
    write(key, value);
}

// Integers and booleans are written as C-locale text: QSettings keeps them as text in its file anyway.
void setInteger(const QString& key, int64_t value)
{
    write(key, MyCFormatQ("%lld", static_cast<long long>(value)));
}

void setBool(const QString& key, bool value)
{
    write(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void remove(const QString& key)
{
    store().remove(key);
    store().sync();
}

} // namespace MySettings
