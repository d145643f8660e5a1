#pragma once
// Files written whole or not at all: the content goes to a temporary file beside the target, which is renamed
// over it only once every byte is on disk; a failure leaves the old file as it was and no temporary file behind.
//
// Always unbuffered: with Qt's write buffer, content smaller than the buffer reaches the disk only in the commit's
// flush, and a flush cut short there (a full disk) is not seen by QSaveFile, which then renames a truncated file
// over the old one and reports success. A direct write answers the short count at once.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file written in pieces (a download). Destroyed uncommitted, it is discarded and the old file stays.
class MyAtomicFile {
public:
    explicit MyAtomicFile(const QString& path);
    MyAtomicFile(const MyAtomicFile&) = delete;
    MyAtomicFile& operator=(const MyAtomicFile&) = delete;

    bool open();
    // Every byte or false.
    bool write(const QByteArray& data);
    // Replaces the target with what was written; false leaves the old file in place.
    bool commit();

    QString fileName() const { return _file.fileName(); }
    QFileDevice::FileError error() const { return _file.error(); }
    QString errorString() const { return _file.errorString(); }
    // The system's error number of the last call that failed, 0 when the system gave none.
    int errorNumber() const { return _errorNumber; }

private:
    QSaveFile _file;
    int _errorNumber = 0;
};

// Writes the data to the path as above. On failure, when given, the reason and Qt's error code are filled in.
bool MyWriteFileAtomically(const QString& path, const QByteArray& data, QString* errorText = nullptr,
                           QFileDevice::FileError* errorCode = nullptr);
