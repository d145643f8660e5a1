#pragma once
// Tiled raster files written by hand from their layout: PNG tiles, BIT files, RPL headers and records, TIB property
// lists.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace tiles {

// A tile of one colour, its bottom-left pixel black so that its orientation shows.
inline QByteArray pngTile(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, height - 1, qRgb(0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline void putLittleEndian(QByteArray& data, qsizetype offset, uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        data[offset + i] = char((value >> (8 * i)) & 0xff);
}

struct RPLRecord {
    uint32_t offset;
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t u1 = 1;
};

struct RPLHeader {
    uint16_t width = 0;
    uint16_t height = 0;
    QByteArray title = "ED_6";
    QByteArray datum = "WGS 84";
    uint32_t scale = 500000;
    uint32_t worldx = 0;
    uint32_t worldy = 0;
};

// The 1148-byte header (tileCount = the number of records) and one 22-byte record per tile.
inline QByteArray rplData(const RPLHeader& header, const std::vector<RPLRecord>& records)
{
    QByteArray data(1148 + 22 * qsizetype(records.size()), '\0');
    putLittleEndian(data, 0, 0x5250, 2);
    putLittleEndian(data, 1042, header.width, 2);
    putLittleEndian(data, 1044, header.height, 2);
    data.replace(1046, std::min<qsizetype>(header.title.size(), 33), header.title.left(33));
    data.replace(1079, std::min<qsizetype>(header.datum.size(), 15), header.datum.left(15));
    putLittleEndian(data, 1094, header.scale, 4);
    putLittleEndian(data, 1098, header.worldx, 4);
    putLittleEndian(data, 1106, header.worldy, 4);
    putLittleEndian(data, 1130, records.size(), 2);
    for (size_t i = 0; i < records.size(); ++i) {
        const qsizetype at = 1148 + 22 * qsizetype(i);
        putLittleEndian(data, at, records[i].offset, 4);
        putLittleEndian(data, at + 4, records[i].u1, 2);
        putLittleEndian(data, at + 6, records[i].x, 2);
        putLittleEndian(data, at + 12, records[i].y, 2);
    }
    return data;
}

// A TIB property list in the platform's XML form; `offsets` is the inside of the "offsetArray" array.
inline QByteArray tibXml(const QString& size, const QString& tileSize, const QString& count, const QString& offsets)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">\n<dict>\n"
                          "\t<key>offsetArray</key>\n\t<array>%4</array>\n"
                          "\t<key>size</key>\n\t<string>%1</string>\n"
                          "\t<key>tileSize</key>\n\t<string>%2</string>\n"
                          "\t<key>tilePositionCount</key>\n\t<string>%3</string>\n"
                          "</dict>\n</plist>\n")
        .arg(size, tileSize, count, offsets)
        .toUtf8();
}

inline QString integers(const std::vector<uint64_t>& values)
{
    QString text;
    for (const uint64_t value : values)
        text += QStringLiteral("<integer>%1</integer>").arg(value);
    return text;
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Tiles back to back; `offsets` receives each start and, last, the end.
inline QByteArray bitData(const std::vector<QByteArray>& tileBytes, std::vector<uint64_t>& offsets)
{
    QByteArray data;
    offsets.clear();
    for (const QByteArray& tile : tileBytes) {
        offsets.push_back(uint64_t(data.size()));
        data += tile;
    }
    offsets.push_back(uint64_t(data.size()));
    return data;
}

} // namespace tiles
