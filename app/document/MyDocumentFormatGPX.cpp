#include "MyDocumentFormatGPX.h"

#include "MyGPXReader.h"

#include <stdexcept>

MyGPXImport MyImportGPXData(const QByteArray& data)
{
    MyGPXReader reader(data);
    if (reader.parse())
        return {reader.flightData(), std::nullopt};
    if (reader.parserError())
        return {nullptr, reader.parserError()};
    throw std::runtime_error("a GPX route has no point or an end point without a name");
}
