#pragma once
// User-visible texts by hyphenated key ("action-name-move-waypoint"). Each table is a JSON object of key → text
// compiled in as the Qt resource ":/strings/<table>.json" (or split into ":/strings/<table>-<part>.json" files):
// the application's is "Localizable", each kit has its own ("CocoaKit", "AtlasKit").
// A key without an entry shows as the key itself.
#include <QString>

QString MyLocalizedString(const QString& key, const QString& table = QStringLiteral("Localizable"));

// Replaces "%@" placeholders, in order, with the arguments (the tables' texts are formats of this kind).
QString MyFormatWithObjects(const QString& format, const QStringList& arguments);
