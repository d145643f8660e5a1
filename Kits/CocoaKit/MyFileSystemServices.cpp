#include "MyFileSystemServices.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <mutex>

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
    // QStorageInfo climbs to the mount point of the nearest existing ancestor: ask only about what exists.
    if (!QFileInfo::exists(path)) {
        error = QStringLiteral("No such file or directory: %1").arg(path);
        return std::nullopt;
    }
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady()) {
        error = QStringLiteral("No file system information for %1").arg(path);
        return std::nullopt;
    }
    return uint64_t(storage.bytesAvailable());
}

QList<MyFileSystemServices::Volume> MyFileSystemServices::mountedVolumes() const
{
    QList<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes())
        volumes.append({storage.rootPath(), storage.displayName()});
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
