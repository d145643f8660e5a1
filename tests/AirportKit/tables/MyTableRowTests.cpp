/*
 * Hand-written rows go straight into the static row makers of the airport and navaid load
 * operations, with no table file involved. Accepted rows are checked field by field on the
 * returned record; refused rows must give a null record and an exact list of logged diagnostics.
 * The refusal cases share one path: a table of cases goes to expectRejected, which builds each row
 * with rowOf, calls the maker and compares the captured log. The last test sets the field reader
 * for coordinates against the general angle reader, text by text.
 */
#include "MyAirportLoadOperation.h"
#include "MyCSVParser.h"
#include "MyLog.h"
#include "MyAngleText.h"
#include "MyNavAidLoadOperation.h"
#include "MyTableLoad.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Radians in one degree. Expected angles are built from it by plain arithmetic, so they do not
// depend on the reader being tested.
constexpr double degree = 0.017453292519943295;
// These prefixes must match the logged text to the character, because expectRejected compares
// whole messages.
const char* airportMaker = "-[MyAirportLoadOperation makeAirportRecordFromRow:]";
const char* navAidMaker = "-[MyNavAidLoadOperation makeNavAidRecordFromRow:]";

// Fields as the scanner gives them: views into a list that outlives the row.
MyCSVRow rowOf(const QStringList& fields)
{
    // The row is only valid while the list lives. In a call such as makeRecord(rowOf({...})) the
    // temporary list lasts until the full expression ends, which is long enough for the maker;
    // keeping the row in a variable would leave its views dangling.
    MyCSVRow row;
    for (const QString& field : fields)
        row.emplace_back(field);
    return row;
}

struct RejectedRowCase {
    const char* name;
    QStringList fields;
    QStringList diagnostics; // every diagnostic, in order, after the method name
};

// Each row is refused with exactly its diagnostics, each after the maker's method name.
template <class RecordPtr>
void expectRejected(const std::vector<RejectedRowCase>& cases, RecordPtr (*makeRecordFromRow)(const MyCSVRow&),
                    const char* methodName)
{
    for (const RejectedRowCase& c : cases) {
        // One capture per case keeps a row's messages apart from those of the rows before it.
        MyLogCapture capture;
        EXPECT_FALSE(makeRecordFromRow(rowOf(c.fields))) << c.name;
        QStringList expected;
        for (const QString& diagnostic : c.diagnostics)
            expected.append(QString::fromLatin1(methodName) + u' ' + diagnostic);
        // Comparing whole lists makes a missing, extra or reordered diagnostic fail. "found 7
        // fields" is expected as the method name, a blank, then that text.
        EXPECT_EQ(capture.messages(), expected) << c.name;
    }
}

} // namespace

TEST(MyAirportRow, GoodRowMakesTheRecord)
{
    const QStringList fields {"LFXX", "ALPHA [BRAVO] FIELD", "P", "1234", "N 45 10 00", "E 005 40 00"};
    MyLogCapture capture;
    const MyAirportRecordPtr record = MyAirportLoadOperation::makeAirportRecordFromRow(rowOf(fields));
    // A null record ends the test here, before the lines below dereference it.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->icaoCode(), u"LFXX");
    EXPECT_EQ(record->code(), u"LFXX");
    EXPECT_EQ(record->fullName(), u"ALPHA BRAVO FIELD");
    EXPECT_EQ(record->shortName(), u"BRAVO");
    EXPECT_EQ(record->name(), u"BRAVO");
    EXPECT_EQ(record->status(), u"P");
    EXPECT_FALSE(record->isRestrictedStatus());
    EXPECT_FALSE(record->isClosed());
    EXPECT_EQ(record->elevation(), 1234);
    // 45 degrees 10 minutes is 45.1667 degrees, about 0.7883 radians.
    EXPECT_DOUBLE_EQ(record->latitude(), (45 + 10 / 60.0) * degree);
    EXPECT_DOUBLE_EQ(record->longitude(), (5 + 40 / 60.0) * degree);
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST(MyAirportRow, StatusesElevationsAndSouthWest)
{
    struct Case {
        QStringList fields;
        bool restricted, closed;
        int32_t elevation;
        double latitude, longitude;
    };
    // South and west give negative angles: W 002 00 36 is -(2 + 36/3600) = -2.01 degrees.
    // Elevation never costs a row its record here: "+30 ft" gives its leading number, "high" gives
    // 0, and a number too large for 32 bits stops at 2147483647.
    const std::vector<Case> cases {
        {{"LFAA", "A", "R", "-12", "S 01 30 00", "W 002 00 36"}, true, false, -12, -1.5 * degree, -2.01 * degree},
        {{"LFAB", "B", "C", "+30 ft", "N 00 00 00", "E 000 00 00"}, false, true, 30, 0, 0},
        {{"LFAC", "C", "P", "high", "N 10 00 00", "E 010 00 00"}, false, false, 0, 10 * degree, 10 * degree},
        {{"LFAD", "D", "P", "99999999999", "N 10 00 00", "E 010 00 00"}, false, false, 2147483647, 10 * degree,
         10 * degree},
    };
    for (const Case& c : cases) {
        const MyAirportRecordPtr record = MyAirportLoadOperation::makeAirportRecordFromRow(rowOf(c.fields));
        ASSERT_TRUE(record) << c.fields.join(',').toStdString();
        EXPECT_EQ(record->isRestrictedStatus(), c.restricted);
        EXPECT_EQ(record->isClosed(), c.closed);
        EXPECT_EQ(record->elevation(), c.elevation);
        EXPECT_DOUBLE_EQ(record->latitude(), c.latitude);
        EXPECT_DOUBLE_EQ(record->longitude(), c.longitude);
    }
}

TEST(MyAirportRow, BadRowsAreRejectedWithOneDiagnosticPerFault)
{
    // A wrong field count is reported alone: the single empty field gets no complaint about its
    // code. With six fields the checks all run and report in column order, as the last case shows;
    // its empty elevation adds no message. "[]" is refused because nothing is left of the name
    // once the brackets are removed.
    const std::vector<RejectedRowCase> cases {
        {"seven fields", {"LFXX", "A", "P", "1", "N 45 10 00", "E 005 40 00", "extra"}, {"found 7 fields"}},
        {"one empty field", {""}, {"found 1 fields"}},
        {"short code", {"LFX", "A", "P", "1", "N 45 10 00", "E 005 40 00"}, {"found invalid icao code LFX"}},
        {"long code", {"LFXXY", "A", "P", "1", "N 45 10 00", "E 005 40 00"}, {"found invalid icao code LFXXY"}},
        {"brackets only", {"LFXX", "[]", "P", "1", "N 45 10 00", "E 005 40 00"}, {"found invalid name "}},
        {"lower-case status", {"LFXX", "A", "p", "1", "N 45 10 00", "E 005 40 00"}, {"found invalid status p"}},
        {"blank after status", {"LFXX", "A", "P ", "1", "N 45 10 00", "E 005 40 00"}, {"found invalid status P "}},
        {"latitude without seconds", {"LFXX", "A", "P", "1", "N 45 10", "E 005 40 00"},
         {"found invalid latitude N 45 10"}},
        {"longitude with letters on both sides", {"LFXX", "A", "P", "1", "N 45 10 00", "E 005 40 00 E"},
         {"found invalid longitude E 005 40 00 E"}},
        {"everything wrong", {"LF", "", "X", "", "north", ""},
         {"found invalid icao code LF", "found invalid name ", "found invalid status X", "found invalid latitude north",
          "found invalid longitude "}},
    };
    expectRejected(cases, &MyAirportLoadOperation::makeAirportRecordFromRow, airportMaker);
}

TEST(MyAirportRow, EncodedNames)
{
    struct Case {
        const char* encoded;
        const char* fullName;
        const char* shortName;
        bool unclosed;
    };
    // The full name drops the bracket pairs and keeps their contents; the short name is the
    // content of the first pair, so "A [B] C [D] E" gives "A B C D E" and "B". Without an opening
    // bracket both names are the whole text, even with a stray ']'. An unclosed bracket runs to
    // the end of the text.
    const std::vector<Case> cases {
        {"ALPHA [BRAVO] FIELD", "ALPHA BRAVO FIELD", "BRAVO", false},
        {"Plain Name", "Plain Name", "Plain Name", false},
        {"[Grenoble] Le Versoud", "Grenoble Le Versoud", "Grenoble", false},
        {"Aérodrome de [Saint-Étienne]", "Aérodrome de Saint-Étienne", "Saint-Étienne", false},
        {"A [B] C [D] E", "A B C D E", "B", false},
        {"Name ]odd", "Name ]odd", "Name ]odd", false},
        {"Open [Bracket", "Open Bracket", "Bracket", true},
    };
    for (const Case& c : cases) {
        MyLogCapture capture;
        const QString encoded = QString::fromUtf8(c.encoded);
        EXPECT_EQ(MyAirportLoadOperation::nameFromEncodedName(encoded), QString::fromUtf8(c.fullName)) << c.encoded;
        EXPECT_EQ(MyAirportLoadOperation::shortNameFromEncodedName(encoded), QString::fromUtf8(c.shortName))
            << c.encoded;
        // The capture spans both calls, so a count of 1 also shows that decoding the full name
        // does not log the same message again.
        EXPECT_EQ(capture.count(QStringLiteral("-[MyAirportLoadOperation shortNameFromEncodedName:] no ']' found in '")
                                + encoded + u'\''),
                  c.unclosed ? 1 : 0)
            << c.encoded;
    }
}

TEST(MyNavAidRow, GoodAndBadRows)
{
    {
        MyLogCapture capture;
        const MyNavAidRecordPtr record = MyNavAidLoadOperation::makeNavAidRecordFromRow(
            rowOf({"LSE", "LYON SAINT EXUPERY VOR-DME", "820", "N 45 44 43.90", "E 005 05 26.10"}));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->code(), u"LSE");
        EXPECT_EQ(record->name(), u"LYON SAINT EXUPERY VOR-DME");
        EXPECT_EQ(record->elevation(), 820);
        // Seconds are read in single precision.
        EXPECT_DOUBLE_EQ(record->latitude(), (45 + 44 / 60.0 + double(43.9f) / 3600.0) * degree);
        // The float literal matters: 43.9f is about 43.9000015, and even divided by 3600 that
        // difference is far beyond what EXPECT_DOUBLE_EQ tolerates.
        EXPECT_DOUBLE_EQ(record->longitude(), (5 + 5 / 60.0 + double(26.1f) / 3600.0) * degree);
        EXPECT_TRUE(capture.messages().isEmpty());
    }
    // As with airports, a wrong field count hides other faults, while an empty code and an empty
    // name are each reported.
    const std::vector<RejectedRowCase> cases {
        {"six fields", {"LSE", "N", "1", "N 45 10 00", "E 005 40 00", "x"}, {"found 6 fields"}},
        {"cut at an empty name", {"LSE"}, {"found 1 fields"}},
        {"empty code and name", {"", "", "1", "N 45 10 00", "E 005 40 00"},
         {"found invalid code ", "found invalid name "}},
        {"longitude unreadable", {"LSE", "N", "1", "N 45 10 00", "E 5 40"}, {"found invalid longitude E 5 40"}},
    };
    expectRejected(cases, &MyNavAidLoadOperation::makeNavAidRecordFromRow, navAidMaker);
}

TEST(MyTableField, CoordinatesReadAsTheAngleReaderReadsThem)
{
    // The tables' own form is read by a shortcut; every text must give exactly what the angle reader gives.
    const char* texts[] = {"N 45 13 05.25", "S 00 00 00.01", "E 005 50 55.00", "W 179 59 59.99", "N 45 13 05",
                           "N 45 13 5.5",   "N 90 00 60.00", "E 005 50 55.",   "E 005 50 .5",    "N 45 13 05.123456",
                           "n 45 13 05.25", "45 13 05 N",    "N 045 13 05",    "E 05 50 55",     "N 45 13",
                           "N 45 13 05.25 ", "N  45 13 05",  "NE 45 13 05",    "N 45 13 0x5",    "",
                           "N 45 13 05.2.5"};
    // The texts run from the tables' own form to near misses, such as a missing digit, a doubled
    // or trailing blank, a second letter or a second decimal point, where a shortcut could wrongly
    // accept or refuse.
    for (const char* text : texts) {
        const QString field = QString::fromLatin1(text);
        const double expected = MyRadiansFromString(field, false);
        const double actual = MyRadiansFromField(field);
        // Plain equality is deliberate, since a tolerance would hide a difference in rounding. NaN
        // never equals itself, so a text that both readers refuse needs the second condition.
        EXPECT_TRUE(actual == expected || (std::isnan(actual) && std::isnan(expected))) << text;
    }
}
