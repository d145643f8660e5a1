#pragma once
// One shared empty dictionary, for user information that has nothing to say.
#include <QVariantMap>

const QVariantMap& MyEmptyDictionary();
