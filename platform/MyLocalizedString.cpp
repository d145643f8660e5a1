/*
 * Looks up display texts in JSON tables held as Qt resources and fills in their placeholders. The
 * first lookup in a table reads its files into one hash, which then stays for the life of the
 * process, so later lookups read no file. One mutex guards that cache, also while a table loads.
 */
#include "MyLocalizedString.h"

#include "MyLog.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <mutex>

namespace {

void loadFile(const QString& path, const QString& table, QHash<QString, QString>& entries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A parse error leaves a null document, so this one test stops both malformed JSON and a
    // top-level array.
    if (!document.isObject()) {
        MyLog(lcPlatform, "%s cannot read string table %s: %s", __PRETTY_FUNCTION__, MyUtf8(path),
              MyUtf8(error.errorString()));
        return;
    }
    const QJsonObject object = document.object();
    // A value that is not a string becomes an empty text, which the lookup treats like a missing
    // entry.
    for (auto it = object.begin(); it != object.end(); ++it)
        entries.insert(it.key(), it.value().toString());
}

// A table may be split over several files, one per part of the program: "<table>.json" and "<table>-*.json".
QHash<QString, QString> loadTable(const QString& table)
{
    QHash<QString, QString> entries;
    const QDir folder(QStringLiteral(":/strings"));
    // Sorting by name fixes the load order, and with it which file wins when two hold the same
    // key: the later insert replaces the earlier.
    const QStringList names = folder.entryList({table + QStringLiteral(".json"), table + QStringLiteral("-*.json")},
                                               QDir::Files, QDir::Name);
    for (const QString& name : names)
        loadFile(folder.filePath(name), table, entries);
    return entries;
}

} // namespace

QString MyLocalizedString(const QString& key, const QString& table)
{
    static std::mutex mutex;
    static QHash<QString, QHash<QString, QString>> tables;
    std::lock_guard lock(mutex);
    auto it = tables.find(table);
    // A table without files is cached as an empty hash, so it is not searched for again.
    if (it == tables.end())
        it = tables.insert(table, loadTable(table));
    const auto entry = it->find(key);
    return entry == it->end() || entry->isEmpty() ? key : *entry;
}

QString MyFormatWithObjects(const QString& format, const QStringList& arguments)
{
    QString result;
    result.reserve(format.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // With the single argument "3", "%@ of %@" gives "3 of ": a placeholder without an
        // argument vanishes, and surplus arguments are ignored. "%%@" gives a literal "%@", since
        // the second percent sign is skipped together with the first.
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'@') {
            if (next < arguments.size())
                result += arguments[next];
            ++next;
            ++i;
        } else if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'%') {
            result += u'%';
            ++i;
        } else {
            result += format[i];
        }
    }
    return result;
}
