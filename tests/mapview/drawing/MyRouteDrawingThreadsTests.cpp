// Routes are drawn in bands on several threads at once, every band drawing each route that reaches it from the same
// figure. Nothing a figure holds may be built by its first drawing (a path keeps the vector form its first stroke
// builds), or the bands race on it: ThreadSanitizer reports the race, and a plain build may crash, hang or draw
// garbage. Each round draws from figures made afresh, so that every drawing is the first one of its figures.
#include "MyColor.h"
#include "MyRouteDrawing.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

constexpr float symbolWidth = 37;

// Zigzags from the top of the image to its bottom, so that each band piece and track piece reaches several bands.
std::vector<QPolygonF> zigzags(QSize size, int count, int points)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(20, size.width() - 20);
    std::vector<QPolygonF> polylines;
    for (int route = 0; route < count; ++route) {
        QPolygonF polyline;
        for (int i = 0; i < points; ++i)
            polyline << QPointF(x(random), i % 2 == 0 ? 10 + route : size.height() - 10 - route);
        polylines.push_back(polyline);
    }
    return polylines;
}

std::vector<MyRouteToDraw> routesToDraw(const std::vector<QPolygonF>& polylines)
{
    std::vector<MyRouteToDraw> routes;
    for (size_t i = 0; i < polylines.size(); ++i)
        routes.push_back({&polylines[i], std::make_shared<const MyRouteFigure>(polylines[i], symbolWidth),
                          MyColor::routeHilitColorForIndex(int(i % 4)), {polylines[i].at(1)}});
    return routes;
}

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Every route drawn whole, in order, on this thread.
QImage drawnInOnePiece(QSize size, const std::vector<MyRouteToDraw>& routes)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    for (const MyRouteToDraw& route : routes)
        MyRouteDrawing::drawRoute(painter, image.rect(), *route.figure, route.bandColor, route.handles, symbolWidth);
    return image;
}

// The largest difference of a byte between the two pictures. Qt antialiases a shape cut by a band's edge a little
// differently, so the two differ there by a few levels; a symbol missing or drawn wrong differs by far more.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const uchar*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const uchar*>(b.constScanLine(y));
        for (qsizetype i = 0; i < a.bytesPerLine(); ++i)
            largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
    }
    return largest;
}

} // namespace

TEST(MyRouteDrawingThreads, BandsDrawingFreshFiguresAtOnceGiveThePixelsOfOneDrawing)
{
    // Tall enough for a band on each of up to 16 threads.
    const QSize size(360, 1024);
    const std::vector<QPolygonF> polylines = zigzags(size, 16, 8);
    const QImage expected = drawnInOnePiece(size, routesToDraw(polylines));
    for (int round = 0; round < 6; ++round) {
        const std::vector<MyRouteToDraw> routes = routesToDraw(polylines);
        QImage image = transparentImage(size);
        MyRouteDrawing::drawRoutesInBands(image, QTransform(), routes, symbolWidth, image.rect());
        ASSERT_LE(largestDifference(image, expected), 12) << "round " << round;
    }
}
