#pragma once
// The RPL tile index of a BIT file: a little-endian binary header of 1148 bytes, then one 22-byte record per tile
// holding the tile's byte offset. Tiles are 200 × 200 pixels; the grid follows from the raster's size. Whether tiles
// are stored by rows or columns, and rows from the top or the bottom, is read from the locations of the first two
// records.
#include "MyBITInfoFile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

inline const QString MyRPLPathExtension = QStringLiteral("RPL");

struct MyRPLHeader {
    uint16_t magic = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t scale = 0;
    uint32_t worldx = 0;
    uint32_t worldy = 0;
    uint16_t tileCount = 0;
};

class MyRPLFile : public MyBITInfoFile {
public:
    static constexpr qsizetype headerSize = 1148;
    static constexpr qsizetype tileRecordSize = 22;

    // None, after a diagnostic, when the file cannot be read or decoded.
    static std::shared_ptr<MyRPLFile> create(const QString& path);
    static std::shared_ptr<MyRPLFile> create(const QByteArray& data);

    // The index beside a BIT file: its path with the extension "RPL", found without regard to case.
    static QString pathOfRPLFile(const QString& path);

    const MyRPLHeader& header() const { return _header; }
    const QString& title() const { return _title; }
    const QString& datum() const { return _datum; }
    uint32_t scale() const { return _header.scale; }
    QPointF origin() const { return QPointF(_header.worldx, _header.worldy); }

private:
    MyRPLFile() = default;
    bool decodeData(const QByteArray& data);

    MyRPLHeader _header;
    QString _title;
    QString _datum;
};
