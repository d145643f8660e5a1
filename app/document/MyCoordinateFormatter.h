#pragma once
// The text formatters of the latitude and longitude fields: a number of radians shows as localized angle text
// ("N 45 13 05,00" in French), and a field's text reads back as radians. As the fields' validators they keep
// Return from ending an edit whose text is no angle, as the original formatter refused it.
#include <QValidator>
#include <QVariant>

class MyLatitudeFormatter : public QValidator {
    Q_OBJECT
public:
    explicit MyLatitudeFormatter(QObject* parent = nullptr);

    virtual bool isLongitude() const { return false; }

    // The angle text of a number of radians; a null text for anything that is not a number.
    QString stringForObjectValue(const QVariant& object) const;
    // The text trimmed of blanks and tabs: empty gives no value (success), an angle gives its radians (a double),
    // with its seconds' decimals after "." or "," in any language (or after the user's own separator); anything
    // else fails with no value, as does an angle beyond 90° (latitude) or 180° (longitude), negative degrees, or
    // minutes or seconds outside 0 to 60. The error text, when asked for, is always empty.
    bool getObjectValue(QVariant& object, const QString& text, QString* errorDescription = nullptr) const;

    State validate(QString& input, int& position) const override;
};

class MyLongitudeFormatter : public MyLatitudeFormatter {
    Q_OBJECT
public:
    using MyLatitudeFormatter::MyLatitudeFormatter;
    bool isLongitude() const override { return true; }
};
