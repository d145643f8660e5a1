// A full 1920 x 1080 window drawn through a scale layer over a leaf holding a decoded 4000 x 3000 chart, with the
// painter flipped as the map view flips it.
#include "MyGeoLayerDrawing.h"
#include "MyGeoScaleLayer.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// A leaf that only copies pixels already in memory, so that no reading or decoding enters the
// timing.
class ImageLayer : public MyGeoLayer {
public:
    explicit ImageLayer(QImage image) : _image(std::move(image)) {}
    QRectF bounds() const override { return QRectF(0, 0, _image.width(), _image.height()); }
    std::shared_ptr<const MyGeoReference> reference() const override { return MyGeoReference::identityReference(); }
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF&, uint32_t) override
    {
        MyDrawImageInRect(painter, _image, inRect, fromRect);
    }

private:
    QImage _image;
};

QImage chart()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 stores a pixel as one 32-bit QRgb, which is what allows a line to be
        // written through this pointer.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    return image;
}

void drawWindow(benchmark::State& state)
{
    const auto root = MyGeoScaleLayer::create(std::make_shared<ImageLayer>(chart()));
    // Benchmark arguments are integers, so the scale comes in percent: 150 becomes 1.5.
    root->setScale(QPointF(state.range(0) / 100.0, state.range(0) / 100.0));
    QImage window(1920, 1080, QImage::Format_RGB32);
    const QRectF rect(100, 100, 1920, 1080);
    for (auto _ : state) {
        QPainter painter(&window);
        // Together with the flip below, this maps (x, y) to (x - 100, 1180 - y): the rectangle's
        // edge at y = 1180 lands on the window's top row and y = 100 on its bottom. The
        // translation must come first, or it would be flipped as well.
        painter.translate(-rect.x(), rect.y() + rect.height());
        painter.scale(1, -1);
        root->drawInRect(painter, rect, rect, rect, 0);
    }
    state.SetLabel("scale " + std::to_string(state.range(0)) + "%");
}
BENCHMARK(drawWindow)->Arg(50)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace
