/*
 * Reads small CSV texts through MyCSVParser and compares the rows, and the line number reported
 * with each, to what is expected. scanAll steps through a text until there is no current row and
 * copies the fields; a table of named cases feeds it. A second test changes the caller's buffer
 * under the parser and steps past the end.
 */
#include "MyCSVParser.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct ScannedRow {
    QStringList fields;
    int32_t lineNb;
    bool operator==(const ScannedRow&) const = default;
};

std::vector<ScannedRow> scanAll(const QByteArray& text)
{
    std::vector<ScannedRow> rows;
    MyCSVParser parser(text);
    while (const MyCSVRow* row = parser.currentRow()) {
        QStringList fields;
        for (QStringView field : *row)
            fields.append(field.toString());
        // The line number belongs to the current row, so it is read before nextRow().
        rows.push_back({fields, parser.currentRowLineNb()});
        parser.nextRow();
    }
    return rows;
}

// GoogleTest finds this by argument-dependent lookup and prints a readable row when a comparison
// fails, so it stays in the namespace of ScannedRow.
void PrintTo(const ScannedRow& row, std::ostream* os)
{
    *os << "line " << row.lineNb << ": [" << row.fields.join(QStringLiteral("|")).toStdString() << "]";
}

struct ScannerCase {
    const char* name;
    QByteArray text;
    std::vector<ScannedRow> rows;
};

} // namespace

TEST(MyCSVParser, ScansRowsAsTheTablesAreWritten)
{
    const QStringList airport {"LFXX", "ALPHA [BRAVO] FIELD", "P", "1234", "N 45 10 00", "E 005 40 00"};
    // Line numbers are not plain positions in the text: in "a\n\nb\n" the field b is on the third
    // line but reports 1, as the run of two line feeds ends the first row uncounted.
    const std::vector<ScannerCase> cases {
        {"empty text", "", {}},
        {"blanks only", "  \t ", {}},
        {"one row with a line feed", "LFXX,ALPHA [BRAVO] FIELD,P,1234,N 45 10 00,E 005 40 00\n", {{airport, 1}}},
        // Without a final line feed no line is counted: the row reports the line before it.
        {"last line without line feed", "a,b\nc,d", {{{"a", "b"}, 1}, {{"c", "d"}, 1}}},
        {"leading blanks dropped, trailing kept", "  a ,\tb\t\n", {{{"a ", "b\t"}, 1}}},
        {"no-break space is a blank", "\xc2\xa0" "a,b\n", {{{"a", "b"}, 1}}},
        // An empty field ends the row at once; the rest of the line is the next row.
        {"two commas", "N1,,100,x,y\nN2,B\n", {{{"N1"}, 0}, {{"100", "x", "y"}, 1}, {{"N2", "B"}, 2}}},
        {"blank line first", "\na,b\n", {{{""}, 1}, {{"a", "b"}, 2}}},
        {"comma first", ",a,b\n", {{{""}, 0}, {{"a", "b"}, 1}}},
        // A trailing comma and the line feed make one run: the row ends and no line is counted.
        {"trailing comma", "a,b,\nc\n", {{{"a", "b"}, 0}, {{"c"}, 1}}},
        {"blank line between rows", "a\n\nb\n", {{{"a"}, 0}, {{"b"}, 1}}},
        {"blank trailing field", "a,   \nb\n", {{{"a", ""}, 1}, {{"b"}, 2}}},
        {"blank field at the end of the text", "a,  ", {{{"a", ""}, 0}}},
        {"carriage return stays in the field", "a,b\r\n", {{{"a", "b\r"}, 1}}},
        {"non-ASCII text", "LFLG,Grenoble [Le Versoud] Aérodrome,P\n",
         {{{"LFLG", "Grenoble [Le Versoud] Aérodrome", "P"}, 1}}},
    };
    for (const ScannerCase& c : cases)
        EXPECT_EQ(scanAll(c.text), c.rows) << c.name;
}

TEST(MyCSVParser, RowsViewTheParsersOwnText)
{
    QByteArray text("abc,def\n");
    MyCSVParser parser(text);
    // Overwrites the caller's bytes once the parser is made: a parser still reading them would
    // yield x's instead of def.
    text.fill('x');
    ASSERT_NE(parser.currentRow(), nullptr);
    EXPECT_EQ(parser.currentRow()->at(1), u"def");
    parser.nextRow();
    EXPECT_EQ(parser.currentRow(), nullptr);
    // Stepping on past the end is allowed and still leaves no row.
    parser.nextRow();
    EXPECT_EQ(parser.currentRow(), nullptr);
}
