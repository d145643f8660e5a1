/*
 * Translates between value classes and archive class names: writing takes the mutable name with
 * its chain from a fixed table, while reading maps either name back to the same value class.
 */
#include "MyKeyedArchiveValueClasses.h"

const MyKeyedArchiveClassName& MyWrittenValueClass(MyKeyedArchiveValueClass valueClass)
{
    // Indexed by the enum's value, so the rows must keep the enum's order: Array is 2 and gets the
    // third row. Being static, the table outlives every reference returned.
    static const MyKeyedArchiveClassName names[] = {
        {QStringLiteral("NSMutableString"),
         {QStringLiteral("NSMutableString"), QStringLiteral("NSString"), QStringLiteral("NSObject")}},
        {QStringLiteral("NSMutableData"),
         {QStringLiteral("NSMutableData"), QStringLiteral("NSData"), QStringLiteral("NSObject")}},
        {QStringLiteral("NSMutableArray"),
         {QStringLiteral("NSMutableArray"), QStringLiteral("NSArray"), QStringLiteral("NSObject")}},
        {QStringLiteral("NSMutableDictionary"),
         {QStringLiteral("NSMutableDictionary"), QStringLiteral("NSDictionary"), QStringLiteral("NSObject")}},
    };
    return names[int(valueClass)];
}

std::optional<MyKeyedArchiveValueClass> MyValueClassNamed(const QString& name)
{
    if (name == u"NSString" || name == u"NSMutableString")
        return MyKeyedArchiveValueClass::String;
    if (name == u"NSData" || name == u"NSMutableData")
        return MyKeyedArchiveValueClass::Data;
    if (name == u"NSArray" || name == u"NSMutableArray")
        return MyKeyedArchiveValueClass::Array;
    if (name == u"NSDictionary" || name == u"NSMutableDictionary")
        return MyKeyedArchiveValueClass::Dictionary;
    // Other names, including the empty one, are no value class; matching is exact and
    // case-sensitive.
    return std::nullopt;
}
