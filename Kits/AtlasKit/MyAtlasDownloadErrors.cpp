#include "MyAtlasDownloadErrors.h"

#include <cerrno>

MyError MyAtlasDownloadError(MyAtlasDownloadErrorCode code)
{
    return MyError {MyAtlasDownloadErrorDomain, code, QString(), QString()};
}

MyError MyAtlasFileError(int errorNumber, const QString& description)
{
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

QString MyAtlasErrorDescription(const MyError& error)
{
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"").arg(error.domain).arg(error.code).arg(error.localizedDescription);
}
