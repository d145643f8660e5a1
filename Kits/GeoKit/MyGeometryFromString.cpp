#include "MyGeometryFromString.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The first N finite numbers of the text, the rest 0.
template <size_t N>
std::array<double, N> numbers(const QString& text)
{
    std::array<double, N> values {};
    const std::string utf8 = text.toStdString();
    const char* position = utf8.data();
    const char* const end = position + utf8.size();
    size_t found = 0;
    while (position < end && found < N) {
        const char c = *position;
        const bool canStart = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
        if (!canStart) {
            ++position;
            continue;
        }
        const char* start = c == '+' ? position + 1 : position;
        double value = 0;
        const auto [stop, error] = std::from_chars(start, end, value);
        if (error != std::errc() || stop == start || !std::isfinite(value)) {
            ++position;
            continue;
        }
        values[found++] = value;
        position = stop;
    }
    return values;
}

} // namespace

QPointF MyPointFromString(const QString& text)
{
    const auto v = numbers<2>(text);
    return QPointF(v[0], v[1]);
}

QSizeF MySizeFromString(const QString& text)
{
    const auto v = numbers<2>(text);
    return QSizeF(v[0], v[1]);
}

QRectF MyRectFromString(const QString& text)
{
    const auto v = numbers<4>(text);
    return QRectF(v[0], v[1], v[2], v[3]);
}
