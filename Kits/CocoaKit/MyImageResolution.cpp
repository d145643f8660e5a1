#include "MyImageResolution.h"

#include <QByteArray>
#include <QtEndian>
#include <cstdint>

namespace {

constexpr double inchesPerMetre = 0.0254;
constexpr double centimetresPerInch = 2.54;

// Reads at any offset of a random-access device; fields outside the file read as missing.
struct Reader {
    QIODevice& device;
    bool bigEndian = false;
    QByteArray at(qint64 offset, qint64 count) const
    {
        if (offset < 0 || count < 0 || !device.seek(offset))
            return QByteArray();
        QByteArray bytes = device.read(count);
        return bytes.size() == count ? bytes : QByteArray();
    }
    bool has(qint64 offset, qint64 count) const { return offset >= 0 && count >= 0 && offset + count <= device.size(); }
    // An unsigned number of the file's byte order; 0 when outside the file.
    template <class T>
    uint32_t number(qint64 offset) const
    {
        const QByteArray b = at(offset, qint64(sizeof(T)));
        if (b.isEmpty())
            return 0;
        const auto* p = reinterpret_cast<const uchar*>(b.constData());
        return bigEndian ? qFromBigEndian<T>(p) : qFromLittleEndian<T>(p);
    }
    uint32_t u16(qint64 offset) const { return number<quint16>(offset); }
    uint32_t u32(qint64 offset) const { return number<quint32>(offset); }
    uchar byte(qint64 offset) const { return uchar(number<quint8>(offset)); }
};

std::optional<QSizeF> tiffResolution(Reader& r)
{
    r.bigEndian = r.at(0, 2) == "MM";
    if (!r.has(0, 8) || r.u16(2) != 42)
        return std::nullopt;
    const qint64 ifd = r.u32(4);
    if (!r.has(ifd, 2))
        return std::nullopt;
    const uint32_t count = r.u16(ifd);
    std::optional<double> x, y;
    uint32_t unit = 2; // inches unless said otherwise
    for (uint32_t i = 0; i < count && r.has(ifd + 2 + 12 * qint64(i), 12); ++i) {
        const qint64 entry = ifd + 2 + 12 * qint64(i);
        const uint32_t tag = r.u16(entry);
        if (tag == 296) {
            unit = r.u16(entry + 8);
        } else if ((tag == 282 || tag == 283) && r.u16(entry + 2) == 5) { // RATIONAL
            const qint64 value = r.u32(entry + 8);
            if (!r.has(value, 8) || r.u32(value + 4) == 0)
                continue;
            (tag == 282 ? x : y) = double(r.u32(value)) / double(r.u32(value + 4));
        }
    }
    if (!x || !y || unit == 1)
        return std::nullopt;
    const double toInch = unit == 3 ? centimetresPerInch : 1.0;
    return QSizeF(*x * toInch, *y * toInch);
}

std::optional<QSizeF> pngResolution(Reader& r)
{
    r.bigEndian = true;
    for (qint64 chunk = 8; r.has(chunk, 8);) {
        const qint64 length = r.u32(chunk);
        const QByteArray type = r.at(chunk + 4, 4);
        if (type == "IDAT" || type == "IEND")
            break;
        if (type == "pHYs" && length == 9 && r.has(chunk + 8, 9)) {
            if (r.byte(chunk + 16) != 1) // no unit: an aspect ratio only
                return std::nullopt;
            return QSizeF(r.u32(chunk + 8) * inchesPerMetre, r.u32(chunk + 12) * inchesPerMetre);
        }
        chunk += 12 + length;
    }
    return std::nullopt;
}

std::optional<QSizeF> jpegResolution(Reader& r)
{
    r.bigEndian = true;
    for (qint64 marker = 2; r.has(marker, 4) && r.byte(marker) == 0xFF;) {
        const uchar kind = r.byte(marker + 1);
        const qint64 length = r.u16(marker + 2);
        if (kind == 0xDA) // start of scan: no more header
            break;
        if (kind == 0xE0 && length >= 16 && r.has(marker + 4, 12) && r.at(marker + 4, 5) == QByteArray("JFIF", 5)) {
            const uchar unit = r.byte(marker + 11);
            const double x = r.u16(marker + 12), y = r.u16(marker + 14);
            if (unit == 1)
                return QSizeF(x, y);
            if (unit == 2)
                return QSizeF(x * centimetresPerInch, y * centimetresPerInch);
            return std::nullopt;
        }
        marker += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<QSizeF> MyImageResolution(QIODevice& device)
{
    Reader r {device};
    const QByteArray magic = r.at(0, 8);
    if (magic.startsWith("II*") || magic.startsWith("MM"))
        return tiffResolution(r);
    if (magic == "\x89PNG\r\n\x1a\n")
        return pngResolution(r);
    if (magic.startsWith("\xFF\xD8"))
        return jpegResolution(r);
    return std::nullopt;
}
