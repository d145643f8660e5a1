#include "MyFileSystemServices.h"

#include <QFile>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/statvfs.h>

namespace {

std::mutex servicesMutex;
std::shared_ptr<const MyFileSystemServices>& currentServices()
{
    static std::shared_ptr<const MyFileSystemServices> services;
    return services;
}

} // namespace

std::optional<uint64_t> MyFileSystemServices::freeSize(const QString& path, QString& error) const
{
    // Asked of the file system itself: the mount table that QStorageInfo reads does not cover every path (a
    // chroot or container root is no mount point).
    struct statvfs info {};
    if (statvfs(QFile::encodeName(path).constData(), &info) != 0) {
        error = errno == ENOENT ? QStringLiteral("No such file or directory: %1").arg(path)
                                : QStringLiteral("No file system information for %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        return std::nullopt;
    }
    return uint64_t(info.f_bavail) * uint64_t(info.f_frsize);
}

QList<MyFileSystemServices::Volume> MyFileSystemServices::mountedVolumes() const
{
    QList<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes())
        volumes.append({storage.rootPath(), storage.displayName()});
    // The process's root is always a volume, even where the mount table does not list it (a chroot).
    if (std::none_of(volumes.cbegin(), volumes.cend(), [](const Volume& v) { return v.rootPath == QStringLiteral("/"); }))
        volumes.prepend({QStringLiteral("/"), QString()});
    return volumes;
}

std::shared_ptr<const MyFileSystemServices> MyFileSystemServices::shared()
{
    std::lock_guard lock(servicesMutex);
    auto& services = currentServices();
    if (!services)
        services = std::make_shared<const MyFileSystemServices>();
    return services;
}

void MyFileSystemServices::setShared(std::shared_ptr<const MyFileSystemServices> services)
{
    std::lock_guard lock(servicesMutex);
    currentServices() = std::move(services);
}
