#include "MyCoordinateFormatter.h"

#include "MyAngleText.h"

#include <cmath>

MyLatitudeFormatter::MyLatitudeFormatter(QObject* parent)
    : QValidator(parent)
{
}

QString MyLatitudeFormatter::stringForObjectValue(const QVariant& object) const
{
    switch (object.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return MyLocalizedStringFromRadians(isLongitude(), object.toDouble());
    default:
        return {};
    }
}

namespace {

QString trimmedOfBlanksAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

bool MyLatitudeFormatter::getObjectValue(QVariant& object, const QString& text, QString* errorDescription) const
{
    if (errorDescription)
        *errorDescription = QString();
    const QString trimmed = trimmedOfBlanksAndTabs(text);
    if (trimmed.isEmpty()) {
        object = QVariant();
        return true;
    }
    const double radians = MyRadiansFromLocalizedString(trimmed);
    if (std::isinf(radians) && radians > 0) {
        object = QVariant();
        return false;
    }
    object = radians;
    return true;
}

QValidator::State MyLatitudeFormatter::validate(QString& input, int&) const
{
    QVariant value;
    return getObjectValue(value, input) ? Acceptable : Intermediate;
}
