#pragma once
// Mounts of a test's own, in its temporary folder, where the machine lets tests mount (as root): a small file system
// (a tmpfs), and a folder made read-only where it stands. Every program of the machine sees them while they are
// mounted, so other tests running meanwhile see volumes come and go. They are unmounted however the test ends, and
// lazily, so that a file still open in one never leaves it mounted over the test's temporary folder.
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace test {

class TinyVolume {
public:
    // size: as tmpfs takes it ("64k").
    TinyVolume(const QString& mountPoint, const char* size)
        : _mountPoint(QFile::encodeName(mountPoint))
    {
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", _mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0)
            _mounted = true;
        else
            _error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~TinyVolume() { unmount(); }
    TinyVolume(const TinyVolume&) = delete;
    TinyVolume& operator=(const TinyVolume&) = delete;

    bool isMounted() const { return _mounted; }
    const QString& error() const { return _error; }
    void unmount()
    {
        if (_mounted)
            ::umount2(_mountPoint.constData(), MNT_DETACH);
        _mounted = false;
    }

private:
    QByteArray _mountPoint;
    bool _mounted = false;
    QString _error;
};

// The folder made read-only where it stands, by a read-only bind mount of itself: writing in it fails as on a
// read-only volume. Without the right to mount, the folder stays as it was.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const QString& folder)
        : _path(QFile::encodeName(folder))
    {
        _mounted = ::mount(_path.constData(), _path.constData(), nullptr, MS_BIND, nullptr) == 0;
        _readOnly = _mounted
                    && ::mount("none", _path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyMount()
    {
        if (_mounted)
            ::umount2(_path.constData(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
    bool isReadOnly() const { return _readOnly; }

private:
    QByteArray _path;
    bool _mounted = false;
    bool _readOnly = false;
};

} // namespace test
