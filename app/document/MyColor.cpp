/*
 * Supplies shared colours and route swatches, each built in a function-local static on first
 * request and returned by reference afterwards. Colours derived from others call the other
 * accessor, so the order of first use does not matter. The swatches are painted with the same
 * route colours, which keeps the menus and the highlights alike.
 */
#include "MyColor.h"

#include "MyPrecondition.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <array>

namespace {

QColor rgba(float red, float green, float blue, float alpha)
{
    return QColor::fromRgbF(red, green, blue, alpha);
}

// Half-way towards white, as the original platform's highlightWithLevel: 0.5.
QColor highlighted(const QColor& color, float level)
{
    // Each channel covers the share level of its distance to 1, and alpha is kept. At level 0.5,
    // 0.8667 becomes 0.9333.
    return QColor::fromRgbF(color.redF() + (1 - color.redF()) * level, color.greenF() + (1 - color.greenF()) * level,
                            color.blueF() + (1 - color.blueF()) * level, color.alphaF());
}

} // namespace

const QColor& MyColor::routeHilitColorForIndex(unsigned index)
{
    // Checked before the array is indexed, since operator[] does not check its range.
    MY_PRECONDITION(index <= 3);
    static const std::array<QColor, 4> colors {rgba(1, 0, 0, 0.4f), rgba(0, 1, 0, 0.4f), rgba(0, 0, 1, 0.4f),
                                               rgba(1, 1, 0, 0.4f)};
    return colors[index];
}

const QColor& MyColor::routeTrackColor()
{
    static const QColor color = rgba(0, 0, 0, 1);
    return color;
}

const QColor& MyColor::routeHandleColor()
{
    static const QColor color = rgba(0.01f, 0.01f, 0.01f, 0.4f);
    return color;
}

const QColor& MyColor::airportHilitColor()
{
    static const QColor color = rgba(1, 1, 0, 0.5f);
    return color;
}

const QColor& MyColor::groundColor()
{
    static const QColor color = rgba(0.9529f, 0.8784f, 0.6f, 1);
    return color;
}

const QColor& MyColor::yellowColor()
{
    static const QColor color = rgba(1, 1, 0.8f, 1);
    return color;
}

const QColor& MyColor::grayColor1()
{
    static const QColor color = rgba(0.8667f, 0.8667f, 0.8667f, 1);
    return color;
}

const QColor& MyColor::grayColor2()
{
    // grayColor1 is called, not copied, so a change to it carries over here.
    static const QColor color = highlighted(grayColor1(), 0.5f);
    return color;
}

// The original platform's light grey is two thirds of white.
const QColor& MyColor::selectionBoxColor()
{
    static const QColor color = rgba(2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 0.3f);
    return color;
}

const QPixmap& MyColor::routeHilitColorImageForIndex(unsigned index)
{
    MY_PRECONDITION(index <= 3);
    // Widgets and pixmaps need a running QApplication, so the first call must come after it
    // exists. All four are made together, and later changes of font or style do not alter them.
    static const std::array<QPixmap, 4> swatches = [] {
        // As high as the menu bar's text line: the height of a menu bar with one item, less 10 points.
        QMenuBar bar;
        bar.addMenu(QStringLiteral("X"));
        // At least 8 pixels, however small the bar's size hint. A hint of 30 gives 20, and so an
        // image of 40 by 20.
        const int height = std::max(8, bar.sizeHint().height() - 10);
        std::array<QPixmap, 4> images;
        for (unsigned i = 0; i < 4; ++i) {
            QPixmap image(2 * height, height);
            // A new pixmap's contents are undefined, and the colour painted over it is
            // translucent, so it must be cleared first.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.fillRect(image.rect(), routeHilitColorForIndex(i));
            painter.setPen(QPen(QColor::fromRgbF(0.5, 0.5, 0.5), 1));
            // Half a pixel in, a pen one pixel wide covers exactly the outermost pixels. For a
            // width of 40 the frame runs from 0.5 to 39.5.
            painter.drawRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1));
            images[i] = image;
        }
        return images;
    }();
    return swatches[index];
}
