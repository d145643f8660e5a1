/*
 * Stores a navaid's values and throws from the constructor when code or name is null.
 */
#include "MyNavAidRecord.h"

#include "MyPrecondition.h"

MyNavAidRecord::MyNavAidRecord(QString code, QString name, int32_t elevation, double latitude, double longitude)
    : _code(std::move(code))
    , _name(std::move(name))
    , _elevation(elevation)
    , _latitude(latitude)
    , _longitude(longitude)
{
    // Tests the member, since the parameter was moved from; an empty, non-null string passes.
    if (_code.isNull())
        throw MyPreconditionError("code != nil");
    if (_name.isNull())
        throw MyPreconditionError("name != nil");
}
