// Tiled raster files: the tile geometry for every storage order, RPL headers and records (with the faults of
// outside files), TIB property lists, and BIT tiles decoded from their byte ranges.
#include "MyBITFile.h"
#include "MyDataAdditions.h"
#include "MyLog.h"
#include "MyPrecondition.h"
#include "MyRPLFile.h"
#include "MyTIBFile.h"
#include "TileFixtures.h"

#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tiles;

namespace {

const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);

// 1000 × 650 pixels: a 5 × 4 grid of 200-pixel tiles, the records located as the storage order wants.
std::shared_ptr<MyRPLFile> rplOf1000By650(QPoint location0, QPoint location1, int recordCount = 20)
{
    std::vector<RPLRecord> records;
    for (int i = 0; i < recordCount; ++i)
        records.push_back({uint32_t(100 * i), 0, 0});
    if (recordCount > 0)
        records[0] = {0, uint16_t(location0.x()), uint16_t(location0.y())};
    if (recordCount > 1)
        records[1] = {100, uint16_t(location1.x()), uint16_t(location1.y())};
    return MyRPLFile::create(rplData({1000, 650}, records));
}

} // namespace

TEST(MyBITInfoFile, GridFramesAndPartialTiles)
{
    const MyTIBFile tib(QSizeF(1000, 650));
    EXPECT_EQ(tib.tileSize(), QSizeF(200, 200));
    EXPECT_EQ(tib.tilePositionCount(), QPointF(5, 4));
    EXPECT_EQ(tib.tileIndexCount(), 20);
    EXPECT_EQ(tib.offsetArray(), std::vector<uint64_t>(21, 0));
    // Rows from the top: the top row is whole, the bottom row is what is left.
    EXPECT_EQ(tib.tileFrameAtPosition(QPointF(0, 3)), QRectF(0, 450, 200, 200));
    EXPECT_EQ(tib.tileFrameAtPosition(QPointF(4, 0)), QRectF(800, 0, 200, 50));
    EXPECT_EQ(tib.tileFrameAtPosition(QPointF(2, 1)), QRectF(400, 50, 200, 200));
    // Partial last column.
    const MyTIBFile narrow(QSizeF(450, 400));
    EXPECT_EQ(narrow.tilePositionCount(), QPointF(3, 2));
    EXPECT_EQ(narrow.tileFrameAtPosition(QPointF(2, 0)), QRectF(400, 0, 50, 200));

    EXPECT_THROW(MyTIBFile(QSizeF(10, 10), QSizeF(0, 5)), MyPreconditionError);
    EXPECT_THROW(tib.convertTileIndexToPosition(20), MyPreconditionError);
    EXPECT_THROW(tib.convertTileIndexToPosition(-1), MyPreconditionError);
    EXPECT_THROW(tib.convertTilePositionToIndex(QPointF(5, 0)), MyPreconditionError);
    EXPECT_THROW(tib.convertTilePositionToIndex(QPointF(0, -1)), MyPreconditionError);
}

TEST(MyBITInfoFile, PositionOfAPixelPoint)
{
    const MyTIBFile tib(QSizeF(1000, 650)); // not flipped: rows measured from the top edge
    EXPECT_EQ(tib.tilePositionAtPoint(QPointF(0, 0)), QPointF(0, 0));
    EXPECT_EQ(tib.tilePositionAtPoint(QPointF(199, 49)), QPointF(0, 0)); // pixel 49 is the bottom row's last
    EXPECT_EQ(tib.tilePositionAtPoint(QPointF(200, 50)), QPointF(1, 1));
    EXPECT_EQ(tib.tilePositionAtPoint(QPointF(999, 649)), QPointF(4, 3));
    // H - 1 < y < H lies above the grid; the layer asks for its upper corners less one pixel.
    EXPECT_EQ(tib.tilePositionAtPoint(QPointF(10, 649.5)), QPointF(0, 4));
    EXPECT_EQ(tib.tilePositionAtPoint(QPointF(1000, 0)), QPointF(5, 0)); // not clamped
}

TEST(MyRPLFile, StorageOrderFromTheFirstTwoRecords)
{
    struct Case {
        const char* name;
        QPoint location0, location1;
        bool byColumn, flipped;
        QPointF position0, position1; // of indexes 0 and 1
    };
    const Case cases[] = {
        {"by rows", {0, 0}, {200, 0}, false, false, {0, 3}, {1, 3}},          // index 1: to the right
        {"by columns from the top", {0, 0}, {0, 200}, true, false, {0, 3}, {0, 2}}, // index 1: below
        {"by columns from the bottom", {0, 450}, {0, 250}, true, true, {0, 0}, {0, 1}}, // index 1: above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rpl = rplOf1000By650(c.location0, c.location1);
        ASSERT_NE(rpl, nullptr);
        EXPECT_EQ(rpl->isStoredByColumn(), c.byColumn);
        EXPECT_EQ(rpl->isFlipped(), c.flipped);
        EXPECT_EQ(rpl->tilePositionCount(), QPointF(5, 4));
        EXPECT_EQ(rpl->convertTileIndexToPosition(0), c.position0);
        EXPECT_EQ(rpl->convertTileIndexToPosition(1), c.position1);
        for (int32_t index = 0; index < rpl->tileIndexCount(); ++index)
            ASSERT_EQ(rpl->convertTilePositionToIndex(rpl->convertTileIndexToPosition(index)), index);
    }
    // Flipped: rows counted from the bottom, the bottom row whole and the top row partial.
    const auto flipped = rplOf1000By650({0, 450}, {0, 250});
    EXPECT_EQ(flipped->tileFrameAtPosition(QPointF(0, 0)), QRectF(0, 0, 200, 200));
    EXPECT_EQ(flipped->tileFrameAtPosition(QPointF(0, 3)), QRectF(0, 600, 200, 50));
    EXPECT_EQ(flipped->tilePositionAtPoint(QPointF(10, 649.5)), QPointF(0, 3));
}

TEST(MyRPLFile, HeaderFields)
{
    MyLogCapture log;
    RPLHeader header {640, 480};
    header.title = QByteArray(40, 'T'); // longer than its 33 bytes
    header.datum = "Europe 50";
    header.scale = 250000;
    header.worldx = 123456;
    header.worldy = 654321;
    std::vector<RPLRecord> records {{0, 0, 0}, {10, 200, 0, 7}, {20, 400, 0}};
    const auto rpl = MyRPLFile::create(rplData(header, records));
    ASSERT_NE(rpl, nullptr);
    EXPECT_EQ(rpl->title(), QString(33, QLatin1Char('T')));
    EXPECT_EQ(rpl->datum(), QStringLiteral("Europe 50"));
    EXPECT_EQ(rpl->scale(), 250000u);
    EXPECT_EQ(rpl->origin(), QPointF(123456, 654321));
    EXPECT_EQ(rpl->size(), QSizeF(640, 480));
    EXPECT_EQ(rpl->tilePositionCount(), QPointF(4, 3));
    EXPECT_EQ(rpl->offsetArray(), std::vector<uint64_t>({0, 10, 20}));
    EXPECT_EQ(rpl->header().tileCount, 3);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyRPLFile decodeData:] tile[1].u1 = 7")));

    log.clear();
    ASSERT_NE(rplOf1000By650({0, 0}, {200, 200}), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("tile 0 and tile 1 are not aligned")));
}

TEST(MyRPLFile, LengthChecks)
{
    MyLogCapture log;
    // Exactly the header, no record: it decodes, and tiles 0 and 1 both lie at (0, 0).
    const auto empty = MyRPLFile::create(rplData({400, 400}, {}));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->offsetArray().empty());
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyRPLFile decodeData:] WARNING -> tile 0 and tile 1 have the same location {0, 0}")));
    EXPECT_FALSE(empty->isStoredByColumn());
    EXPECT_FALSE(empty->isFlipped());

    // One byte short of three records.
    log.clear();
    const QByteArray three = rplData({400, 400}, {{0}, {1}, {2}});
    EXPECT_EQ(MyRPLFile::create(three.left(three.size() - 1)), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyRPLFile decodeData:] [data length] is 1213. Should be at least 1214")));
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyRPLFile initWithData:] cannot decode RPL data")));

    log.clear();
    EXPECT_EQ(MyRPLFile::create(QByteArray(100, 'x')), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("[data length] is 100. Should be at least 1148")));

    log.clear();
    EXPECT_EQ(MyRPLFile::create(QStringLiteral("/nonexistent/chart.RPL")), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyRPLFile initWithPath:] failed to load data from /nonexistent/chart.RPL")));

    // A file without end (a device named like an index) is read no further than an index can be long.
    log.clear();
    EXPECT_EQ(MyRPLFile::create(QStringLiteral("/dev/zero")), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyRPLFile initWithPath:] failed to load data from /dev/zero")));
}

TEST(MyRPLFile, RandomBytesNeverCrash)
{
    MyLogCapture log; // keeps the output quiet
    QRandomGenerator random(20240611);
    for (int round = 0; round < 300; ++round) {
        QByteArray data(qsizetype(random.bounded(1100, 1400)), '\0');
        for (char& byte : data)
            byte = char(random.bounded(256));
        const auto rpl = MyRPLFile::create(data);
        if (!rpl)
            continue;
        for (int32_t index = 0; index < rpl->tileIndexCount(); ++index)
            ASSERT_EQ(rpl->convertTilePositionToIndex(rpl->convertTileIndexToPosition(index)), index);
    }
}

TEST(MyDataAdditions, LittleEndianReads)
{
    const QByteArray data = QByteArray::fromHex("0102030405060708");
    uint16_t shorts[2] = {};
    MyDataAdditions::readAtOffset(data, 1, shorts, 2);
    EXPECT_EQ(shorts[0], 0x0302);
    EXPECT_EQ(shorts[1], 0x0504);
    uint32_t word = 0;
    MyDataAdditions::readAtOffset(data, 4, &word);
    EXPECT_EQ(word, 0x08070605u);
    uint8_t bytes[3] = {};
    MyDataAdditions::readAtOffset(data, 5, bytes, 3);
    EXPECT_EQ(bytes[2], 8);
    EXPECT_THROW(MyDataAdditions::readAtOffset(data, 5, &word), MyPreconditionError);
    EXPECT_THROW(MyDataAdditions::readAtOffset(data, 9, bytes, 0), MyPreconditionError);
}

class TiledRasterTest : public ::testing::Test {
protected:
    // A 50 × 15 raster of 20 × 10 tiles: 3 columns (the last 10 wide) and 2 rows (the bottom one 5 high), stored from
    // the top row. Tile colours by index: red, green, blue, then red, green, blue.
    void SetUp() override
    {
        const QRgb colours[3] = {red, green, blue};
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                _tiles.push_back(pngTile(column < 2 ? 20 : 10, row == 0 ? 10 : 5, colours[column]));
        _bitPath = _dir.filePath(QStringLiteral("chart.bit"));
        ASSERT_TRUE(writeFile(_bitPath, bitData(_tiles, _offsets)));
    }

    QString writeTib(const QString& offsets, const QString& count = QStringLiteral("{3, 2}"),
                     const QString& tileSize = QStringLiteral("{20, 10}"))
    {
        const QString path = _dir.filePath(QStringLiteral("chart.tib"));
        EXPECT_TRUE(writeFile(path, tibXml(QStringLiteral("{50, 15}"), tileSize, count, offsets)));
        return path;
    }

    QTemporaryDir _dir;
    QString _bitPath;
    std::vector<QByteArray> _tiles;
    std::vector<uint64_t> _offsets;
};

TEST_F(TiledRasterTest, TibIndexedTilesDecode)
{
    const auto tib = MyTIBFile::create(writeTib(integers(_offsets)));
    ASSERT_NE(tib, nullptr);
    EXPECT_EQ(tib->size(), QSizeF(50, 15));
    EXPECT_EQ(tib->tileSize(), QSizeF(20, 10));
    EXPECT_EQ(tib->tilePositionCount(), QPointF(3, 2));
    EXPECT_EQ(tib->offsetArray(), _offsets);
    EXPECT_FALSE(tib->isFlipped());
    const auto bit = MyBITFile::create(_bitPath, tib);
    ASSERT_NE(bit, nullptr);

    // Index 0 is the top-left tile (position (0, 1)); index 5 the bottom-right one, 10 × 5.
    EXPECT_EQ(tib->convertTileIndexToPosition(0), QPointF(0, 1));
    const QImage first = bit->newImageAtIndex(0);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(20, 10));
    EXPECT_EQ(first.pixel(5, 2), red);
    const QImage last = bit->newImageAtIndex(5);
    ASSERT_FALSE(last.isNull());
    EXPECT_EQ(last.size(), QSize(10, 5));
    EXPECT_EQ(last.pixel(5, 2), blue);
    EXPECT_EQ(tib->tileFrameAtPosition(QPointF(2, 0)), QRectF(40, 0, 10, 5));

    EXPECT_TRUE(bit->newImageAtIndex(6).isNull()); // the end entry is not a tile
    EXPECT_TRUE(bit->newImageAtIndex(-1).isNull());

    const auto range = tib->tileRangeAtPosition(QPointF(1, 1));
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(*range, (MyTileRange {_offsets[1], _offsets[2] - _offsets[1]}));
    EXPECT_FALSE(tib->tileRangeAtPosition(QPointF(3, 0)).has_value());
}

TEST_F(TiledRasterTest, LastTileEndsWithTheFile)
{
    MyLogCapture log;
    std::vector<uint64_t> offsets = _offsets;
    offsets.back() = 7; // whatever the index holds after the last tile
    const auto tib = MyTIBFile::create(writeTib(integers(offsets)));
    ASSERT_NE(tib, nullptr);
    const auto bit = MyBITFile::create(_bitPath, tib);
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(bit->newImageAtIndex(5).pixel(5, 2), blue);

    // A tile whose bytes lie past the file is nothing, without a decoding attempt; bytes that are not an image are
    // nothing after a diagnostic.
    offsets = _offsets;
    offsets[1] = 1 << 30;
    const auto outside = MyBITFile::create(_bitPath, MyTIBFile::create(writeTib(integers(offsets))));
    EXPECT_TRUE(outside->newImageAtIndex(1).isNull());
    EXPECT_FALSE(log.contains(QStringLiteral("failed to create bitmap 1")));
    offsets = _offsets;
    offsets[1] += 3;
    const auto garbled = MyBITFile::create(_bitPath, MyTIBFile::create(writeTib(integers(offsets))));
    EXPECT_TRUE(garbled->newImageAtIndex(1).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyBITFile newImageAtIndex:] failed to create bitmap 1 for ") + _bitPath));
}

TEST_F(TiledRasterTest, FaultyTibFiles)
{
    MyLogCapture log;
    // An offset that is not a byte position drops the whole list: no tile rather than wrong tiles.
    auto tib = MyTIBFile::create(writeTib(integers({0, 10}) + QStringLiteral("<string>20</string>")));
    ASSERT_NE(tib, nullptr);
    EXPECT_TRUE(tib->offsetArray().empty());
    EXPECT_TRUE(MyBITFile::create(_bitPath, tib)->newImageAtIndex(0).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyTIBFile loadParamsFromDictionary:] ignored value (0, 10, 20) for key offsetArray")));
    tib = MyTIBFile::create(writeTib(QStringLiteral("<integer>-4</integer>")));
    ASSERT_NE(tib, nullptr);
    EXPECT_TRUE(tib->offsetArray().empty());
    // Whole reals are byte positions too.
    tib = MyTIBFile::create(writeTib(QStringLiteral("<real>0</real><real>42</real>")));
    ASSERT_NE(tib, nullptr);
    EXPECT_EQ(tib->offsetArray(), std::vector<uint64_t>({0, 42}));

    // Geometry that cannot describe a raster is refused whole.
    log.clear();
    EXPECT_EQ(MyTIBFile::create(writeTib(integers(_offsets), QStringLiteral("{3, 2}"), QStringLiteral("{0, 10}"))),
              nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("unusable tile geometry")));
    EXPECT_EQ(MyTIBFile::create(writeTib(integers(_offsets), QStringLiteral("{100000, 100000}"))), nullptr);
    EXPECT_EQ(MyTIBFile::create(writeTib(integers(_offsets), QStringLiteral("{2.5, 2}"))), nullptr);
    EXPECT_EQ(MyTIBFile::create(writeTib(integers(_offsets), QStringLiteral("{-3, 2}"))), nullptr);

    // A value of the wrong kind is logged and left zero: here no grid, so no tile.
    const QString path = _dir.filePath(QStringLiteral("kinds.tib"));
    ASSERT_TRUE(writeFile(path, tibXml(QStringLiteral("{50, 15}"), QStringLiteral("{20, 10}"), QStringLiteral("{3, 2}"),
                                       QString())
                                    .replace("<string>{3, 2}</string>", "<integer>6</integer>")));
    tib = MyTIBFile::create(path);
    ASSERT_NE(tib, nullptr);
    EXPECT_EQ(tib->tilePositionCount(), QPointF(0, 0));
    EXPECT_EQ(tib->tileIndexCount(), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("ignored value 6 for key tilePositionCount")));

    // Not a dictionary, not a property list.
    log.clear();
    const QString array = _dir.filePath(QStringLiteral("array.tib"));
    ASSERT_TRUE(writeFile(array, QByteArray("<plist version=\"1.0\"><array/></plist>")));
    EXPECT_EQ(MyTIBFile::create(array), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyTIBFile initWithPath:] failed to load dictionary from ") + array));
    EXPECT_EQ(MyTIBFile::create(_bitPath), nullptr);
}

TEST_F(TiledRasterTest, TibWrittenBesideTheBitFileReadsBack)
{
    MyTIBFile written(QSizeF(50, 15), QSizeF(20, 10));
    for (int32_t i = 0; i < int32_t(_offsets.size()); ++i)
        written.setTileOffset(_offsets[size_t(i)], i);
    EXPECT_THROW(written.setTileOffset(0, 7), MyPreconditionError);
    ASSERT_TRUE(written.writeNextToBITFile(_bitPath));
    EXPECT_EQ(MyTIBFile::pathOfTIBFile(_bitPath), _dir.filePath(QStringLiteral("chart.tib")));
    const auto read = MyTIBFile::create(MyTIBFile::pathOfTIBFile(_bitPath));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->dictionary(), written.dictionary());
    EXPECT_EQ(read->dictionary().value(TIB_SIZE).toString(), QStringLiteral("{50, 15}"));
    EXPECT_EQ(read->dictionary().value(TIB_TILE_POSITION_COUNT).toString(), QStringLiteral("{3, 2}"));
    EXPECT_EQ(MyBITFile::create(_bitPath, read)->newImageAtIndex(4).pixel(1, 1), green);
}

TEST_F(TiledRasterTest, BitWithItsRplIndexFoundWithoutRegardToCase)
{
    // Six records in rows from the top: tile 1 to the right of tile 0.
    std::vector<RPLRecord> records;
    for (int i = 0; i < 6; ++i)
        records.push_back({uint32_t(_offsets[size_t(i)]), uint16_t(200 * (i % 3)), uint16_t(200 * (i / 3))});
    ASSERT_TRUE(writeFile(_dir.filePath(QStringLiteral("chart.rpl")), rplData({600, 400}, records)));
    EXPECT_EQ(MyRPLFile::pathOfRPLFile(_bitPath), _dir.filePath(QStringLiteral("chart.rpl")));
    const auto bit = MyBITFile::create(_bitPath);
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(bit->infoFile()->tilePositionCount(), QPointF(3, 2));
    EXPECT_EQ(bit->newImageAtIndex(2).pixel(3, 3), blue);

    MyLogCapture log;
    const QString lonely = _dir.filePath(QStringLiteral("lonely.bit"));
    ASSERT_TRUE(writeFile(lonely, QByteArray("x")));
    EXPECT_EQ(MyBITFile::create(lonely), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyBITFile initWithPath:] failed to load ") + _dir.filePath("lonely.RPL")));
    EXPECT_EQ(MyBITFile::create(_dir.filePath(QStringLiteral("missing.bit")), bit->infoFile()), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyBITFile initWithPath:infoFile:] failed to read data from ")));
    EXPECT_THROW(MyBITFile::create(_bitPath, nullptr), MyPreconditionError);
}

TEST_F(TiledRasterTest, CacheKeepsTilesThatMeetTheRectangle)
{
    MyLogCapture log;
    const auto bit = MyBITFile::create(_bitPath, MyTIBFile::create(writeTib(integers(_offsets))));
    ASSERT_NE(bit, nullptr);
    const QImage uncached = bit->imageAtIndex(0, false);
    EXPECT_EQ(bit->cachedImageCount(), 0);
    const QImage cached = bit->imageAtIndex(0, true);
    bit->imageAtIndex(5, true);
    EXPECT_EQ(bit->cachedImageCount(), 2);
    EXPECT_EQ(bit->imageAtIndex(0, false).cacheKey(), cached.cacheKey()); // the stored image itself
    EXPECT_NE(uncached.cacheKey(), cached.cacheKey());

    // Tile 0 is at the top left (0, 5, 20, 10), tile 5 at the bottom right (40, 0, 10, 5).
    bit->clearCache(QRectF(0, 10, 5, 5));
    EXPECT_EQ(bit->cachedImageCount(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyBITFile clearCache:] cleared 1 images for ") + _bitPath));
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyBITFile clearCache:] cache contains 1 images")));
}

TEST_F(TiledRasterTest, DecodedImageCacheIsClearedWithTheOther)
{
    MyLogCapture log;
    const auto bit = MyBITFile::create(_bitPath, MyTIBFile::create(writeTib(integers(_offsets))));
    ASSERT_NE(bit, nullptr);
    const QImage uncached = bit->ciImageAtIndex(0, false);
    ASSERT_FALSE(uncached.isNull());
    EXPECT_EQ(uncached.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(uncached.size(), QSize(20, 10));
    EXPECT_EQ(uncached.pixel(5, 5), red);
    EXPECT_EQ(bit->cachedCIImageCount(), 0);
    const QImage cached = bit->ciImageAtIndex(0, true);
    bit->ciImageAtIndex(5, true);
    bit->ciImageAtIndex(4, true);
    bit->imageAtIndex(5, true);
    EXPECT_EQ(bit->cachedCIImageCount(), 3);
    EXPECT_EQ(bit->cachedImageCount(), 1); // each cache its own
    EXPECT_EQ(bit->ciImageAtIndex(0, false).cacheKey(), cached.cacheKey());
    EXPECT_TRUE(bit->ciImageAtIndex(99, true).isNull());

    // The bottom-right tile (5) meets the rectangle; the top-left (0) and the bottom-middle (4) do not.
    bit->clearCache(QRectF(45, 1, 2, 2));
    EXPECT_EQ(bit->cachedCIImageCount(), 1);
    EXPECT_EQ(bit->cachedImageCount(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyBITFile clearCache:] cleared 2 images for ") + _bitPath));
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyBITFile clearCache:] cache contains 2 images")));
    log.clear();
    bit->clearCache(QRectF(45, 1, 2, 2)); // nothing left to clear: no log line
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST_F(TiledRasterTest, ImageSizeBetweenTwoOffsets)
{
    MyLogCapture log;
    QFile file(_bitPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_EQ(MyBITFile::imageSizeAtIndex(2, data, _offsets), QSizeF(10, 10));
    EXPECT_EQ(MyBITFile::imageSizeAtIndex(5, data, _offsets), QSizeF(10, 5));
    EXPECT_THROW(MyBITFile::imageSizeAtIndex(6, data, _offsets), MyPreconditionError);
    EXPECT_EQ(MyBITFile::imageSizeAtIndex(0, data, {3, 9}), QSizeF(0, 0));
    EXPECT_TRUE(log.contains(QStringLiteral("failed to decode image at index 0")));
}

TEST(MyBITInfoFile, TileBoundariesAreDrawnYUp)
{
    const MyTIBFile tib(QSizeF(1000, 650));
    QImage image(1000, 650, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, 650);
    painter.scale(1, -1);
    painter.setPen(QPen(Qt::red, 2));
    tib.drawTileBoundaries(painter);
    painter.end();
    // The bottom row is 50 high: its upper edge is 50 above the bottom, 600 from the top of the image.
    EXPECT_EQ(image.pixel(500, 600), red);
    EXPECT_EQ(image.pixel(500, 150), qRgb(255, 255, 255)); // no edge 50 below the top
    EXPECT_EQ(image.pixel(500, 200), red);
}
