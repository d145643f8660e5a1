/*
 * Checks how WDB outline text is read, bounded, written back and thinned. The tests put small
 * texts on disk, walk them with the MyWDBFile cursor or load them whole through MyWDBData::create,
 * and compare the resulting segments and points with values worked out by hand. The cursor reports
 * points in degrees, the loaded data holds them in radians, and both put longitude in x. Tests
 * that expect or rule out log messages start a MyLogCapture before the calls concerned and compare
 * its text. The last test loads the outline shipped as a resource.
 */
#include "MyIntArray.h"
#include "MyLog.h"
#include "MyPrecondition.h"
#include "MyWDBData.h"
#include "MyWDBFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double degree = 0.017453292519943295;

// GoogleTest builds a new fixture for each test, so each has its own temporary directory, which is
// deleted with its files when the fixture goes.
class WDBTest : public ::testing::Test {
protected:
    // Reusing a name replaces the earlier file, since WriteOnly truncates. The QFile is closed,
    // and so flushed, when the function returns, before a reader opens the path. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    QString write(const QByteArray& contents, const QString& name = QStringLiteral("test.wdb"))
    {
        const QString path = _dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(contents), contents.size());
        return path;
    }

    // The cursor is a local destroyed on return, so the returned data has to stand without it. The
    // result is null when the file is refused, hence the ASSERT_TRUE before the data is used.
    std::unique_ptr<MyWDBData> read(const QByteArray& contents)
    {
        MyWDBFile file(write(contents));
        return MyWDBData::create(&file);
    }

    QTemporaryDir _dir;
};

// A plain copy of a segment, comparable and printable in one EXPECT_EQ. endIndex is exclusive: {1,
// 6, 2, 3} holds the single point at index 2.
struct SegmentValues {
    int32_t number, rank, beginIndex, endIndex;
    bool operator==(const SegmentValues&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SegmentValues; otherwise failures print raw bytes.
void PrintTo(const SegmentValues& s, std::ostream* os)
{
    *os << "{" << s.number << ", " << s.rank << ", " << s.beginIndex << ", " << s.endIndex << "}";
}

std::vector<SegmentValues> segmentsOf(const MyWDBData& data)
{
    std::vector<SegmentValues> values;
    for (const MyWDBSegment& s : data.segmentArray())
        values.push_back({s.number(), s.rank(), s.beginIndex(), s.endIndex()});
    return values;
}

// Degrees as read: single precision, then widened.
QPointF radiansOf(float latitude, float longitude)
{
    // The text gives latitude first, while the point holds longitude in x and latitude in y.
    return QPointF(double(longitude) * degree, double(latitude) * degree);
}

} // namespace

TEST_F(WDBTest, CursorWalksSegmentsAndPoints)
{
    MyWDBFile file(write("segment 3  rank 1  points 2\n"
                         "\t45.5 6.25\n"
                         "\t46.0 -1.5\n"
                         "segment 4 rank 2 points 1\r\n"
                         "\t-10.125 170.0\r\n"));
    EXPECT_FALSE(file.isOpened());
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.isOpened());
    ASSERT_FALSE(file.noMoreSegment());
    EXPECT_EQ(file.currentSegmentNumber(), 3);
    EXPECT_EQ(file.currentSegmentRank(), 1);
    EXPECT_EQ(file.currentSegmentPointCount(), 2);
    EXPECT_EQ(file.currentPointIndex(), 0);
    EXPECT_EQ(file.currentPoint(), QPointF(6.25, 45.5));
    file.nextPoint();
    EXPECT_EQ(file.currentPointIndex(), 1);
    EXPECT_EQ(file.currentPoint(), QPointF(-1.5, 46.0));
    file.nextPoint();
    EXPECT_TRUE(file.noMorePoint());
    // Past the last point, reading is a broken precondition and throws, whereas stepping further
    // is only logged, as shown below.
    EXPECT_THROW(file.currentPoint(), MyPreconditionError);

    // A header with single blanks and a carriage return before the line feed.
    file.nextSegment();
    ASSERT_FALSE(file.noMoreSegment());
    EXPECT_EQ(file.currentSegmentNumber(), 4);
    EXPECT_EQ(file.currentSegmentRank(), 2);
    EXPECT_EQ(file.currentSegmentPointCount(), 1);
    EXPECT_EQ(file.currentPoint(), QPointF(170.0, -10.125));

    MyLogCapture capture;
    file.nextPoint();
    // The step before this one left the only point of segment 4 without a message; this one finds
    // nothing to leave and is the one logged.
    file.nextPoint();
    EXPECT_EQ(capture.count(QStringLiteral("-[MyWDBFile nextPoint] no more point in segment 4 from ") + file.path()), 1);
    file.nextSegment();
    EXPECT_TRUE(file.noMoreSegment());
    EXPECT_THROW(file.currentSegmentNumber(), MyPreconditionError);
    // The same holds for segments: moving off the last one is silent, and only a further step is
    // reported as ignored.
    file.nextSegment();
    EXPECT_EQ(capture.count(QStringLiteral("-[MyWDBFile nextSegment] ignored for ") + file.path()), 1);

    // Opening again while open keeps the cursor; after a close it restarts at the first segment.
    EXPECT_TRUE(file.open());
    EXPECT_TRUE(file.noMoreSegment());
    EXPECT_EQ(capture.count(QStringLiteral("-[MyWDBFile open] ignored for ") + file.path()), 1);
    file.close();
    EXPECT_FALSE(file.isOpened());
    EXPECT_THROW(file.close(), MyPreconditionError);
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.currentSegmentNumber(), 3);
}

TEST_F(WDBTest, ReadsSegmentsBlankLinesAndOddLines)
{
    MyLogCapture capture;
    const auto data = read("\n"
                           "segment 0  rank 5  points 2\n"
                           "\t10.0 20.0\n"
                           "\n"                      // blank line inside a segment: no point of its own
                           "\t11.0 21.0\n"
                           "  \t \n"                 // white space only, before a header: skipped too
                           "segment 1  rank 6  points 9\n" // the point lines decide, not the count
                           "\t12.0 22.0\n"
                           "segment 2  rank 7  points 0\n" // two headers in a row: an empty segment
                           "segment 3  rank 8  points 1\n"
                           "\tno number here\n"      // a point at (0, 0)
                           "\t13.5\n"                // a missing longitude reads as 0, never from the next line
                           "\t14.0 24.0");           // last line without a line feed
    ASSERT_TRUE(data);
    // Indexes run on across segments: 2 points, then 1, then none, then 3. The empty segment is
    // therefore {2, 7, 3, 3}, starting where the next one starts, and segment 1 ends after one
    // point although its header announces 9.
    EXPECT_EQ(segmentsOf(*data), (std::vector<SegmentValues> {{0, 5, 0, 2}, {1, 6, 2, 3}, {2, 7, 3, 3}, {3, 8, 3, 6}}));
    const QPointF* p = data->points();
    // QPointF compares with a small tolerance, so these checks do not demand bit-for-bit equality.
    EXPECT_EQ(p[0], radiansOf(10.0f, 20.0f));
    EXPECT_EQ(p[1], radiansOf(11.0f, 21.0f));
    EXPECT_EQ(p[2], radiansOf(12.0f, 22.0f));
    EXPECT_EQ(p[3], QPointF(0, 0));
    EXPECT_EQ(p[4], radiansOf(13.5f, 0));
    EXPECT_EQ(p[5], radiansOf(14.0f, 24.0f));
    EXPECT_EQ(data->vertexCount(), 6u);
    // None of these oddities is logged, not even a point count that disagrees with the lines.
    EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();
}

TEST_F(WDBTest, MalformedHeadersAreReportedAndReadingGoesOn)
{
    MyLogCapture capture;
    const QString path = write("\t1.0 2.0\n"                   // no header first: taken as the first header
                               "segment 7  rank 1  points 1\n"
                               "\t3.0 4.0\n"
                               "segment 8  rank x  points 1\n" // scanned as far as the rank
                               "\t5.0 6.0\n"
                               "segment 99999999999  rank 1  points 1\n" // a number beyond 32 bits
                               "\t7.0 8.0\n");
    MyWDBFile file(path);
    const auto data = MyWDBData::create(&file);
    ASSERT_TRUE(data);
    // A field that could not be scanned is -1, and the segment is kept all the same. The stray
    // first line is used up as a header, so its numbers give no point; "rank x" loses only the
    // rank; 99999999999 exceeds 2147483647 and loses both fields.
    EXPECT_EQ(segmentsOf(*data), (std::vector<SegmentValues> {{-1, -1, 0, 0}, {7, 1, 0, 1}, {8, -1, 1, 2}, {-1, -1, 2, 3}}));
    // The logged number is not the one in the faulty header: it is 0 at the start, 8 after segment
    // 7 and 9 after segment 8, one more than the segment before.
    EXPECT_EQ(capture.messages(),
              QStringList({QStringLiteral("-[MyWDBFile parseSegment] failed to scan segment 0 in ") + path,
                           QStringLiteral("-[MyWDBFile parseSegment] failed to scan segment 8 in ") + path,
                           QStringLiteral("-[MyWDBFile parseSegment] failed to scan segment 9 in ") + path}));
}

TEST_F(WDBTest, HeaderIsReadThroughAHundredByteBuffer)
{
    // The point count lies beyond the first 99 bytes: the scan stops after the rank.
    const QByteArray blanks(90, ' ');
    MyLogCapture capture;
    const auto data = read("segment 1  rank 2" + blanks + "points 3\n\t1 2\n");
    ASSERT_TRUE(data);
    EXPECT_EQ(segmentsOf(*data), (std::vector<SegmentValues> {{1, 2, 0, 1}}));
    EXPECT_EQ(capture.count(QStringLiteral("failed to scan segment 0 in")), 1);
}

TEST_F(WDBTest, EmptyHugeAndMissingFilesAreRefused)
{
    const QString huge = write("segment 0  rank 0  points 1\n\t1 2\n", QStringLiteral("huge.wdb"));
    // One byte over the limit, reached by resizing so that the test need not write that much; the
    // start of the file is valid, so only the size can cause the refusal.
    ASSERT_TRUE(QFile::resize(huge, MyWDBFile::maximumFileSize + 1));
    const QStringList paths {write("", QStringLiteral("empty.wdb")), write(" \n\t\r\n\n", QStringLiteral("blank.wdb")),
                             huge, _dir.filePath(QStringLiteral("missing.wdb"))};
    for (const QString& path : paths) {
        // A new capture for each path, so that the exact list below holds this file's messages
        // alone: first the cursor's, then that of the data that tried to open it.
        MyLogCapture capture;
        MyWDBFile file(path);
        EXPECT_FALSE(MyWDBData::create(&file)) << path.toStdString();
        EXPECT_FALSE(file.isOpened());
        EXPECT_EQ(capture.messages(),
                  QStringList({QStringLiteral("-[MyWDBFile open] failed to get contents of ") + path,
                               QStringLiteral("-[MyWDBData fetchSegmentsFromWDBFile:] failed to open ") + path}));
    }
    EXPECT_THROW(MyWDBData::create(nullptr), MyPreconditionError);
}

TEST_F(WDBTest, BoundsStartFromTheAllZeroBox)
{
    const auto data = read("segment 0  rank 0  points 2\n\t45.0 5.0\n\t50.0 8.0\n");
    ASSERT_TRUE(data);
    const MyGeoBounds bounds = data->geoBounds();
    // Both points lie north-east of (0, 0), so the minimums stay at the starting zeros instead of
    // 45 and 5 degrees. The south-west point below shows the reverse, with the maximums left at
    // zero.
    EXPECT_EQ(bounds.minlat, 0.0);
    EXPECT_EQ(bounds.minlon, 0.0);
    EXPECT_DOUBLE_EQ(bounds.maxlat, 50.0 * degree);
    EXPECT_DOUBLE_EQ(bounds.maxlon, 8.0 * degree);

    const auto south = read("segment 0  rank 0  points 1\n\t-45.0 -5.0\n");
    EXPECT_DOUBLE_EQ(south->geoBounds().minlat, -45.0 * degree);
    EXPECT_EQ(south->geoBounds().maxlat, 0.0);
    EXPECT_EQ(south->geoBounds().maxlon, 0.0);
}

TEST_F(WDBTest, LongitudesInDegreesBeyondEightRadiansAreReportedOnce)
{
    MyLogCapture capture;
    // In radians these are about 6.98, 8.73 and 10.47: the last two exceed 8, yet a single message
    // is expected.
    const auto data = read("segment 0  rank 0  points 3\n\t0 400\n\t0 500\n\t0 600\n");
    ASSERT_TRUE(data);
    EXPECT_EQ(capture.messages(), QStringList({QStringLiteral("-[MyWDBData fetchSegmentsFromWDBFile:]")}));
}

TEST_F(WDBTest, WritingGivesTheReaderLayoutBack)
{
    const auto data = read("segment 4 rank 2 points 7\r\n"
                           "\t45.123456789 -5.5 extra\r\n"
                           "\n"
                           "\t-0.0000004 179.999999\r\n"
                           "segment 5  rank -1  points 0\n");
    ASSERT_TRUE(data);
    // Single precision: 45.123456789 reads as 45.12345505 and 179.999999 as 180.
    EXPECT_EQ(data->data().toStdString(), std::string("segment 4  rank 2  points 2\n"
                                       "\t45.123455 -5.500000\n"
                                       "\t-0.000000 180.000000\n"
                                       "segment 5  rank -1  points 0\n"));
    // Written text reads back to the same values.
    const auto again = read(data->data());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->data(), data->data());
}

TEST_F(WDBTest, ThinningKeepsEndsAndPointsFarEnoughApart)
{
    // One segment along the equator at longitudes 0, 1, 1.5, 3, 3.2 and 4 degrees, one of a single point and an
    // empty one.
    const auto data = read("segment 10  rank 3  points 6\n\t0 0\n\t0 1\n\t0 1.5\n\t0 3\n\t0 3.2\n\t0 4\n"
                           "segment 11  rank 4  points 1\n\t1 1\n"
                           "segment 12  rank 5  points 0\n");
    ASSERT_TRUE(data);
    const MyWDBSegment& line = data->segmentArray()[0];
    // The kept indexes refer to the point array of the whole data, not to the segment: the lone
    // point of the second segment is 6, after the six points 0 to 5 of the first.
    auto indexesOf = [&](const MyWDBSegment& segment, float tolerance) {
        const auto kept = data->reducedIndexesForSegment(segment, tolerance);
        return std::vector<int32_t>(kept->values(), kept->values() + kept->count());
    };
    EXPECT_EQ(indexesOf(line, 0), (std::vector<int32_t> {0, 1, 2, 3, 4, 5}));
    // 0.9 degree: 1 is kept (1 from 0), 1.5 is not (0.5 from 1), 3 is (2 from 1), 3.2 is not; the last always is.
    EXPECT_EQ(indexesOf(line, float(0.9 * degree)), (std::vector<int32_t> {0, 1, 3, 5}));
    // The whole line spans only 4 degrees, so nothing but its two ends survives.
    EXPECT_EQ(indexesOf(line, float(10 * degree)), (std::vector<int32_t> {0, 5}));
    EXPECT_EQ(indexesOf(data->segmentArray()[1], float(10 * degree)), (std::vector<int32_t> {6}));
    EXPECT_TRUE(indexesOf(data->segmentArray()[2], float(10 * degree)).empty());

    const auto reduced = data->newReducedDataWithTolerance(float(0.9 * degree));
    ASSERT_TRUE(reduced);
    // The reduced segments are numbered by position, 0 to 2 in place of 10 to 12, while the ranks
    // are carried over and the empty segment remains. Point 2 is now the old point 3, at 3
    // degrees, and point 4 the old point 6.
    EXPECT_EQ(segmentsOf(*reduced), (std::vector<SegmentValues> {{0, 3, 0, 4}, {1, 4, 4, 5}, {2, 5, 5, 5}}));
    EXPECT_EQ(reduced->points()[2], data->points()[3]);
    EXPECT_EQ(reduced->points()[4], data->points()[6]);
}

TEST_F(WDBTest, SegmentPreconditions)
{
    EXPECT_THROW(MyWDBSegment(0, 0, -1, 0), MyPreconditionError);
    EXPECT_THROW(MyWDBSegment(0, 0, 2, 1), MyPreconditionError);
    // The null pointer is refused even when there are no segments to refer to it.
    EXPECT_THROW(MyWDBData({}, nullptr), MyPreconditionError);
}

TEST(ShippedOutline, FranceLoadsAsMainlandAndCorsica)
{
    MyLogCapture capture;
    // The ":/" prefix names a Qt resource built into the program, so this test needs no file on
    // disk.
    MyWDBFile file(QStringLiteral(":/data/france.wdb"));
    const auto data = MyWDBData::create(&file);
    ASSERT_TRUE(data);
    EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();
    ASSERT_EQ(data->segmentArray().size(), 2u);
    for (const MyWDBSegment& segment : data->segmentArray()) {
        // The rings are required to be long before their ends are compared, since a one-point
        // segment would pass the comparison trivially.
        ASSERT_GT(segment.endIndex() - segment.beginIndex(), 100);
        // Closed rings: the first point comes again last.
        EXPECT_EQ(data->points()[segment.beginIndex()], data->points()[segment.endIndex() - 1]);
    }
    // Mainland France spans about 5° W to 8.3° E, Corsica 8.5° E to 9.6° E, latitudes 41.3° N to 51.1° N.
    const MyGeoBounds bounds = data->geoBounds();
    // France lies wholly north of the equator, so this is the zero the box starts from, not the
    // southern tip of Corsica. The western limit is a real one, being negative.
    EXPECT_EQ(bounds.minlat, 0.0);
    EXPECT_NEAR(bounds.maxlat, 51.09 * degree, 0.05 * degree);
    EXPECT_NEAR(bounds.minlon, -4.80 * degree, 0.05 * degree);
    EXPECT_NEAR(bounds.maxlon, 9.56 * degree, 0.05 * degree);
}
