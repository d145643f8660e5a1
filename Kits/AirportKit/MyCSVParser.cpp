/*
 * Cuts decoded text into rows of views, moving a single position forward. The constructor reads
 * the first row; nextRow() then repeats three steps, skipping blanks, scanning a field and
 * consuming the separator run, whose kind decides whether the row goes on. Fields point into the
 * parser's own text and are not copied.
 */
#include "MyCSVParser.h"

namespace {

bool isSeparator(char16_t c)
{
    return c == u',' || c == u'\n';
}

// Blanks and tabs, the set skipped before each scan; it holds no line end.
bool isBlank(char16_t c)
{
    if (c == u' ' || c == u'\t')
        return true;
    // Beyond ASCII, Unicode space separators such as U+00A0 count as blanks too; the range test
    // spares ASCII text the category lookup.
    return c >= 0x80 && QChar::category(c) == QChar::Separator_Space;
}

} // namespace

MyCSVParser::MyCSVParser(const QByteArray& data)
    : _text(QString::fromUtf8(data))
{
    nextRow();
}

void MyCSVParser::skipBlanks()
{
    const qsizetype length = _text.size();
    while (_position < length && isBlank(_text.at(_position).unicode()))
        ++_position;
}

qsizetype MyCSVParser::scanSeparatorRun(bool& singleComma, bool& singleLineFeed)
{
    const qsizetype start = _position;
    const qsizetype length = _text.size();
    while (_position < length && isSeparator(_text.at(_position).unicode()))
        ++_position;
    const qsizetype runLength = _position - start;
    // A longer run, such as a comma followed by a line feed, sets neither flag.
    singleComma = runLength == 1 && _text.at(start) == u',';
    singleLineFeed = runLength == 1 && _text.at(start) == u'\n';
    return runLength;
}

void MyCSVParser::nextRow()
{
    // Trailing blanks alone do not make another row.
    skipBlanks();
    if (_position >= _text.size()) {
        _atEnd = true;
        _currentRow.clear();
        return;
    }
    _currentRow.clear();
    const char16_t* characters = reinterpret_cast<const char16_t*>(_text.constData());
    const qsizetype length = _text.size();
    for (;;) {
        skipBlanks();
        const qsizetype start = _position;
        while (_position < length && !isSeparator(characters[_position]))
            ++_position;
        bool singleComma = false;
        bool singleLineFeed = false;
        // "A, ,B" comes here after the blank: the row ends as "A" and an empty field, and "B"
        // starts the next row.
        if (_position == start) {
            // At a separator, or only blanks were left: an empty field ends the row.
            _currentRow.emplace_back();
            scanSeparatorRun(singleComma, singleLineFeed);
            if (singleLineFeed)
                ++_nextRowLineNb;
            return;
        }
        _currentRow.emplace_back(characters + start, _position - start);
        if (scanSeparatorRun(singleComma, singleLineFeed) == 0)
            return;
        if (singleLineFeed)
            ++_nextRowLineNb;
        // A lone comma continues the row. "A,,B" has a run of two, so "A" is a row by itself.
        if (!singleComma)
            return;
    }
}
