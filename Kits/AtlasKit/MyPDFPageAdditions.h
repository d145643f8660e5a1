#pragma once
// Rendering a PDF page to a bitmap for inspection (the white-margin test of the imposition).
#include <QImage>

class MyPdfDocument;

namespace MyPDFPageAdditions {

// The page's media box as the imposition prints it (whatever crop box the page has), drawn over opaque white,
// pixelHigh pixels high and trunc(pixelHigh / H x W) wide for a page of W x H points, in 8-bit RGBA. A null image
// (and a diagnostic) when the bitmap cannot be made or the page cannot be rendered.
QImage newBitmapImageWithPixelHigh(MyPdfDocument& document, int pageIndex, int pixelHigh);

} // namespace MyPDFPageAdditions
