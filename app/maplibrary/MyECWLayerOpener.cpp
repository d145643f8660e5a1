/*
 * Asks MyNCS why a file gave no layer, the missing plugin first, and answers corrupted when
 * neither cause applies.
 */
#include "MyECWLayerOpener.h"

#include "MyNCS.h"

MyMapMountResult MyECWLayerFailure(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    if (MyNCS::NCSecwNeedsMissingPlugin(utf8.constData()))
        return MyMapMountResultNeedsECWPlugin;
    if (MyNCS::NCSecwHasUnsupportedDataType(utf8.constData()))
        return MyMapMountResultUnsupportedDataType;
    return MyMapMountResultCorrupted;
}
