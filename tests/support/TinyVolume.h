#pragma once
// A small file system of a test's own (a tmpfs), where the machine lets tests mount one (as root). Every program
// of the machine sees it while it is mounted, so other tests running meanwhile see volumes come and go. It is
// unmounted however the test ends, and lazily, so that a file still open in it never leaves it mounted over the
// test's temporary folder.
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

} // namespace test
