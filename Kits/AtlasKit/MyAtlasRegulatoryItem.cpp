/*
 * Keeps the strings given at construction and looks the displayed name up by its key at each call.
 */
#include "MyAtlasRegulatoryItem.h"

#include "MyLocalizedString.h"

MyAtlasRegulatoryItem::MyAtlasRegulatoryItem(QString code, QString nameKey, QString urlPattern)
    : _code(std::move(code))
    , _nameKey(std::move(nameKey))
    , _urlPattern(std::move(urlPattern))
{
}

QString MyAtlasRegulatoryItem::name() const
{
    return MyLocalizedString(_nameKey, QStringLiteral("AtlasKit"));
}
