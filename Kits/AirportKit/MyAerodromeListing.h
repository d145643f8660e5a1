#pragma once
// Lists of aerodromes as a French pilot reads them and types in them. Names come in the French order, whatever the
// user's language: accents and case are second to the letters ("Mâcon" before "Muret", "Épinal" among the E's).
// Typed text finds a code first, then a name, case, accents, ligatures and the apostrophe's shape aside ("peron"
// finds "Péronne", "oe" "Œuilly", "l'alpe" or "l‘alpe" "L’Alpe d’Huez"): so that the letters of a code never stop
// on a name along the way ("L" of "LFHU" on "L'Aigle"), and a name is looked for once no code begins with the
// text. Any thread.
#include <QString>

#include <algorithm>
#include <iterator>

// Negative, zero or positive as the first name comes before, with or after the second.
int MyCompareAerodromeNames(const QString& a, const QString& b);

// A text as typing compares it: without case or accents, the ligatures spelt out ("Œ" as "oe", "æ" as "ae") and
// the typographic apostrophes ("’", "‘", "ʼ") as the typewriter's.
QString MyTypeSelectFolded(const QString& text);

// The first row of the list, from `fromRow` on and round to the rows above it, whose item's code() begins with the
// typed text; failing that, the first whose name() does. -1 when nothing is typed or nothing is found. The list
// holds pointers to items (a vector of airport records, a list of atlas items).
template <typename List>
int MyAerodromeRowForTypedText(const List& list, int fromRow, const QString& typed)
{
    const QString wanted = MyTypeSelectFolded(typed);
    const int count = int(std::size(list));
    if (wanted.isEmpty() || count == 0)
        return -1;
    const int first = std::clamp(fromRow, 0, count - 1);
    const auto find = [&](const auto& textOf) {
        for (int offset = 0; offset < count; ++offset) {
            const int row = (first + offset) % count;
            if (MyTypeSelectFolded(textOf(**std::next(std::begin(list), row))).startsWith(wanted))
                return row;
        }
        return -1;
    };
    const int byCode = find([](const auto& item) { return item.code(); });
    return byCode >= 0 ? byCode : find([](const auto& item) { return item.name(); });
}
