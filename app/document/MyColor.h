#pragma once
// The shared palette: route highlights by colour index, track and handle colours, map and form colours, and
// the swatches of the colour menu items. Each colour is made on first request and kept for the life of the
// process (the same object at every call). Main thread only.
#include <QColor>
#include <QPixmap>

class MyColor {
public:
    MyColor() = delete;

    // 0 red, 1 green, 2 blue, 3 yellow, at alpha 0.4. The index must be 0 to 3.
    static const QColor& routeHilitColorForIndex(unsigned index);
    static const QColor& routeTrackColor();
    static const QColor& routeHandleColor();
    static const QColor& airportHilitColor();
    static const QColor& groundColor();
    static const QColor& yellowColor();
    static const QColor& grayColor1();
    static const QColor& grayColor2();
    static const QColor& selectionBoxColor();
    // A swatch of the route colour, twice as wide as high, framed in grey: for the colour menu items.
    static const QPixmap& routeHilitColorImageForIndex(unsigned index);
};
