#include "MyFormTags.h"

#include "LogFormsLog.h"

#include <algorithm>
#include <climits>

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
    const QStringView digits = QStringView(indexedTag).sliced(p + 1, indexedTag.size() - p - 2);
    qsizetype i = 0;
    while (i < digits.size() && (digits[i] == u' ' || digits[i] == u'\t' || digits[i] == u'\n' || digits[i] == u'\r'
                                 || digits[i] == u'\f' || digits[i] == u'\v'))
        ++i;
    bool negative = false;
    if (i < digits.size() && (digits[i] == u'+' || digits[i] == u'-'))
        negative = digits[i++] == u'-';
    int64_t value = 0;
    for (; i < digits.size() && digits[i] >= u'0' && digits[i] <= u'9'; ++i) {
        value = value * 10 + (digits[i].unicode() - u'0');
        if (value > int64_t(INT32_MAX) + 1)
            break; // clamped below
    }
    if (negative)
        value = -value;
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
