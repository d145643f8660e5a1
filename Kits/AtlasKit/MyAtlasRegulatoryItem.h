#pragma once
// One of the four regulatory documents of the atlas; its name comes from the "AtlasKit" string table.
#include "MyAtlasStructureItem.h"

class MyAtlasRegulatoryItem : public MyAtlasStructureItem {
public:
    MyAtlasRegulatoryItem(QString code, QString nameKey, QString urlPattern);

    QString code() const override { return _code; }
    QString name() const override;
    QString urlPattern() const override { return _urlPattern; }
    bool ignoreFirstPage() const override { return true; }
    const QString& nameKey() const { return _nameKey; }

private:
    const QString _code;
    const QString _nameKey;
    const QString _urlPattern;
};
