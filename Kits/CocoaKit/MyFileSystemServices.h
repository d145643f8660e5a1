#pragma once
// What the file-manager additions ask of the operating system about volumes, behind one seam so that tests (and
// code that depends on free space) can put in the answers they need.
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class MyFileSystemServices {
public:
    struct Volume {
        QString rootPath;
        QString displayName;
    };

    virtual ~MyFileSystemServices() = default;

    // Bytes available to the user on the file system that holds the path; no value (and an error text) on failure.
    virtual std::optional<uint64_t> freeSize(const QString& path, QString& error) const;
    // The mounted volumes, in the system's order.
    virtual QList<Volume> mountedVolumes() const;

    // The services in use, from any thread.
    static std::shared_ptr<const MyFileSystemServices> shared();
    // Replaces the services in use; none restores the system's.
    static void setShared(std::shared_ptr<const MyFileSystemServices> services);
};
