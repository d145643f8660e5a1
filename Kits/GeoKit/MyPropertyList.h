#pragma once
// Property-list files (the .grf georeferencing files) read in either form the platform wrote, XML or binary, and
// written as XML. Values map to QVariant: dictionaries to QVariantMap, arrays to QVariantList, strings to QString,
// reals to double, integers to qint64, booleans to bool, data to QByteArray, dates to QDateTime.
// Files come from outside: they are checked for size and nesting depth, and a malformed one is refused whole.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace MyPropertyList {

// Larger files are refused before they are parsed.
inline constexpr qint64 maximumSize = 8 * 1024 * 1024;
// Deepest nesting of arrays and dictionaries.
inline constexpr int maximumDepth = 32;

// The root object of the file; nothing, with the reason in `reason`, when it cannot be read.
std::optional<QVariant> readFile(const QString& path, QString* reason = nullptr);
std::optional<QVariant> read(const QByteArray& bytes, QString* reason = nullptr);

// The XML form of the value, with the platform's header and document type.
QByteArray xmlData(const QVariant& value);

// A short text of a value for diagnostics, in the platform's style: strings as they are, numbers in the C locale,
// arrays as (a, b), dictionaries as {key = value; }.
QString describe(const QVariant& value);

} // namespace MyPropertyList
