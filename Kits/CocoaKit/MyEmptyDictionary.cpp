/*
 * Returns a reference to a function-local static, built on the first call and shared by later
 * ones.
 */
#include "MyEmptyDictionary.h"

const QVariantMap& MyEmptyDictionary()
{
    static const QVariantMap dictionary;
    return dictionary;
}
