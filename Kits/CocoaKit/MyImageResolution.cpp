#include "MyImageResolution.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstdint>

namespace {

constexpr double inchesPerMetre = 0.0254;
constexpr double centimetresPerInch = 2.54;

// Reads go through a window of the file, so that a run of small chunks or segments costs one read of the device,
// not a seek and a buffer refill each (QFile's own buffer is this size).
constexpr qint64 windowSize = 16 * 1024;
// What a header walk may read in all before it gives up. Every chunk or segment before the image data is legal,
// so a crafted file of millions of tiny ones would otherwise be read to its end on each query of its size; the
// headers of real files, whose large chunks are skipped rather than read, stay well within it.
constexpr qint64 readBudget = 1024 * 1024;

// Reads at any offset of a random-access device; bytes outside the file, or beyond the budget, read as missing.
class Reader {
public:
    explicit Reader(QIODevice& device) : _device(device), _size(device.size()) { }

    bool bigEndian = false;

    // The count bytes at the offset; empty when they are not all in the file or the budget is spent.
    QByteArray at(qint64 offset, qint64 count)
    {
        if (offset < 0 || count < 0 || offset > _size || count > _size - offset)
            return QByteArray();
        if (offset < _windowStart || offset + count > _windowStart + _window.size()) {
            const qint64 length = std::max(count, std::min(windowSize, _size - offset));
            if (length > _budget || !_device.seek(offset))
                return QByteArray();
            _window = _device.read(length);
            _windowStart = offset;
            _budget -= length;
            if (_window.size() < count)
                return QByteArray();
        }
        return _window.mid(offset - _windowStart, count);
    }

    // An unsigned number of the file's byte order at a position of bytes that were read.
    template <class T>
    uint32_t number(const QByteArray& bytes, qsizetype position) const
    {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + position;
        return bigEndian ? qFromBigEndian<T>(p) : qFromLittleEndian<T>(p);
    }
    uint32_t u16(const QByteArray& bytes, qsizetype position) const { return number<quint16>(bytes, position); }
    uint32_t u32(const QByteArray& bytes, qsizetype position) const { return number<quint32>(bytes, position); }

private:
    QIODevice& _device;
    const qint64 _size;
    qint64 _budget = readBudget;
    qint64 _windowStart = 0;
    QByteArray _window;
};

std::optional<QSizeF> tiffResolution(Reader& r)
{
    const QByteArray header = r.at(0, 8);
    if (header.isEmpty())
        return std::nullopt;
    r.bigEndian = header.startsWith("MM");
    if (r.u16(header, 2) != 42)
        return std::nullopt;
    const qint64 ifd = r.u32(header, 4);
    const QByteArray countBytes = r.at(ifd, 2);
    if (countBytes.isEmpty())
        return std::nullopt;
    const uint32_t count = r.u16(countBytes, 0);
    std::optional<double> x, y;
    uint32_t unit = 2; // inches unless said otherwise
    for (uint32_t i = 0; i < count; ++i) {
        const QByteArray entry = r.at(ifd + 2 + 12 * qint64(i), 12);
        if (entry.isEmpty())
            break;
        const uint32_t tag = r.u16(entry, 0);
        if (tag == 296) {
            unit = r.u16(entry, 8);
        } else if ((tag == 282 || tag == 283) && r.u16(entry, 2) == 5) { // RATIONAL
            const QByteArray value = r.at(r.u32(entry, 8), 8);
            if (value.isEmpty() || r.u32(value, 4) == 0)
                continue;
            (tag == 282 ? x : y) = double(r.u32(value, 0)) / double(r.u32(value, 4));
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
    // pHYs must come before the first IDAT.
    for (qint64 chunk = 8;;) {
        const QByteArray header = r.at(chunk, 8);
        if (header.isEmpty())
            break;
        const qint64 length = r.u32(header, 0);
        const QByteArray type = header.mid(4, 4);
        if (type == "IDAT" || type == "IEND")
            break;
        if (type == "pHYs" && length == 9) {
            const QByteArray data = r.at(chunk + 8, 9);
            if (data.isEmpty())
                break;
            if (data.at(8) != 1) // no unit: an aspect ratio only
                return std::nullopt;
            return QSizeF(r.u32(data, 0) * inchesPerMetre, r.u32(data, 4) * inchesPerMetre);
        }
        chunk += 12 + length;
    }
    return std::nullopt;
}

std::optional<QSizeF> jpegResolution(Reader& r)
{
    r.bigEndian = true;
    // The JFIF density is in an APP0 segment, before the start of scan.
    for (qint64 marker = 2;;) {
        const QByteArray header = r.at(marker, 4);
        if (header.isEmpty() || uchar(header.at(0)) != 0xFF)
            break;
        const uchar kind = uchar(header.at(1));
        const qint64 length = r.u16(header, 2);
        if (kind == 0xDA) // start of scan: no more header
            break;
        if (kind == 0xE0 && length >= 16) {
            const QByteArray jfif = r.at(marker + 4, 12);
            if (jfif.startsWith(QByteArray("JFIF", 5))) {
                const uchar unit = uchar(jfif.at(7));
                const double x = r.u16(jfif, 8), y = r.u16(jfif, 10);
                if (unit == 1)
                    return QSizeF(x, y);
                if (unit == 2)
                    return QSizeF(x * centimetresPerInch, y * centimetresPerInch);
                return std::nullopt;
            }
        }
        marker += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<QSizeF> MyImageResolution(QIODevice& device)
{
    Reader r(device);
    const QByteArray magic = r.at(0, 8);
    if (magic.startsWith("II*") || magic.startsWith("MM"))
        return tiffResolution(r);
    if (magic == "\x89PNG\r\n\x1a\n")
        return pngResolution(r);
    if (magic.startsWith("\xFF\xD8"))
        return jpegResolution(r);
    return std::nullopt;
}
