/*
 * Answers questions about a path from two sources: size and date come directly from the file
 * system, free space and volumes from the shared services, so replacing those changes only the
 * latter. Failures are reported as zero, an invalid date or an empty string, not by an exception,
 * except that the size and free-space functions require a non-null path.
 */
#include "MyFileManagerAdditions.h"

#include "CocoaKitLog.h"
#include "MyFileSystemServices.h"
#include "MyPrecondition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>

namespace MyFileManagerAdditions {

namespace {

// The volume whose root is the path itself or one of its ancestors, the deepest one when mounts nest.
std::optional<MyFileSystemServices::Volume> volumeAtPath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    // This is textual only: symbolic links are not resolved, so a link counts for the volume where
    // its name lies, not its target's.
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    std::optional<MyFileSystemServices::Volume> best;
    // The list is returned by value, so it stays valid after the temporary services pointer is
    // gone.
    for (const MyFileSystemServices::Volume& volume : MyFileSystemServices::shared()->mountedVolumes()) {
        const QString root = QDir::cleanPath(volume.rootPath);
        // The root "/" already ends in a slash; adding another would give "//", which does not
        // begin a cleaned path such as "/home".
        const bool holds = cleanPath == root
            || cleanPath.startsWith(root.endsWith(u'/') ? root : root + u'/');
        // The roots that hold the path are all ancestors of it, so the longer is the deeper: for
        // "/mnt/a/f", "/mnt/a" (6) beats "/mnt" (4) and "/" (1).
        if (holds && (!best || root.size() > QDir::cleanPath(best->rootPath).size()))
            best = volume;
    }
    return best;
}

} // namespace

uint64_t fileSizeAtPath(const QString& path)
{
    static const char* const method = "-[NSFileManager(MyFileManagerAdditions) fileSizeAtPath:]";
    // Only a null string is refused; an empty one goes on to stat, fails there and gives 0.
    MY_PRECONDITION(!path.isNull());
    struct stat attributes {};
    if (::stat(QFile::encodeName(path).constData(), &attributes) != 0) {
        // The error text is taken before logging, which may overwrite errno.
        const std::string error = std::error_code(errno, std::generic_category()).message();
        MyLog(lcCocoaKit, "%s failed to get item attributes at path %s", method, MyUtf8(path));
        MyLog(lcCocoaKit, "%s error = %s", method, error.c_str());
        return 0;
    }
    return uint64_t(attributes.st_size);
}

uint64_t fileSystemFreeSizeForPath(const QString& path)
{
    static const char* const method = "-[NSFileManager(MyFileManagerAdditions) fileSystemFreeSizeForPath:]";
    MY_PRECONDITION(!path.isNull());
    QString error;
    const std::optional<uint64_t> free = MyFileSystemServices::shared()->freeSize(path, error);
    // A full file system also gives 0, so only the diagnostics tell it from a failure.
    if (!free) {
        MyLog(lcCocoaKit, "%s failed to get file system attributes for path %s", method, MyUtf8(path));
        MyLog(lcCocoaKit, "%s error = %s", method, MyUtf8(error));
        return 0;
    }
    return *free;
}

QDateTime fileModificationDateAtPath(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QDateTime();
    return info.lastModified();
}

QString volumeRootDirectoryAtPath(const QString& path)
{
    const auto volume = volumeAtPath(path);
    return volume ? volume->rootPath : QString();
}

QString volumeDisplaNameAtPath(const QString& path)
{
    const auto volume = volumeAtPath(path);
    return volume ? volume->displayName : QString();
}

} // namespace MyFileManagerAdditions
