#pragma once
// The few file-system calls of the atlas audit, behind an interface so that tests can inject free space, sizes
// and failing deletions. MyAtlasLocalFileSystem is the real one.
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class MyAtlasFileSystem {
public:
    struct Entry {
        QString name;
        // A regular file, or a symbolic link to one: only these can be item files.
        bool isRegularFile = false;
    };

    virtual ~MyAtlasFileSystem() = default;

    // The entries of a folder, top level only; nothing when the folder cannot be listed.
    virtual std::optional<QList<Entry>> listFolder(const QString& folderPath) const = 0;
    // Bytes available on the volume holding the path; 0 when unknown.
    virtual uint64_t freeSpace(const QString& path) const = 0;
    // Size of a file in bytes; 0 when unknown.
    virtual uint64_t fileSize(const QString& path) const = 0;
    // Deletes a file; on failure returns false and describes why.
    virtual bool removeFile(const QString& path, QString& errorDescription) = 0;
};

class MyAtlasLocalFileSystem : public MyAtlasFileSystem {
public:
    static std::shared_ptr<MyAtlasFileSystem> shared();

    std::optional<QList<Entry>> listFolder(const QString& folderPath) const override;
    uint64_t freeSpace(const QString& path) const override;
    uint64_t fileSize(const QString& path) const override;
    bool removeFile(const QString& path, QString& errorDescription) override;
};
