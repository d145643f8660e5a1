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

// The angle text takes any numbers. A coordinate has unsigned degrees (its letters give the sign), minutes and
// seconds below 60, and goes no further than the pole or the antimeridian: anything else is a typing error.
bool isCoordinateInRange(const MyDMS& dms, double maximumDegrees)
{
    if (dms.degrees < 0 || dms.minutes < 0 || dms.minutes >= 60 || !(dms.seconds >= 0 && dms.seconds < 60))
        return false;
    return dms.degrees + dms.minutes / 60.0 + dms.seconds / 3600.0 <= maximumDegrees;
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
    // A coordinate has no digit grouping, so "." and "," can both mark its decimals whatever the language: the
    // numeric keypad types "." in French. The user's own separator is read too, in a language with another one.
    QString decimals = trimmed;
    decimals.replace(u',', u'.');
    MyDMS dms = MyDMSFromString(decimals, false);
    if (!std::isfinite(dms.seconds))
        dms = MyDMSFromString(trimmed, true);
    if (!isCoordinateInRange(dms, isLongitude() ? 180.0 : 90.0)) {
        object = QVariant();
        return false;
    }
    object = MyRadiansFromDMS(dms);
    return true;
}

QValidator::State MyLatitudeFormatter::validate(QString& input, int&) const
{
    QVariant value;
    return getObjectValue(value, input) ? Acceptable : Intermediate;
}
