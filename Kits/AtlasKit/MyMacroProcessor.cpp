/*
 * Replaces one key at a time, so a later key also matches inside values inserted before it.
 */
#include "MyMacroProcessor.h"

MyMacroProcessor::MyMacroProcessor(QString macro)
    : _macro(std::move(macro))
{
}

QString MyMacroProcessor::expand(const QMap<QString, QString>& values) const
{
    QString result = _macro;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        result.replace(it.key(), it.value(), Qt::CaseSensitive);
    return result;
}
