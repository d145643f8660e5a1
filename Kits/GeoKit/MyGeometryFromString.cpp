#include "MyGeometryFromString.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The first N finite numbers of the text, the rest 0. A number has one sign at most, as everywhere the system reads
// numbers: a run of signs spoils the number after it, which is skipped whole rather than read from its last sign
// ("+-3" is no number, not -3); so is a number out of range ("1e999" is no number, not 999).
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
        const char* body = position;
        while (body < end && (*body == '+' || *body == '-'))
            ++body;
        const bool oneSign = body - position <= 1;
        // from_chars takes a minus but no plus.
        const char* start = oneSign && c == '-' ? position : body;
        double value = 0;
        const auto [stop, error] = std::from_chars(start, end, value);
        if (stop == start) {
            position = std::max(body, position + 1);
            continue;
        }
        position = stop;
        if (oneSign && error == std::errc() && std::isfinite(value))
            values[found++] = value;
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
