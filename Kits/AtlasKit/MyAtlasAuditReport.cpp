/*
 * Scans an atlas folder once and answers questions about it from memory. The constructor fixes the
 * current cycle, then buildItemMap() lists the folder, lets addFile() sort each entry into
 * _itemMap or _ignoreFileArray, and derives the counts and the available space. The queries read
 * these members without returning to the disk. They rely on the lists in _itemMap being non-empty
 * and in ascending cycle order, which addFile() establishes and removeObsoleteCyclesFromFolder()
 * preserves.
 */
#include "MyAtlasAuditReport.h"

#include "AtlasKitLog.h"
#include "MyAiracCalendar.h"
#include "MyPrecondition.h"

#include <algorithm>

MyAtlasAuditReport::MyAtlasAuditReport(QString folderPath, std::shared_ptr<const MyAtlasStructure> atlasStructure,
                                       std::shared_ptr<MyAtlasFileSystem> fileSystem)
    : _folderPath(std::move(folderPath))
    , _atlasStructure(std::move(atlasStructure))
    , _fileSystem(std::move(fileSystem))
    , _currentCycleIndex(MyAiracCalendar::sharedInstance().currentCycleIndex())
{
    // The checks come before the scan, which dereferences both pointers. Only a null path is
    // refused; an empty one passes.
    MY_PRECONDITION(!_folderPath.isNull());
    MY_PRECONDITION(_atlasStructure != nullptr);
    MY_PRECONDITION(_fileSystem != nullptr);
    buildItemMap();
}

bool MyAtlasAuditReport::isItemFilename(const QString& filename, QString& code, QString& cycle)
{
    // Cleared first, so that a refused name leaves both outputs empty.
    code.clear();
    cycle.clear();
    const qsizetype dot = filename.lastIndexOf(u'.');
    if (dot < 0 || QStringView(filename).mid(dot + 1) != QLatin1String("pdf"))
        return false;
    const QString base = filename.left(dot).toUpper();
    // The first underscore splits the name, so a code cannot contain one: "AB_C_1305" leaves the
    // six characters "C_1305" and is refused. The test on 0 refuses a missing underscore (-1) as
    // well as an empty code.
    const qsizetype underscore = base.indexOf(u'_');
    if (underscore <= 0 || base.size() - underscore - 1 != 4)
        return false;
    const QString candidateCycle = base.mid(underscore + 1);
    // Four characters are not enough, the calendar must know them: "LFLG_1315.pdf" is refused
    // because no ordinal exceeds (366 - 1) / 28 + 1 = 14.
    if (MyAiracCalendar::sharedInstance().indexFromCycle(candidateCycle) == -1)
        return false;
    code = base.left(underscore);
    cycle = candidateCycle;
    return true;
}

void MyAtlasAuditReport::addFile(const MyAtlasFileSystem::Entry& entry)
{
    QString code;
    QString cycle;
    // The order of the tests matters: isItemFilename() fills in the code that itemWithCode() then
    // looks up. A well-formed name whose code is not in the structure is ignored too.
    if (!entry.isRegularFile || !isItemFilename(entry.name, code, cycle) || !_atlasStructure->itemWithCode(code)) {
        _ignoreFileArray.append(entry.name);
        return;
    }
    const int cycleIndex = MyAiracCalendar::sharedInstance().indexFromCycle(cycle);
    // Creates the list when the code is new; the insertion below fills it at once, so no empty
    // list stays in the map.
    QList<StoredCycle>& cycles = _itemMap[code];
    // Finds the place that keeps the list ascending: with indexes 40 and 42 stored, 41 goes in
    // between. If the index is already there, the file is another spelling of the same code and
    // cycle, and only its name is added.
    const auto position = std::lower_bound(cycles.begin(), cycles.end(), cycleIndex,
                                           [](const StoredCycle& stored, int index) { return stored.cycleIndex < index; });
    if (position != cycles.end() && position->cycleIndex == cycleIndex)
        position->filenames.append(entry.name);
    else
        cycles.insert(position, StoredCycle {cycleIndex, cycle, {entry.name}});
}

void MyAtlasAuditReport::buildItemMap()
{
    // A second scan would add its names and counts to those of the first.
    MY_PRECONDITION(_itemMap.isEmpty() && _ignoreFileArray.isEmpty());
    const char* const method = "-[MyAtlasAuditReport buildItemMap]";
    const std::optional<QList<MyAtlasFileSystem::Entry>> entries = _fileSystem->listFolder(_folderPath);
    // A folder that cannot be listed leaves the map empty, so every item is counted as missing
    // below. This flag is what lets state() tell that case from an empty atlas.
    _folderListed = entries.has_value();
    if (entries)
        for (const MyAtlasFileSystem::Entry& entry : *entries)
            addFile(entry);

    // The folder lists its entries in no particular order: choose among names that differ only in case by
    // code-point order, so that every scan takes the same file.
    for (auto it = _itemMap.begin(); it != _itemMap.end(); ++it) {
        for (StoredCycle& stored : *it) {
            if (stored.filenames.size() < 2)
                continue;
            std::sort(stored.filenames.begin(), stored.filenames.end());
            for (qsizetype i = 1; i < stored.filenames.size(); ++i)
                MyLog(lcAtlasKit, "%s counted %s once: %s holds the same chart", method, MyUtf8(stored.filenames[i]),
                      MyUtf8(stored.filenames[0]));
        }
    }

    // Needs the finished map. An item counts as missing or as expired but not as both, which
    // state() relies on when it compares each count with the number of items.
    for (const MyAtlasStructureItemPtr& item : _atlasStructure->itemArray()) {
        switch (stateForAtlasStructureItem(*item)) {
        case MyAtlasItemStateExpired:
            ++_expiredCount;
            break;
        case MyAtlasItemStateMissing:
            ++_missingCount;
            break;
        case MyAtlasItemStateOk:
            break;
        }
    }

    // Free space plus the one file in use per stored item: 500 bytes free and newest files of 30
    // and 20 bytes give 550. Older cycles and further spellings of a name are left out.
    _availableSpace = _fileSystem->freeSpace(_folderPath);
    for (const QList<StoredCycle>& cycles : std::as_const(_itemMap))
        _availableSpace += _fileSystem->fileSize(_folderPath + u'/' + cycles.last().filenames.first());

    MyLog(lcAtlasKit, "%s [_itemMap count]         = %d", method, int(_itemMap.size()));
    MyLog(lcAtlasKit, "%s [_ignoreFileArray count] = %d", method, int(_ignoreFileArray.size()));
    MyLog(lcAtlasKit, "%s _missingCount            = %d", method, _missingCount);
    MyLog(lcAtlasKit, "%s _expiredCount            = %d", method, _expiredCount);
    MyLog(lcAtlasKit, "%s _availableSpace          = %llu", method, static_cast<unsigned long long>(_availableSpace));
}

const QList<MyAtlasAuditReport::StoredCycle>* MyAtlasAuditReport::storedCycles(const MyAtlasStructureItem& item) const
{
    // A lookup that does not insert, so asking about an item without files leaves the map as it
    // is. A non-null result has at least one cycle, which lets callers use last() directly; it
    // points into the map and holds only until the map changes.
    const auto it = _itemMap.constFind(item.code());
    return it == _itemMap.constEnd() || it->isEmpty() ? nullptr : &*it;
}

MyAtlasAuditState MyAtlasAuditReport::state() const
{
    // The order decides the answer. With 3 items, 3 missing is empty, 1 missing and 2 expired is
    // incomplete, 3 expired is expired and 1 expired is incomplete. A structure without items
    // counts as empty, since 0 equals 0.
    if (!_folderListed)
        return MyAtlasAuditStateUnreadable;
    const int itemCount = int(_atlasStructure->itemArray().size());
    if (_missingCount == itemCount)
        return MyAtlasAuditStateEmpty;
    if (_missingCount > 0)
        return MyAtlasAuditStateIncomplete;
    if (_expiredCount == itemCount)
        return MyAtlasAuditStateExpired;
    if (_expiredCount > 0)
        return MyAtlasAuditStateIncomplete;
    return MyAtlasAuditStateOk;
}

MyAtlasItemState MyAtlasAuditReport::stateForAtlasStructureItem(const MyAtlasStructureItem& item) const
{
    const QList<StoredCycle>* cycles = storedCycles(item);
    if (!cycles)
        return MyAtlasItemStateMissing;
    // A stored cycle later than the current one is fine. Without a current cycle the index is -1,
    // below every stored index, so nothing counts as expired.
    return cycles->last().cycleIndex < _currentCycleIndex ? MyAtlasItemStateExpired : MyAtlasItemStateOk;
}

QString MyAtlasAuditReport::latestCycleForAtlasStructureItem(const MyAtlasStructureItem& item) const
{
    const QList<StoredCycle>* cycles = storedCycles(item);
    return cycles ? cycles->last().cycle : QString();
}

QString MyAtlasAuditReport::latestPathForAtlasStructureItem(const MyAtlasStructureItem& item) const
{
    const QList<StoredCycle>* cycles = storedCycles(item);
    return cycles ? _folderPath + u'/' + cycles->last().filenames.first() : QString();
}

QStringList MyAtlasAuditReport::cycleArrayForAtlasStructureItem(const MyAtlasStructureItem& item) const
{
    QStringList result;
    if (const QList<StoredCycle>* cycles = storedCycles(item))
        for (const StoredCycle& stored : *cycles)
            result.append(stored.cycle);
    return result;
}

QString MyAtlasAuditReport::pathForAtlasStructureItemCode(const QString& code, const QString& cycle) const
{
    // The path is composed from the arguments alone: the file need not exist, and a stored one may
    // be spelled in another case. latestPathForAtlasStructureItem() gives the name on disk.
    MY_PRECONDITION(!code.isEmpty());
    MY_PRECONDITION(!cycle.isEmpty());
    return _folderPath + u'/' + code + u'_' + cycle + QLatin1String(".pdf");
}

QDateTime MyAtlasAuditReport::expiryDate() const
{
    const MyAiracCalendar& calendar = MyAiracCalendar::sharedInstance();
    int oldest = -1;
    // Each list is ascending, so its first entry is the item's oldest. If one item holds cycles 45
    // and 46 and another 44, the result is the effective date of 45.
    for (const QList<StoredCycle>& cycles : _itemMap)
        if (oldest == -1 || cycles.first().cycleIndex < oldest)
            oldest = cycles.first().cycleIndex;
    if (oldest == -1 || oldest + 1 >= calendar.effectiveDateArray().size())
        return QDateTime();
    return calendar.effectiveDateFromCycleIndex(oldest + 1);
}

void MyAtlasAuditReport::removeObsoleteCyclesFromFolder()
{
    const char* const method = "-[MyAtlasAuditReport removeObsoleteCyclesFromFolder]";
    for (auto it = _itemMap.begin(); it != _itemMap.end(); ++it) {
        QList<StoredCycle>& cycles = *it;
        QList<StoredCycle> kept;
        // Stops before the last entry, so an item's newest cycle is kept even when it is expired.
        // The missing and expired counts depend on that cycle alone and therefore still hold
        // afterwards.
        for (qsizetype i = 0; i + 1 < cycles.size(); ++i) {
            StoredCycle stored = cycles[i];
            QStringList remaining;
            for (const QString& filename : std::as_const(stored.filenames)) {
                const QString path = _folderPath + u'/' + filename;
                QString errorDescription;
                if (!_fileSystem->removeFile(path, errorDescription)) {
                    MyLog(lcAtlasKit, "%s failed to remove %s", method, MyUtf8(path));
                    MyLog(lcAtlasKit, "%s error = %s", method, MyUtf8(errorDescription));
                    remaining.append(filename);
                }
            }
            // A cycle stays listed while at least one of its files could not be deleted, and then
            // names just those files.
            if (!remaining.isEmpty()) {
                stored.filenames = remaining;
                kept.append(stored);
            }
        }
        // Appended after the older leftovers, so that the list stays ascending and last() is still
        // the newest cycle.
        kept.append(cycles.last());
        cycles = kept;
    }
}
