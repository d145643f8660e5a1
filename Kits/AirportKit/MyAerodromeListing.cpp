#include "MyAerodromeListing.h"

#include <QCollator>
#include <QLocale>

int MyCompareAerodromeNames(const QString& a, const QString& b)
{
    // A collator computes its rules on first use: one for each thread that sorts.
    static thread_local const QCollator collator = [] {
        QCollator french(QLocale(QLocale::French, QLocale::France));
        french.setCaseSensitivity(Qt::CaseInsensitive);
        return french;
    }();
    return collator.compare(a, b);
}

QString MyTypeSelectFolded(const QString& text)
{
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // What a keyboard hardly types is compared as it is typed: a ligature as its two letters, the typographic
        // apostrophes (the one that names are printed with, and those that word processors and phones put in
        // its place) as the plain one.
        switch (c.unicode()) {
        case 0x0152: // Œ
        case 0x0153: // œ
            folded.append(QLatin1String("oe"));
            break;
        case 0x00C6: // Æ
        case 0x00E6: // æ
            folded.append(QLatin1String("ae"));
            break;
        case 0x2018: // ‘
        case 0x2019: // ’, the typographic apostrophe
        case 0x02BC: // ʼ, the modifier letter apostrophe
            folded.append(u'\'');
            break;
        default:
            folded.append(c);
        }
    }
    return folded.toCaseFolded();
}
