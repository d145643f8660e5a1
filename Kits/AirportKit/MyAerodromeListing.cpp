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
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    return folded.toCaseFolded();
}
