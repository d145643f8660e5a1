#pragma once
// Rectangles compared field by field: a negative width or height is a value of its own here, which QRectF's
// operator== would not tell apart from its normalised form.
#include <QRectF>
#include <gtest/gtest.h>

inline void expectRect(const QRectF& r, double x, double y, double w, double h)
{
    EXPECT_DOUBLE_EQ(r.x(), x);
    EXPECT_DOUBLE_EQ(r.y(), y);
    EXPECT_DOUBLE_EQ(r.width(), w);
    EXPECT_DOUBLE_EQ(r.height(), h);
}
