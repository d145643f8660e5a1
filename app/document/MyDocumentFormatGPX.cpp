#include "MyDocumentFormatGPX.h"

#include <stdexcept>

// The GPX reader is not part of this build yet: a GPX file is refused as unrecognised until it replaces this.
MyGPXImport MyImportGPXData(const QByteArray&)
{
    throw std::runtime_error("GPX import is not available");
}
