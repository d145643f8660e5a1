#include "MyRegularFile.h"

#include <QFileInfo>

bool MyIsRegularFile(const QString& path)
{
    // QFileInfo follows links and counts fifos, sockets and devices as no file.
    return QFileInfo(path).isFile();
}
