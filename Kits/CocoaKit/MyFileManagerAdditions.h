#pragma once
// File sizes, dates, free space and volumes. Volume answers come from MyFileSystemServices::shared().
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace MyFileManagerAdditions {

// The item's size; 0 after two diagnostics when its attributes cannot be read.
uint64_t fileSizeAtPath(const QString& path);
// Bytes available on the file system holding the path; 0 after two diagnostics on failure.
uint64_t fileSystemFreeSizeForPath(const QString& path);
// The item's modification date; an invalid date when its attributes cannot be read.
QDateTime fileModificationDateAtPath(const QString& path);

// The root directory of the mounted volume that holds the path: the deepest mount point that is the path or one
// of its ancestor folders (so "/Volumes/Data" does not hold "/Volumes/Data2"). Empty when none does.
QString volumeRootDirectoryAtPath(const QString& path);
// The display name of that volume; empty when there is none.
QString volumeDisplaNameAtPath(const QString& path);

} // namespace MyFileManagerAdditions
