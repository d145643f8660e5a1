#include "MyAtomicFile.h"

#include <cerrno>

MyAtomicFile::MyAtomicFile(const QString& path)
    : _file(path)
{
}

bool MyAtomicFile::open()
{
    errno = 0;
    const bool opened = _file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    _errorNumber = opened ? 0 : errno;
    return opened;
}

bool MyAtomicFile::write(const QByteArray& data)
{
    // A short count is no error yet: Qt reports the system's error (a full disk) only for a write that writes
    // nothing, so the rest is written again until it is all written or the system says why it cannot be.
    qint64 done = 0;
    while (done < data.size()) {
        errno = 0;
        const qint64 count = _file.write(data.constData() + done, data.size() - done);
        if (count <= 0) {
            _errorNumber = errno;
            return false;
        }
        done += count;
    }
    _errorNumber = 0;
    return true;
}

bool MyAtomicFile::commit()
{
    errno = 0;
    const bool committed = _file.commit();
    _errorNumber = committed ? 0 : errno;
    return committed;
}

bool MyWriteFileAtomically(const QString& path, const QByteArray& data, QString* errorText,
                           QFileDevice::FileError* errorCode)
{
    MyAtomicFile file(path);
    if (file.open() && file.write(data) && file.commit())
        return true;
    if (errorText)
        *errorText = file.errorString();
    if (errorCode)
        *errorCode = file.error();
    return false;
}
