#pragma once
// The text attributes of a label, field or text area of a form: the regular or bold system font at a point size,
// and the text colour. Forms write a set as weight, size and colour: MyTextAttr::plain(9) is the regular system
// font of 9 points in black, MyTextAttr::bold(8, MyTextAttr::darkGrayColor()) the bold one of 8 points in dark grey.
#include <QColor>
#include <QFont>

struct MyTextAttr {
    bool isBold = false;
    int pointSize = 0;
    QColor color = Qt::black;

    static MyTextAttr plain(int pointSize, QColor color = Qt::black) { return {false, pointSize, color}; }
    static MyTextAttr bold(int pointSize, QColor color = Qt::black) { return {true, pointSize, color}; }

    // The platform's dark grey: one third of white.
    static QColor darkGrayColor() { return QColor::fromRgbF(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f); }

    // The user-interface font of the application at this size and weight (needs the application object).
    QFont font() const;

    bool operator==(const MyTextAttr&) const = default;
};
