// The resolution read from a file's header: a crafted header of countless tiny chunks or segments, each legal before
// the image data, is not read to its end.
#include "MyImageResolution.h"
#include "PngChunks.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A file in memory that counts the bytes read from it.
class CountingDevice : public QBuffer {
public:
    explicit CountingDevice(const QByteArray& data)
    {
        setData(data);
        open(QIODevice::ReadOnly);
    }
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = QBuffer::readData(data, maxSize);
        bytesRead += std::max<qint64>(count, 0);
        return count;
    }
};

using test::bigEndian32;
using test::pngChunk;

// 300 by 150 dots per inch, as whole dots per metre.
QByteArray pHYs()
{
    return pngChunk("pHYs", bigEndian32(11811) + bigEndian32(5906) + QByteArray(1, '\1'));
}

enum class Place { BeforeImageData, AfterImageData };

// A PNG whose pHYs comes after `fillers` empty private chunks (12 bytes each, ancillary and safe to copy), before
// the image data as it must, or after it.
QByteArray pngWithFillers(int fillers, Place place = Place::BeforeImageData)
{
    const QByteArray ihdr = bigEndian32(1) + bigEndian32(1) + QByteArray("\x08\x02\x00\x00\x00", 5);
    QByteArray file = QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", ihdr);
    file += pngChunk("prVt", QByteArray()).repeated(fillers);
    const QByteArray idat = pngChunk("IDAT", QByteArray());
    file += place == Place::BeforeImageData ? pHYs() + idat : idat + pHYs();
    return file + pngChunk("IEND", QByteArray());
}

// A JPEG whose JFIF segment (300 by 150 dots per inch) comes after `fillers` empty comment segments (4 bytes each),
// before the start of scan, or after it.
QByteArray jpegWithFillers(int fillers, Place place = Place::BeforeImageData)
{
    QByteArray file = QByteArray("\xFF\xD8", 2) + QByteArray("\xFF\xFE\x00\x02", 4).repeated(fillers);
    const QByteArray jfif("\xFF\xE0\x00\x10JFIF\x00\x01\x02\x01\x01\x2C\x00\x96\x00\x00", 18);
    const QByteArray scan("\xFF\xDA\x00\x02", 4);
    file += place == Place::BeforeImageData ? jfif + scan : scan + jfif;
    return file + QByteArray("\xFF\xD9", 2);
}

} // namespace

TEST(MyImageResolution, AHeaderOfCountlessTinyChunksIsNotReadToItsEnd)
{
    constexpr qint64 limit = 2 * 1024 * 1024;
    const struct {
        const char* name;
        QByteArray file;
        std::optional<QSizeF> expected;
    } cases[] = {
        {"PNG, a few fillers", pngWithFillers(1000), QSizeF(11811 * 0.0254, 5906 * 0.0254)},
        {"PNG, 8 MB of fillers", pngWithFillers(700'000), std::nullopt},
        {"JPEG, a few fillers", jpegWithFillers(1000), QSizeF(300, 150)},
        {"JPEG, 8 MB of fillers", jpegWithFillers(2'000'000), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingDevice device(c.file);
        const std::optional<QSizeF> resolution = MyImageResolution(device);
        EXPECT_EQ(resolution.has_value(), c.expected.has_value());
        if (resolution && c.expected) {
            EXPECT_DOUBLE_EQ(resolution->width(), c.expected->width());
            EXPECT_DOUBLE_EQ(resolution->height(), c.expected->height());
        }
        EXPECT_LE(device.bytesRead, std::min<qint64>(limit, c.file.size()));
    }
}

TEST(MyImageResolution, AResolutionStatedAfterTheImageDataIsIgnored)
{
    // PNG: pHYs must precede the first IDAT; JPEG: the segments after the start of scan are image data.
    const QByteArray files[] = {pngWithFillers(3, Place::AfterImageData), jpegWithFillers(3, Place::AfterImageData)};
    for (const QByteArray& file : files) {
        CountingDevice device(file);
        EXPECT_FALSE(MyImageResolution(device).has_value());
    }
}
