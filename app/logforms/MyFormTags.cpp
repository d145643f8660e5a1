#include "MyFormTags.h"

#include "LogFormsLog.h"

#include <climits>
#include <cstdlib>

namespace {

// Position of the "[" that opens the index of an indexed tag, or -1. Position 0 is never a bracket of an index:
// a tag always has a name before it.
qsizetype openingBracket(const QString& text, const char* function)
{
    const qsizetype n = text.size();
    if (n == 0 || text[n - 1] != u']')
        return -1;
    for (qsizetype p = n - 2; p >= 1; --p) {
        if (text[p] == u'[')
            return p;
    }
    MyLog(lcLogForms, "%s ignored malformed tag %s", function, MyUtf8(text));
    return -1;
}

} // namespace

QString MyIndexedTagFromTagAndIndex(const QString& tag, int32_t index)
{
    return tag + u'[' + QString::number(index) + u']';
}

std::optional<QString> MyTagFromIndexedTag(const QString& indexedTag)
{
    const qsizetype p = openingBracket(indexedTag, "MyTagFromIndexedTag");
    if (p < 0)
        return std::nullopt;
    return indexedTag.left(p);
}

int32_t MyIndexFromIndexedTag(const QString& indexedTag)
{
    const qsizetype p = openingBracket(indexedTag, "MyIndexFromIndexedTag");
    if (p < 0)
        return -1;
    // A leading-integer reading: blanks, a sign and digits; anything else ends the number, none gives 0.
    const QByteArray digits = indexedTag.mid(p + 1, indexedTag.size() - p - 2).toUtf8();
    const long long value = std::strtoll(digits.constData(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return int32_t(value);
}
