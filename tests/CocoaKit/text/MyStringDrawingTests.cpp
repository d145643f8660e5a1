// Text in a y-up painter stands upright, inside its box, on its background.
#include "MyStringDrawing.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(MyStringDrawing, UprightInAYUpPainter)
{
    MyTextAttributes attributes;
    attributes.font.setPixelSize(40);
    attributes.backgroundColor = QColor(0, 200, 0);
    const QSizeF size = MySizeWithAttributes(QStringLiteral("T"), attributes);
    ASSERT_GT(size.height(), 30);

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(0, 100);
        painter.scale(1, -1);
        MyDrawStringAtPoint(painter, QStringLiteral("T"), QPointF(10, 20), attributes);
    }
    // The box's lower-left corner is at (10, 20) y up: image rows 80 - height to 79.
    const int top = 80 - int(size.height());
    EXPECT_EQ(image.pixel(11, 79), qRgb(0, 200, 0));
    EXPECT_EQ(image.pixel(11, 81), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 79), qRgb(255, 255, 255));
    // The bar of the T, the row with the most dark pixels, is in the upper half of the box.
    int barRow = -1, most = 0;
    for (int y = top; y < 80; ++y) {
        int dark = 0;
        for (int x = 10; x < 10 + int(size.width()); ++x)
            dark += qGray(image.pixel(x, y)) < 80;
        if (dark > most) {
            most = dark;
            barRow = y;
        }
    }
    ASSERT_GT(most, 0);
    EXPECT_LT(barRow, top + int(size.height()) / 2);
}
