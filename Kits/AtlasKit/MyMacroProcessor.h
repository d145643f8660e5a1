#pragma once
// Turns a publication pattern into a URL text: every occurrence of each macro key is replaced by its value.
#include <QMap>
#include <QString>

class MyMacroProcessor {
public:
    explicit MyMacroProcessor(QString macro);

    // The pattern with, for each key in the map's order, every occurrence of the key replaced by its value
    // (plain, case-sensitive replacement).
    QString expand(const QMap<QString, QString>& values) const;

private:
    const QString _macro;
};
