/*
 * Runs one reader over the data and returns either its routes or its failure details.
 */
#include "MyDocumentFormatGPX.h"

#include "MyGPXReader.h"

MyGPXImport MyImportGPXData(const QByteArray& data)
{
    MyGPXReader reader(data);
    if (reader.parse())
        return {reader.flightData(), std::nullopt, std::nullopt};
    return {nullptr, reader.parserError(), reader.importFailure()};
}
