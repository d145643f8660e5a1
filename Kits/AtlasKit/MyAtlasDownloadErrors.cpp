/*
 * Turns refusals, C library error numbers and failed file operations into errors with a domain and
 * a code. A failed MyAtomicFile is first translated by its error number and then adjusted by what
 * Qt reports; the folder trial goes the same way.
 */
#include "MyAtlasDownloadErrors.h"

#include "MyAtomicFile.h"

#include <QDir>
#include <cerrno>
#include <cstring>

MyError MyAtlasDownloadError(MyAtlasDownloadErrorCode code)
{
    return MyError {MyAtlasDownloadErrorDomain, code, QString(), QString()};
}

MyError MyAtlasFileError(int errorNumber, const QString& description)
{
    // Numbers without a case, 0 included, keep this code: EACCES gives 513, EDQUOT 640 and EIO
    // 512.
    int code = MyAtlasFileWriteUnknownError;
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        code = MyAtlasFileWriteNoPermissionError;
        break;
    case ENOSPC:
    case EDQUOT:
        code = MyAtlasFileWriteOutOfSpaceError;
        break;
    case EROFS:
        code = MyAtlasFileWriteVolumeReadOnlyError;
        break;
    default:
        break;
    }
    return MyError {MyAtlasFileErrorDomain, code, description, QString()};
}

MyError MyAtlasFileError(const MyAtomicFile& file)
{
    // With the number 0 strerror() would describe a success, so the file's own text is used
    // instead.
    const int errorNumber = file.errorNumber();
    const QString description =
        errorNumber != 0 ? QString::fromLocal8Bit(std::strerror(errorNumber)) : file.errorString();
    MyError error = MyAtlasFileError(errorNumber, description);
    if (file.error() == QFileDevice::ResourceError)
        error.code = MyAtlasFileWriteOutOfSpaceError;
    return error;
}

std::optional<MyError> MyAtlasFolderWriteError(const QString& folderPath)
{
    // A chart's own way in: a temporary file beside its name, which the trial never commits, so that nothing is
    // left behind and no chart of the folder is touched.
    MyAtomicFile trial(QDir(folderPath).filePath(QStringLiteral(".atlas-write-trial")));
    if (trial.open())
        return std::nullopt;
    return MyAtlasFileError(trial);
}

QString MyAtlasErrorDescription(const MyError& error)
{
    // The description goes in last, so that a "%1" within it is not taken for a placeholder.
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"").arg(error.domain).arg(error.code).arg(error.localizedDescription);
}
