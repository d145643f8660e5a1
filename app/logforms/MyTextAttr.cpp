/*
 * Starts from the system's general font and overrides size and weight; colour is applied
 * separately.
 */
#include "MyTextAttr.h"

#include <QFontDatabase>

QFont MyTextAttr::font() const
{
    QFont result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    result.setPointSize(pointSize);
    result.setBold(isBold);
    return result;
}
