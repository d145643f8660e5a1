#pragma once
// A snapshot of the local atlas folder against the current AIRAC cycle: the cycles stored for each item, the
// state of each item and of the whole atlas, when the stored data expires, how much space a download may use.
// The folder is flat: "<code>_<cycle>.pdf" per item and cycle (LFLG_1305.pdf). The report scans the folder
// once, when it is made; only removeObsoleteCyclesFromFolder() changes it afterwards.
//
// Linux tells upper from lower case: a stored name is recognised whatever its case ("lflg_1305.pdf") and kept
// as it is on disk; two names of one item and cycle that differ only in case count once.
#include "MyAtlasFileSystem.h"
#include "MyAtlasStructure.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <memory>

enum MyAtlasItemState : int {
    MyAtlasItemStateOk = 0, // the latest stored cycle is the current one or later
    MyAtlasItemStateExpired = 1, // the latest stored cycle is older than the current one
    MyAtlasItemStateMissing = 2, // nothing stored
};

enum MyAtlasAuditState : int {
    MyAtlasAuditStateOk = 0,
    MyAtlasAuditStateExpired = 1, // every item is expired
    MyAtlasAuditStateIncomplete = 2, // some items are missing or expired
    MyAtlasAuditStateEmpty = 3, // every item is missing
    // The folder cannot be listed (gone, not a folder, no permission): nothing is known of the stored charts,
    // which must not be taken for an empty atlas.
    MyAtlasAuditStateUnreadable = 4,
};

class MyAtlasAuditReport {
public:
    // Scans the folder. Throws MyPreconditionError without a structure.
    MyAtlasAuditReport(QString folderPath, std::shared_ptr<const MyAtlasStructure> atlasStructure,
                       std::shared_ptr<MyAtlasFileSystem> fileSystem = MyAtlasLocalFileSystem::shared());
    MyAtlasAuditReport(const MyAtlasAuditReport&) = delete;
    MyAtlasAuditReport& operator=(const MyAtlasAuditReport&) = delete;

    const QString& folderPath() const { return _folderPath; }
    const std::shared_ptr<const MyAtlasStructure>& atlasStructure() const { return _atlasStructure; }

    MyAtlasAuditState state() const;
    MyAtlasItemState stateForAtlasStructureItem(const MyAtlasStructureItem& item) const;
    // The newest stored cycle of the item, or a null text.
    QString latestCycleForAtlasStructureItem(const MyAtlasStructureItem& item) const;
    // The stored file of that cycle, by its name on disk, or a null text.
    QString latestPathForAtlasStructureItem(const MyAtlasStructureItem& item) const;
    // The stored cycles of the item, oldest first.
    QStringList cycleArrayForAtlasStructureItem(const MyAtlasStructureItem& item) const;
    // The folder joined with "<code>_<cycle>.pdf".
    QString pathForAtlasStructureItemCode(const QString& code, const QString& cycle) const;
    // The folder's free space plus the size of every item's latest file: the room a new atlas could take.
    uint64_t availableSpace() const { return _availableSpace; }
    // When the oldest stored data expires: the effective date of the cycle after the oldest stored cycle of any
    // item; invalid when nothing is stored or the calendar ends with that cycle.
    QDateTime expiryDate() const;
    // Names of the folder's entries that are not files of an item.
    const QStringList& ignoreFileArray() const { return _ignoreFileArray; }
    int missingCount() const { return _missingCount; }
    int expiredCount() const { return _expiredCount; }

    // Deletes every stored file of each item but those of its newest cycle. Each file is tried once; a file
    // that cannot be deleted is logged and stays listed.
    void removeObsoleteCyclesFromFolder();

    // Whether a file name is "<code>_<cycle>.pdf" (any case but the extension's, which is "pdf") with a cycle of
    // the calendar; gives the code and the cycle in upper case.
    static bool isItemFilename(const QString& filename, QString& code, QString& cycle);

private:
    struct StoredCycle {
        int cycleIndex = -1;
        QString cycle;
        // The names on disk of this item and cycle, in code-point order; the first is the one used.
        QStringList filenames;
    };

    void buildItemMap();
    void addFile(const MyAtlasFileSystem::Entry& entry);
    const QList<StoredCycle>* storedCycles(const MyAtlasStructureItem& item) const;

    const QString _folderPath;
    const std::shared_ptr<const MyAtlasStructure> _atlasStructure;
    const std::shared_ptr<MyAtlasFileSystem> _fileSystem;
    // Taken once, so that every answer of the report refers to the same cycle.
    const int _currentCycleIndex;
    bool _folderListed = false;
    // Item code -> its stored cycles, oldest first (each list holds at least one).
    QHash<QString, QList<StoredCycle>> _itemMap;
    QStringList _ignoreFileArray;
    int _missingCount = 0;
    int _expiredCount = 0;
    uint64_t _availableSpace = 0;
};
