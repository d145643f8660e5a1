/*
 * Decodes one tile from the layer's BIT file on whichever thread calls main(), then hands itself
 * to the layer.
 */
#include "MyGeoRasterPlusOperation.h"

#include "GeoKitLog.h"
#include "MyBITFile.h"
#include "MyGeoRasterPlusLayer.h"
#include "MyPrecondition.h"

MyGeoRasterPlusOperation::MyGeoRasterPlusOperation(std::shared_ptr<MyGeoRasterPlusLayer> layer, int32_t imageIndex)
    : _layer(std::move(layer)), _imageIndex(imageIndex)
{
    MY_PRECONDITION(_layer != nullptr);
}

void MyGeoRasterPlusOperation::main()
{
    static const char* const method = "-[MyGeoRasterPlusOperation main]";
    // A tile scrolled away while it waited is not decoded at all.
    if (!isCancelled())
        _image = _layer->bitFile()->newImageAtIndex(_imageIndex);
    // Asked again because a cancel can arrive during decoding; the image then stays here and the
    // layer hears nothing.
    if (isCancelled()) {
        MyLog(lcGeoKit, "%s aborts for imageIndex %d", method, _imageIndex);
        return;
    }
    _layer->operationDidLoadImage(*this);
}
