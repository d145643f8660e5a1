// KML export: the exact text of one and two routes, escaping, the structure of KML 2.2, coordinates in any
// locale, and the atomic write with its error.
#include "Kml22Structure.h"
#include "MyErrors.h"
#include "MyFlightData.h"
#include "MyKMLWriter.h"
#include "MyRoute.h"
#include "MyUserDefaults.h"
#include "MyWayPoint.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <sys/resource.h>

namespace {

// The factor is pi / 180, so 45 degrees become about 0.785398.
double radians(double degrees)
{
    return degrees * 0.017453292519943295;
}

// Takes name, latitude and longitude in degrees and hands radians to the waypoints, in the order
// given. The route joins the flight data once its points are in place.
std::shared_ptr<MyRoute> addRoute(MyFlightData& flightData,
                                  std::initializer_list<std::tuple<QString, double, double>> points)
{
    auto route = std::make_shared<MyRoute>();
    for (const auto& [name, latitude, longitude] : points)
        std::make_shared<MyWayPoint>(name, radians(latitude), radians(longitude))->addToRoute(*route);
    route->addToFlightData(flightData);
    return route;
}

// Built from the bundle's name and version at run time, so a new version number does not break the
// expected texts below.
QString description()
{
    return QStringLiteral("Routes exported by ") + MyBundleName() + u' ' + MyBundleShortVersionString();
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(MyKMLWriter, oneRouteIsWrittenWithoutAFolder)
{
    auto flightData = std::make_shared<MyFlightData>();
    addRoute(*flightData, {{"LFLY", 45, 5}, {"LFLS", 46, 6}});
    // Coordinates put longitude first, so the point at latitude 45 and longitude 5 is written
    // "5.000000,45.000000". In the line string a blank follows each tuple but the last. The
    // waypoints go in a folder of their own after the line, and %1 is the place for the
    // description.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
        "\t<Document>\n"
        "\t\t<name>Alps.ventrel</name>\n"
        "\t\t<description>%1</description>\n"
        "\t\t<Placemark>\n"
        "\t\t\t<name>Route</name>\n"
        "\t\t\t<LineString>\n"
        "\t\t\t\t<tessellate>1</tessellate>\n"
        "\t\t\t\t<altitudeMode>clampToGround</altitudeMode>\n"
        "\t\t\t\t<coordinates>\n"
        "\t\t\t\t\t5.000000,45.000000 \n"
        "\t\t\t\t\t6.000000,46.000000\n"
        "\t\t\t\t</coordinates>\n"
        "\t\t\t</LineString>\n"
        "\t\t</Placemark>\n"
        "\t\t<Folder>\n"
        "\t\t\t<name>Waypoints</name>\n"
        "\t\t\t<Placemark>\n"
        "\t\t\t\t<name>LFLY</name>\n"
        "\t\t\t\t<Point><coordinates>5.000000,45.000000</coordinates></Point>\n"
        "\t\t\t</Placemark>\n"
        "\t\t\t<Placemark>\n"
        "\t\t\t\t<name>LFLS</name>\n"
        "\t\t\t\t<Point><coordinates>6.000000,46.000000</coordinates></Point>\n"
        "\t\t\t</Placemark>\n"
        "\t\t</Folder>\n"
        "\t</Document>\n"
        "</kml>\n").arg(description());
    const MyKMLWriter writer(flightData, QStringLiteral("Alps.ventrel"));
    EXPECT_EQ(writer.kmlText().toStdString(), expected.toStdString());
    EXPECT_EQ(writer.kmlDescription(), description());
}

TEST(MyKMLWriter, eachOfSeveralRoutesGoesInAFolderNamedAfterItsEnds)
{
    auto flightData = std::make_shared<MyFlightData>();
    // The fractions are short in decimal, so the trip through radians and back cannot change the
    // six digits written: 43.90625 gives 43.906250.
    addRoute(*flightData, {{"LFLY", 45.5, 4.75}, {"MTL", 44.5, 4.875}, {"LFMV", 43.90625, 4.90625}});
    addRoute(*flightData, {{"LFMV", 43.90625, 4.90625}, {"Gap", 44.5625, -0.1875}});
    // With two routes each gets an outer folder named after its first and last waypoint; MTL, in
    // the middle, stays out of the name. The Placemark and Waypoints blocks keep the indentation
    // they have for a single route, so they sit no deeper than the folder tag around them. The
    // arrow's ">" is escaped, and LFMV is written in both routes.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
        "\t<Document>\n"
        "\t\t<name>Untitled</name>\n"
        "\t\t<description>%1</description>\n"
        "\t\t<Folder>\n"
        "\t\t\t<name>LFLY -&gt; LFMV</name>\n"
        "\t\t<Placemark>\n"
        "\t\t\t<name>Route</name>\n"
        "\t\t\t<LineString>\n"
        "\t\t\t\t<tessellate>1</tessellate>\n"
        "\t\t\t\t<altitudeMode>clampToGround</altitudeMode>\n"
        "\t\t\t\t<coordinates>\n"
        "\t\t\t\t\t4.750000,45.500000 \n"
        "\t\t\t\t\t4.875000,44.500000 \n"
        "\t\t\t\t\t4.906250,43.906250\n"
        "\t\t\t\t</coordinates>\n"
        "\t\t\t</LineString>\n"
        "\t\t</Placemark>\n"
        "\t\t<Folder>\n"
        "\t\t\t<name>Waypoints</name>\n"
        "\t\t\t<Placemark>\n"
        "\t\t\t\t<name>LFLY</name>\n"
        "\t\t\t\t<Point><coordinates>4.750000,45.500000</coordinates></Point>\n"
        "\t\t\t</Placemark>\n"
        "\t\t\t<Placemark>\n"
        "\t\t\t\t<name>MTL</name>\n"
        "\t\t\t\t<Point><coordinates>4.875000,44.500000</coordinates></Point>\n"
        "\t\t\t</Placemark>\n"
        "\t\t\t<Placemark>\n"
        "\t\t\t\t<name>LFMV</name>\n"
        "\t\t\t\t<Point><coordinates>4.906250,43.906250</coordinates></Point>\n"
        "\t\t\t</Placemark>\n"
        "\t\t</Folder>\n"
        "\t\t</Folder>\n"
        "\t\t<Folder>\n"
        "\t\t\t<name>LFMV -&gt; Gap</name>\n"
        "\t\t<Placemark>\n"
        "\t\t\t<name>Route</name>\n"
        "\t\t\t<LineString>\n"
        "\t\t\t\t<tessellate>1</tessellate>\n"
        "\t\t\t\t<altitudeMode>clampToGround</altitudeMode>\n"
        "\t\t\t\t<coordinates>\n"
        "\t\t\t\t\t4.906250,43.906250 \n"
        "\t\t\t\t\t-0.187500,44.562500\n"
        "\t\t\t\t</coordinates>\n"
        "\t\t\t</LineString>\n"
        "\t\t</Placemark>\n"
        "\t\t<Folder>\n"
        "\t\t\t<name>Waypoints</name>\n"
        "\t\t\t<Placemark>\n"
        "\t\t\t\t<name>LFMV</name>\n"
        "\t\t\t\t<Point><coordinates>4.906250,43.906250</coordinates></Point>\n"
        "\t\t\t</Placemark>\n"
        "\t\t\t<Placemark>\n"
        "\t\t\t\t<name>Gap</name>\n"
        "\t\t\t\t<Point><coordinates>-0.187500,44.562500</coordinates></Point>\n"
        "\t\t\t</Placemark>\n"
        "\t\t</Folder>\n"
        "\t\t</Folder>\n"
        "\t</Document>\n"
        "</kml>\n").arg(description());
    const MyKMLWriter writer(flightData, QStringLiteral("Untitled"));
    EXPECT_EQ(writer.kmlText().toStdString(), expected.toStdString());
    EXPECT_EQ(kml22::structureProblems(writer.kmlText()), QStringList());
}

TEST(MyKMLWriter, namesAreEscapedAndUnwritableCharactersDropped)
{
    struct Case {
        QString name;
        QString written; // between <name> and </name>
        QString readBack;
    };
    // The characters "<", ">" and "&" are escaped, quotes are left alone. The control characters
    // tried here are dropped, bar tab and line feed, and so are U+007F, U+FFFE, U+FFFF and
    // unpaired surrogates, while the valid pair for U+1F6E9 is kept. Some literals are split
    // because a hex escape takes in the hex digits that follow: "\x07esc" would read the e as part
    // of the number. A null name is written as an empty element.
    const Case cases[] = {
        {"Fish & Chips", "Fish &amp; Chips", "Fish & Chips"},
        {"<LFPG>", "&lt;LFPG&gt;", "<LFPG>"},
        {"a]]>b", "a]]&gt;b", "a]]>b"},
        {"quote \"'", "quote \"'", "quote \"'"},
        {QString::fromUtf8("Saint-\xC3\x89tienne \xE2\x86\x92 \xF0\x9F\x9B\xA9"),
         QString::fromUtf8("Saint-\xC3\x89tienne \xE2\x86\x92 \xF0\x9F\x9B\xA9"),
         QString::fromUtf8("Saint-\xC3\x89tienne \xE2\x86\x92 \xF0\x9F\x9B\xA9")},
        {QString("bell\x07" "esc\x1b" "nul") + QChar(0) + "del\x7f" + "end", "bellescnuldelend", "bellescnuldelend"},
        {QString("tab\tline\nfeed"), "tab\tline\nfeed", "tab\tline\nfeed"},
        {QString("x") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + "y" + QChar(0xDC00), "xy", "xy"},
        {QString(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        auto flightData = std::make_shared<MyFlightData>();
        // The case's name serves both the document and the first waypoint, so one export covers
        // both places.
        addRoute(*flightData, {{c.name, 45, 5}, {QStringLiteral("B"), 46, 6}});
        const QString text = MyKMLWriter(flightData, c.name).kmlText();
        EXPECT_TRUE(text.contains(QStringLiteral("\t\t<name>") + c.written + QStringLiteral("</name>\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\t\t\t\t<name>") + c.written + QStringLiteral("</name>\n")));

        // Parsing the text again shows that a standard reader accepts it and gets the name back; a
        // character XML does not allow would make it stop with an error.
        QXmlStreamReader reader(text.toUtf8());
        QStringList names;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"name")
                names << reader.readElementText();
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        ASSERT_FALSE(names.isEmpty());
        // The document's name is the first name element in the text; the waypoint's comes later.
        EXPECT_EQ(names.first(), c.readBack);
        EXPECT_TRUE(names.contains(c.readBack));
    }
}

TEST(MyKMLWriter, routeFolderNamesAreEscapedAndAbsentNamesEmpty)
{
    auto flightData = std::make_shared<MyFlightData>();
    addRoute(*flightData, {{"R&D", 45, 5}, {QString(), 46, 6}});
    addRoute(*flightData, {{QString(), 44, 3}, {"<end>", 43, 2}});
    // A route without waypoints has neither a first nor a last point to name its folder after; the
    // export must still come out well-formed.
    auto empty = std::make_shared<MyRoute>();
    empty->addToFlightData(*flightData);
    const QString text = MyKMLWriter(flightData, QStringLiteral("Doc")).kmlText();
    EXPECT_TRUE(text.contains(QStringLiteral("\t\t\t<name>R&amp;D -&gt; </name>\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\t\t\t<name> -&gt; &lt;end&gt;</name>\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\t\t\t\t<name></name>\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("(null)")));
    QXmlStreamReader reader(text);
    // Only well-formedness is tested here. The structure check asks at least two tuples of a line
    // string, which a route without waypoints cannot offer.
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

TEST(MyKMLWriter, outputFollowsTheKml22Structure)
{
    auto flightData = std::make_shared<MyFlightData>();
    addRoute(*flightData, {{"A & B", 45, 5}, {"<C>", 46, 6}});
    EXPECT_EQ(kml22::structureProblems(MyKMLWriter(flightData, QStringLiteral("One <route>")).kmlText()),
              QStringList());
    // Adding a second route moves the export from the plain form to the one with folders, so both
    // forms are checked. The points cover negative values, and N lies a millionth of a degree
    // inside both limits, where rounding to six digits must not pass 90 or 180.
    addRoute(*flightData, {{"W", -33.5, -70.625}, {"E", 35.25, 139.75}, {"N", 89.999999, 179.999999}});
    EXPECT_EQ(kml22::structureProblems(MyKMLWriter(flightData, QStringLiteral("Two & more")).kmlText()),
              QStringList());
    // The checker itself catches what it is there for.
    EXPECT_FALSE(kml22::structureProblems(QStringLiteral("<kml xmlns=\"http://www.opengis.net/kml/2.1\"/>")).isEmpty());
    // Both tuples are valid by themselves, so the report comes from the count: a Point takes
    // exactly one.
    EXPECT_FALSE(kml22::structureProblems(QStringLiteral(
                     "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark><Point><coordinates>"
                     "5,45 6,46</coordinates></Point></Placemark></Document></kml>"))
                     .isEmpty());
    // The Placemark sets the last rank to 30, and description, with rank 9, then comes too late.
    EXPECT_FALSE(kml22::structureProblems(QStringLiteral(
                     "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark><name>x</name></Placemark>"
                     "<description>late</description></Document></kml>"))
                     .isEmpty());
}

TEST(MyKMLWriter, westernAndSouthernPositionsAreNegative)
{
    auto flightData = std::make_shared<MyFlightData>();
    // The longitude -0.000001 is the smallest step that six decimals show; it must keep its sign
    // and its last digit through the conversion from radians.
    addRoute(*flightData, {{"Brest", 48.4475, -4.418611}, {"South", -0.5, -0.000001}});
    const QString text = MyKMLWriter(flightData, QStringLiteral("West")).kmlText();
    EXPECT_TRUE(text.contains(QStringLiteral("\t\t\t\t\t-4.418611,48.447500 \n\t\t\t\t\t-0.000001,-0.500000\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Point><coordinates>-4.418611,48.447500</coordinates></Point>")));
}

TEST(MyKMLWriter, coordinatesIgnoreTheUserLocale)
{
    // The pointer returned belongs to the C library and a later setlocale() may overwrite it, so
    // the name is copied.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    const QLocale previousQt;
    // On failure setlocale() returns null and leaves the locale as it was; the test then skips
    // after cleaning up.
    const bool french = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto flightData = std::make_shared<MyFlightData>();
    addRoute(*flightData, {{"A", 45.25, 5.5}, {"B", 46.125, 6.0625}});
    const QString text = MyKMLWriter(flightData, QStringLiteral("Fr")).kmlText();
    // Both locales are put back before the skip and the checks, so neither a skip nor a failed
    // check leaves French set for the tests that follow.
    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previousQt);
    if (!french)
        GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
    EXPECT_TRUE(text.contains(QStringLiteral("\t\t\t\t\t5.500000,45.250000 \n\t\t\t\t\t6.062500,46.125000\n")));
    // With a decimal comma 5.5 would come out as 5,500000 and read as two numbers in a tuple.
    EXPECT_FALSE(text.contains(QStringLiteral("5,500000")));
}

TEST(MyKMLWriter, writingReplacesTheFileWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("route.kml"));
    {
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        // Far longer than the export, so writing over it without cutting it off would leave a tail
        // of x. The block closes the file before the export starts.
        previous.write(QByteArray(100000, 'x'));
    }
    auto flightData = std::make_shared<MyFlightData>();
    addRoute(*flightData, {{QString::fromUtf8("\xC3\x89vreux"), 49.028611, 1.219722}, {"B", 46, 6}});
    const MyKMLWriter writer(flightData, QStringLiteral("Doc"));
    // Starts with a value, so the check below shows that success clears an old error.
    std::optional<MyError> error = MyError {};
    ASSERT_TRUE(writer.writeToPath(path, error));
    EXPECT_FALSE(error.has_value());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Compared as bytes; the accented letter must come out as the two UTF-8 bytes C3 89.
    EXPECT_EQ(written.readAll(), writer.kmlText().toUtf8());
    // No other visible file, such as a temporary one, may stay beside the result.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("route.kml")});
}

TEST(MyKMLWriter, aFailedExportReportsErrorFourAndKeepsThePreviousFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto flightData = std::make_shared<MyFlightData>();
    addRoute(*flightData, {{"A", 45, 5}, {"B", 46, 6}});
    const MyKMLWriter writer(flightData, QStringLiteral("Doc"));

    // The error carries the file name without its folder, so the same value is expected for both
    // failures below.
    const MyError expected = MyErrorExportToKMLFailed(QStringLiteral("trip.kml"));
    EXPECT_EQ(expected.code, 4);
    std::optional<MyError> error;
    EXPECT_FALSE(writer.writeToPath(folder.filePath(QStringLiteral("missing/trip.kml")), error));
    EXPECT_EQ(error, expected);

    // A write that fails half-way (the file-size limit stops it) leaves the previous file as it was.
    const QString path = folder.filePath(QStringLiteral("trip.kml"));
    {
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous export");
    }
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write goes over the limit. Ignored, it lets the
    // write fail with an error that the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The first two lines of the export already take 39 + 45 = 84 bytes, so a limit of 64 stops it
    // part way. Only the soft limit is lowered, since an unprivileged process could not raise the
    // hard one again.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Still set from the first failure, which would hide a missing report from the second.
    error.reset();
    const bool written = writer.writeToPath(path, error);
    // Limit and handler go back before the checks, because test output sent to a file would run
    // into the same limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, expected);
    // The failed attempt neither cut nor replaced the 15 bytes of the previous export.
    EXPECT_EQ(readFile(path), QStringLiteral("previous export"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("trip.kml")});
}
