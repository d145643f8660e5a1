#pragma once
// Row scanner of the shipped tables: comma-separated fields, no quoting, no header line.
// A field is the text up to the next comma or line feed with its leading blanks and tabs dropped (trailing ones
// stay). A row ends at any run of separators other than exactly one comma: an empty field, a comma at the end of
// a line or a blank line ends the row early and the rest starts the next row. Only a line end made of exactly one
// line feed counts a line, so line numbers in diagnostics drift after blank lines and trailing commas.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

using MyCSVRow = std::vector<QStringView>;

class MyCSVParser {
public:
    // Decodes the bytes as UTF-8 and reads the first row.
    explicit MyCSVParser(const QByteArray& data);
    MyCSVParser(const MyCSVParser&) = delete;
    MyCSVParser& operator=(const MyCSVParser&) = delete;

    // The fields of the current row, viewing the parser's text (valid until nextRow() or the parser's end);
    // null once every row was read.
    const MyCSVRow* currentRow() const { return _atEnd ? nullptr : &_currentRow; }
    // Line number of the current row, for diagnostics.
    int32_t currentRowLineNb() const { return _nextRowLineNb - 1; }
    void nextRow();

private:
    void skipBlanks();
    // Consumes the run of separators at the position; answers its length, and whether it is exactly one
    // comma or exactly one line feed.
    qsizetype scanSeparatorRun(bool& singleComma, bool& singleLineFeed);

    const QString _text;
    qsizetype _position = 0;
    MyCSVRow _currentRow;
    bool _atEnd = false;
    int32_t _nextRowLineNb = 1;
};
