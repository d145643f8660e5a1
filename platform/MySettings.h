#pragma once
// The user's settings, kept by QSettings between launches without an explicit save, read with typed getters:
// a value of the wrong kind reads as absent (empty text, 0, false), so that the callers' defaults apply.
// Numbers and booleans are stored and parsed independently of the user's locale. Main thread only.
#include <QString>
#include <cstdint>

namespace MySettings {

bool contains(const QString& key);
// The stored text; numbers read as their text; anything else as empty.
QString stringForKey(const QString& key);
// The stored integer, or a text that holds a whole integer; otherwise 0.
int64_t integerForKey(const QString& key);
// True for a stored true, a non-zero integer, or the texts "true" and "YES" (any case); otherwise false.
bool boolForKey(const QString& key);

void setString(const QString& key, const QString& value);
void setInteger(const QString& key, int64_t value);
void setBool(const QString& key, bool value);
void remove(const QString& key);

} // namespace MySettings
