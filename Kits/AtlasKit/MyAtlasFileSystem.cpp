/*
 * Answers the atlas audit's questions about files by POSIX calls and MyFileManagerAdditions. The
 * object keeps no state, so one shared instance serves its callers. Failures come back as values,
 * not exceptions: a listing that fails is logged and gives nothing, and a failed deletion hands
 * its errno text to the caller, which is left to log it.
 */
#include "MyAtlasFileSystem.h"

#include "AtlasKitLog.h"
#include "MyFileManagerAdditions.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

std::shared_ptr<MyAtlasFileSystem> MyAtlasLocalFileSystem::shared()
{
    static const std::shared_ptr<MyAtlasFileSystem> fileSystem = std::make_shared<MyAtlasLocalFileSystem>();
    return fileSystem;
}

std::optional<QList<MyAtlasFileSystem::Entry>> MyAtlasLocalFileSystem::listFolder(const QString& folderPath) const
{
    const char* const method = "-[MyAtlasLocalFileSystem listFolder:]";
    // readdir, unlike QDir, tells a folder that cannot be read from an empty one.
    const QByteArray encodedFolder = QFile::encodeName(folderPath);
    DIR* folder = ::opendir(encodedFolder.constData());
    if (!folder) {
        MyLog(lcAtlasKit, "%s cannot list %s: %s", method, MyUtf8(folderPath), MyUtf8(errnoText(errno)));
        return std::nullopt;
    }
    const int folderDescriptor = ::dirfd(folder);
    QList<Entry> entries;
    // readdir returns null both at the end of the folder and on an error; only errno tells them
    // apart, so it must be zero before each call.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        bool isRegular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            // Flag 0 follows links: a link to a regular file counts as regular, while a dangling
            // link makes fstatat fail and counts as not regular.
            isRegular = ::fstatat(folderDescriptor, entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
        }
        entries.append({QFile::decodeName(entry->d_name), isRegular});
        errno = 0;
    }
    // Saved before closedir, which may change errno.
    const int readError = errno;
    ::closedir(folder);
    if (readError != 0) {
        MyLog(lcAtlasKit, "%s cannot list %s: %s", method, MyUtf8(folderPath), MyUtf8(errnoText(readError)));
        // Entries already read are dropped, so that a partial list is not taken for the whole
        // folder.
        return std::nullopt;
    }
    return entries;
}

uint64_t MyAtlasLocalFileSystem::freeSpace(const QString& path) const
{
    return MyFileManagerAdditions::fileSystemFreeSizeForPath(path);
}

uint64_t MyAtlasLocalFileSystem::fileSize(const QString& path) const
{
    return MyFileManagerAdditions::fileSizeAtPath(path);
}

bool MyAtlasLocalFileSystem::removeFile(const QString& path, QString& errorDescription)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        errorDescription = errnoText(errno);
        return false;
    }
    return true;
}
