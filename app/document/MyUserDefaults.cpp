/*
 * Reads and writes the user's preferences through MySettings, one getter and setter pair per key,
 * and ends with fixed values about the program. Text settings share three helpers: an empty text
 * is stored as an absent key, and an absent key reads as the caller's default. The setters for the
 * home airport and the atlas folder emit a signal of the shared object, only when the stored value
 * changed and after it is written, so slots read the new value.
 */
#include "MyUserDefaults.h"

#include "MyAppDel.h"
#include "MySettings.h"

#include <QCoreApplication>

#include <algorithm>

MyUserDefaults& MyUserDefaults::shared()
{
    static MyUserDefaults* instance = new MyUserDefaults; // lives as long as the program
    return *instance;
}

namespace {

// The stored text, or a null text when the key is absent.
QString storedString(const QString& key)
{
    return MySettings::contains(key) ? MySettings::stringForKey(key) : QString();
}

// Stores a text, or removes the key for an empty one; answers whether the stored value changed.
bool storeChangedString(const QString& key, const QString& value)
{
    const bool stored = MySettings::contains(key);
    if (value.isEmpty()) {
        // Clearing a key that is already absent counts as no change, so callers emit nothing.
        if (stored)
            MySettings::remove(key);
        return stored;
    }
    if (stored && MySettings::stringForKey(key) == value)
        return false;
    MySettings::setString(key, value);
    return true;
}

QString stringOrDefault(const QString& key, const QString& defaultValue)
{
    const QString stored = storedString(key);
    // Null marks the absent key here; a text that is merely empty would be returned as stored.
    return stored.isNull() ? defaultValue : stored;
}

} // namespace

QString MyHomeAirportCode(const QString& defaultCode)
{
    return stringOrDefault(MyUserDefaultKeyHomeAirportCode, defaultCode);
}

void MySetHomeAirportCode(const QString& code)
{
    if (storeChangedString(MyUserDefaultKeyHomeAirportCode, code))
        emit MyUserDefaults::shared().homeAirportDidChange(QCoreApplication::instance());
}

const MyFormLayout* MyPreferredFormLayout()
{
    if (!MyAppDel)
        return nullptr;
    const QString identifier = MySettings::stringForKey(MyUserDefaultKeyPreferredFormLayout);
    // An identifier that matches no layout is treated like a missing one: the first layout is
    // used, and null is returned only when there are none.
    if (const MyFormLayout* formLayout = identifier.isEmpty() ? nullptr : MyAppDel->formLayoutForId(identifier))
        return formLayout;
    const QList<const MyFormLayout*> all = MyAppDel->formLayoutArray();
    return all.isEmpty() ? nullptr : all.first();
}

void MySetPreferredFormLayout(const MyFormLayout* formLayout)
{
    if (!MyAppDel || !formLayout)
        return;
    MySettings::setString(MyUserDefaultKeyPreferredFormLayout, MyAppDel->identifierOfFormLayout(formLayout));
}

QString MyAtlasFolder(const QString& defaultPath)
{
    return stringOrDefault(MyUserDefaultKeyAtlasFolder, defaultPath);
}

void MySetAtlasFolder(const QString& path, QObject* sender)
{
    if (storeChangedString(MyUserDefaultKeyAtlasFolder, path))
        emit MyUserDefaults::shared().atlasFolderDidChange(sender);
}

int32_t MyLastSelectedAtlasFilter(int32_t defaultFilter)
{
    const int64_t stored = MySettings::integerForKey(MyUserDefaultKeyLastSelectedAtlasFilter);
    // The range is tested before narrowing to 32 bits. A stored 0 or 6 gives the default, a stored
    // 4 gives 4.
    return stored >= 1 && stored <= 5 ? static_cast<int32_t>(stored) : defaultFilter;
}

void MySetLastSelectedAtlasFilter(int32_t filter)
{
    // Passing 2 as the default makes an absent key compare equal to filter 2, which is stored by
    // removing the key. Going from 4 to 2 removes it, and a second call with 2 returns here.
    if (filter == MyLastSelectedAtlasFilter(2))
        return;
    if (filter == 2)
        MySettings::remove(MyUserDefaultKeyLastSelectedAtlasFilter);
    else
        MySettings::setInteger(MyUserDefaultKeyLastSelectedAtlasFilter, filter);
}

QString MyLastSelectedAtlasItem(const QString& defaultCode)
{
    return stringOrDefault(MyUserDefaultKeyLastSelectedAtlasItem, defaultCode);
}

void MySetLastSelectedAtlasItem(const QString& code)
{
    storeChangedString(MyUserDefaultKeyLastSelectedAtlasItem, code);
}

int32_t MyUpdateCheckPeriod()
{
    // Absence has to be tested apart, because 0 is itself a valid stored period.
    if (!MySettings::contains(MyUserDefaultKeyUpdateCheckPeriod))
        return 1;
    const int64_t stored = MySettings::integerForKey(MyUserDefaultKeyUpdateCheckPeriod);
    // Clamping in 64 bits keeps a huge value from wrapping in the cast: 7 becomes 2 and -1 becomes
    // 0.
    return static_cast<int32_t>(std::clamp<int64_t>(stored, 0, 2));
}

void MySetUpdateCheckPeriod(int32_t period)
{
    MySettings::setInteger(MyUserDefaultKeyUpdateCheckPeriod, period);
}

// The date is kept as ISO 8601 text with its offset from UTC: it reads back the same whatever the user's locale.
QDateTime MyLastUpdateCheckDate()
{
    // A text that does not parse gives an invalid QDateTime, so callers have to test isValid.
    return QDateTime::fromString(MySettings::stringForKey(MyUserDefaultKeyLastUpdateCheckDate), Qt::ISODate);
}

void MySetLastUpdateCheckDate(const QDateTime& date)
{
    // Qt writes no offset for a date in local time. The conversion keeps the instant and makes the
    // offset, such as +02:00, part of the text.
    const QDateTime withOffset = date.toOffsetFromUtc(date.offsetFromUtc());
    MySettings::setString(MyUserDefaultKeyLastUpdateCheckDate, withOffset.toString(Qt::ISODateWithMs));
}

int64_t MySaveCount()
{
    return MySettings::integerForKey(MyUserDefaultKeySaveCount);
}

void MySetSaveCount(int64_t count)
{
    MySettings::setInteger(MyUserDefaultKeySaveCount, count);
}

QString MyGoogleMapsURLPattern()
{
    return QStringLiteral("https://maps.google.com/?q=%F,%F(%@)&t=k");
}

QString MyBundleName()
{
    return QStringLiteral("Ventrel");
}

QString MyBundleShortVersionString()
{
    return QStringLiteral("1.0");
}

QString MyBundleVersion()
{
    return QStringLiteral("36");
}

double MyBuiltinVersionNumber()
{
    // Equal to the number in MyBundleVersion's text but not derived from it: changing one leaves
    // the other as it was.
    return 36;
}
