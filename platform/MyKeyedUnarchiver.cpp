/*
 * Rebuilds an object graph from a keyed archive, starting at the root and following references by
 * number into the object table. unarchiveRoot checks the container, then objectForUid creates each
 * object and runs its class's decode function, which calls back into the decode methods for its
 * fields and so recurses into further objects. _current and _position say whose fields are being
 * read and are saved and restored around each nested object. Tables keyed by number keep objects,
 * classes, strings and data already read. Bad input throws, and unarchiveRoot turns the exception
 * into a failure after emptying what was decoded.
 */
#include "MyKeyedUnarchiver.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using Ref = MyBinaryPlist::Ref;
using Kind = MyBinaryPlist::Kind;

namespace {

// Not derived from std::exception, so unarchiveRoot catches it separately and keeps its failure
// kind, and a decode function that handles std::exception does not swallow it.
struct UnarchiveError {
    MyKeyedArchiveFailure failure;
};

[[noreturn]] void raise(MyKeyedArchiveFailure::Kind kind, const QString& reason)
{
    throw UnarchiveError {{kind, reason}};
}

[[noreturn]] void corrupted(const QString& reason)
{
    raise(MyKeyedArchiveFailure::Kind::Corrupted, reason);
}

// Passes the length along because a string_view need not end in a zero byte.
QString keyText(std::string_view key)
{
    return QString::fromLatin1(key.data(), qsizetype(key.size()));
}

} // namespace

MyKeyedUnarchiver::MyKeyedUnarchiver(MyBinaryPlist plist, const MyKeyedArchiveRegistry& registry)
    : _plist(std::move(plist))
    , _registry(registry)
{
}

// failure is written only when the reading fails. After a success, or for a nil root, it keeps
// whatever the caller had in it.
std::shared_ptr<void> MyKeyedUnarchiver::unarchiveRoot(const QByteArray& data, const MyKeyedArchiveRegistry& registry,
                                                       std::type_index type, MyKeyedArchiveFailure* failure)
{
    auto report = [&](MyKeyedArchiveFailure::Kind kind, const QString& reason) {
        if (failure)
            *failure = {kind, reason};
        return nullptr;
    };
    if (!MyBinaryPlist::hasHeader(data))
        return report(MyKeyedArchiveFailure::Kind::Unrecognized, QStringLiteral("not a binary property list"));
    QString reason;
    std::optional<MyBinaryPlist> plist = MyBinaryPlist::open(data, &reason);
    if (!plist)
        return report(MyKeyedArchiveFailure::Kind::Corrupted, reason);
    // Declared outside the try block so that the handlers can still reach the objects decoded
    // before the throw.
    MyKeyedUnarchiver unarchiver(std::move(*plist), registry);
    try {
        // Each element of an array or dictionary costs one unit: an archive whose objects refer to the same big
        // container from many places cannot make the reading outgrow the file.
        unarchiver._budget = 2 * uint64_t(data.size()) + 1024;
        // Must follow the setting of the budget, which starts at 0, and precede the next line,
        // which reads the root reference it leaves in _current.
        unarchiver.readContainer();
        return unarchiver.objectForUid(unarchiver._plist.uid(unarchiver._current), type);
    } catch (const UnarchiveError& error) {
        unarchiver.releaseDecoded();
        return report(error.failure.kind, error.failure.reason);
    } catch (const std::exception& error) {
        // A class's own decode function refused what it read (a precondition of the model, for instance).
        unarchiver.releaseDecoded();
        return report(MyKeyedArchiveFailure::Kind::Corrupted, QString::fromUtf8(error.what()));
    }
}

void MyKeyedUnarchiver::releaseDecoded()
{
    // The objects are held here while they are emptied, so that none is freed under the hands of another's reset.
    for (auto& [uid, decoded] : _decoded) {
        // Half-read objects may own each other in a cycle, which reference counts alone would
        // never free. The clear function breaks such links; a class that has none is skipped.
        if (decoded.objectClass->clear)
            decoded.objectClass->clear(decoded.object.get());
    }
    _decoded.clear();
}

// Checks the archive's container and leaves `_current` on the root reference.
void MyKeyedUnarchiver::readContainer()
{
    // Up to the version check a mismatch means the data is something else, hence Unrecognized.
    // After it the data has declared itself a keyed archive, and faults count as Corrupted.
    const auto notKeyed = [] { raise(MyKeyedArchiveFailure::Kind::Unrecognized, QStringLiteral("not a keyed archive")); };
    const Ref top = _plist.topObject();
    if (_plist.kind(top) != Kind::Dictionary)
        notKeyed();
    const std::optional<Ref> archiver = _plist.value(top, "$archiver");
    if (!archiver || _plist.kind(*archiver) != Kind::String || !_plist.stringEquals(*archiver, "NSKeyedArchiver"))
        notKeyed();
    const std::optional<Ref> version = _plist.value(top, "$version");
    if (!version || _plist.kind(*version) != Kind::Integer || _plist.integer(*version) != 100000)
        notKeyed();
    const std::optional<Ref> objects = _plist.value(top, "$objects");
    // An empty table is refused here because element 0 is read below.
    if (!objects || _plist.kind(*objects) != Kind::Array || _plist.count(*objects) == 0)
        corrupted(QStringLiteral("no object table"));
    // A table of 4000 entries reserves room for 1000, while one claiming a million reserves 65536
    // instead of 250000.
    _objects = _plist.elements(*objects);
    // Room for a usual share of the table's objects being decoded, without trusting the count too far.
    _decoded.reserve(size_t(std::min<uint64_t>(_objects.count / 4, 1u << 16)));
    _strings.reserve(size_t(std::min<uint64_t>(_objects.count / 4, 1u << 16)));
    const Ref null = _plist.element(_objects, 0);
    // References to number 0 are read as nil without looking at the table, so slot 0 has to hold
    // the marker and not a real object.
    if (_plist.kind(null) != Kind::String || !_plist.stringEquals(null, "$null"))
        corrupted(QStringLiteral("object table does not begin with $null"));
    const std::optional<Ref> topObjects = _plist.value(top, "$top");
    if (!topObjects || _plist.kind(*topObjects) != Kind::Dictionary)
        corrupted(QStringLiteral("no $top dictionary"));
    const std::optional<Ref> root = _plist.value(*topObjects, "root");
    if (!root || _plist.kind(*root) != Kind::Uid)
        corrupted(QStringLiteral("no root object"));
    _current = *root;
}

// Gives decode functions of registered classes the same way out that this file uses internally.
void MyKeyedUnarchiver::failCorrupted(const QString& reason) const
{
    corrupted(reason);
}

void MyKeyedUnarchiver::spend(uint64_t elements)
{
    // Compared before subtracting, as the unsigned budget would otherwise wrap round to a huge
    // number. A file of 1000 bytes starts with 2 * 1000 + 1024 = 3024 units: an array of 300
    // elements can be read ten times, leaving at most 24, and the eleventh reading fails.
    if (elements > _budget)
        corrupted(QStringLiteral("archive expands beyond its size"));
    _budget -= elements;
}

Ref MyKeyedUnarchiver::entryAt(uint32_t uid) const
{
    // The number comes from the file. With 5 entries in the table, 4 is the last one accepted.
    if (uid >= _objects.count)
        corrupted(QStringLiteral("reference to missing object %1").arg(uid));
    return _plist.element(_objects, uid);
}

// Resolves a class entry once per class number. The returned reference stays valid while nested
// decoding adds more classes, because unordered_map does not move its elements when it grows.
const MyKeyedUnarchiver::ObjectClass& MyKeyedUnarchiver::classOf(Ref entry)
{
    if (_plist.kind(entry) != Kind::Dictionary)
        corrupted(QStringLiteral("reference to a value where an object was expected"));
    const std::optional<Ref> classRef = _plist.value(entry, "$class");
    if (!classRef || _plist.kind(*classRef) != Kind::Uid)
        corrupted(QStringLiteral("object without class"));
    const uint32_t classUid = _plist.uid(*classRef);
    if (const auto found = _classes.find(classUid); found != _classes.end())
        return found->second;

    const Ref classEntry = entryAt(classUid);
    const std::optional<Ref> className =
        _plist.kind(classEntry) == Kind::Dictionary ? _plist.value(classEntry, "$classname") : std::nullopt;
    if (!className || _plist.kind(*className) != Kind::String)
        corrupted(QStringLiteral("invalid class entry %1").arg(classUid));
    ObjectClass result;
    result.name = _plist.string(*className);
    // The class name first, then its superclasses: a subclass unknown here reads as the nearest known one.
    QStringList names {result.name};
    if (const std::optional<Ref> chain = _plist.value(classEntry, "$classes")) {
        if (_plist.kind(*chain) != Kind::Array)
            corrupted(QStringLiteral("invalid class entry %1").arg(classUid));
        // Charged before the loop, so that an overlong chain is refused before its names are read.
        spend(_plist.count(*chain));
        for (uint64_t i = 0; i < _plist.count(*chain); ++i) {
            const Ref name = _plist.element(*chain, i);
            if (_plist.kind(name) != Kind::String)
                corrupted(QStringLiteral("invalid class entry %1").arg(classUid));
            names.append(_plist.string(name));
        }
    }
    for (const QString& name : names) {
        // The registry is asked first and the first match ends the search, so at most one of the
        // two results is set. If the names are A, B and only B is registered, the object is read
        // as a B, while result.name stays A for messages.
        if ((result.registered = _registry.find(name)) || (result.valueClass = MyValueClassNamed(name)))
            break;
    }
    if (!result.registered && !result.valueClass)
        corrupted(QStringLiteral("unknown class %1").arg(result.name));
    return _classes.emplace(classUid, std::move(result)).first->second;
}

std::optional<Ref> MyKeyedUnarchiver::field(std::string_view key)
{
    return _plist.value(_current, key, _position);
}

// Answers nullopt for a missing key and 0 for a stored nil. Callers treat both as nothing, but a
// field holding anything other than a reference is a failure.
std::optional<uint32_t> MyKeyedUnarchiver::uidForKey(std::string_view key)
{
    const std::optional<Ref> value = field(key);
    if (!value)
        return std::nullopt;
    if (_plist.kind(*value) != Kind::Uid)
        corrupted(QStringLiteral("%1 is not an object reference").arg(keyText(key)));
    return _plist.uid(*value);
}

bool MyKeyedUnarchiver::containsValue(std::string_view key) const
{
    // Leaves _position alone, so asking whether a key exists does not disturb the reading of the
    // fields in order.
    return _plist.value(_current, key).has_value();
}

std::shared_ptr<void> MyKeyedUnarchiver::objectForKey(std::string_view key, std::type_index type)
{
    const std::optional<uint32_t> uid = uidForKey(key);
    return uid ? objectForUid(*uid, type) : nullptr;
}

std::shared_ptr<void> MyKeyedUnarchiver::objectForUid(uint32_t uid, std::type_index type)
{
    if (uid == 0)
        return nullptr;
    if (const auto found = _decoded.find(uid); found != _decoded.end()) {
        // The same object may be asked for under different base types, so the type is checked
        // again on each reference.
        const MyArchivableClass::View view = found->second.objectClass->viewAs(type);
        if (!view)
            corrupted(QStringLiteral("unexpected class %1").arg(found->second.objectClass->name));
        // The view makes the pointer fit the asked type, which matters because the templates in
        // the header cast it straight from void to T.
        return view(found->second.object);
    }
    const Ref entry = entryAt(uid);
    const ObjectClass& objectClass = classOf(entry);
    // A string, data, array or dictionary class has no registered class, so it gets no view and is
    // refused here, before any object is created.
    const MyArchivableClass::View view = objectClass.registered ? objectClass.registered->viewAs(type) : nullptr;
    if (!view)
        corrupted(QStringLiteral("unexpected class %1").arg(objectClass.name));
    // Limits the recursion and with it the use of the call stack. The root is decoded at depth 0,
    // so 64 objects can be open one inside the other and the 65th is refused. References to
    // objects already recorded returned above and do not count.
    if (_depth >= maximumDepth)
        corrupted(QStringLiteral("objects nest too deep"));
    spend(1);

    // Recorded before its fields are read, so that a reference back to it (a back-pointer, a cycle) resolves
    // to this same object instead of decoding it again.
    const MyArchivableClass* registered = objectClass.registered;
    std::shared_ptr<void> object = registered->create();
    _decoded.emplace(uid, Decoded {object, registered});
    // Decoding this object moves the cursor to its own entry. The outer object's decode function
    // carries on afterwards and must find its entry and position as it left them.
    const Ref outer = _current;
    const uint64_t outerPosition = _position;
    _current = entry;
    _position = 0;
    ++_depth;
    // Through a cycle, a decode function can be handed an object whose own fields are still being
    // read. It may keep the pointer but cannot count on the contents yet.
    registered->decode(object.get(), *this);
    --_depth;
    _current = outer;
    _position = outerPosition;
    return view(object);
}

// The entry of a value object (string, data, array or dictionary) of the expected class.
Ref MyKeyedUnarchiver::valueEntry(uint32_t uid, MyKeyedArchiveValueClass valueClass)
{
    const Ref entry = entryAt(uid);
    const ObjectClass& objectClass = classOf(entry);
    // For a registered class valueClass is empty, and an empty optional differs from every value,
    // so such an object is refused too.
    if (objectClass.valueClass != valueClass)
        corrupted(QStringLiteral("unexpected class %1").arg(objectClass.name));
    return entry;
}

Ref MyKeyedUnarchiver::valueField(Ref entry, std::string_view field, Kind kind)
{
    const std::optional<Ref> value = _plist.value(entry, field);
    if (!value || _plist.kind(*value) != kind)
        corrupted(QStringLiteral("value object without %1").arg(keyText(field)));
    return *value;
}

QString MyKeyedUnarchiver::stringForUid(uint32_t uid)
{
    if (const auto found = _strings.find(uid); found != _strings.end())
        return found->second;
    const Ref entry = entryAt(uid);
    // The table entry is either the string itself or an object of the string class that holds it
    // in a field. MyKeyedArchiver writes the first for Form::Immutable and the second for
    // Form::Mutable.
    const Ref text = _plist.kind(entry) == Kind::String
        ? entry
        : valueField(valueEntry(uid, MyKeyedArchiveValueClass::String), "NS.string", Kind::String);
    // Remembered, so that a long string referenced from many places is held once.
    return _strings.emplace(uid, _plist.string(text)).first->second;
}

QString MyKeyedUnarchiver::decodeString(std::string_view key)
{
    const std::optional<uint32_t> uid = uidForKey(key);
    return uid && *uid != 0 ? stringForUid(*uid) : QString();
}

QByteArray MyKeyedUnarchiver::decodeData(std::string_view key)
{
    const std::optional<uint32_t> uid = uidForKey(key);
    if (!uid || *uid == 0)
        return QByteArray();
    // Kept by number as in stringForUid. QByteArray shares its bytes between copies, so many
    // references to one entry cost one buffer.
    if (const auto found = _data.find(*uid); found != _data.end())
        return found->second;
    const Ref entry = entryAt(*uid);
    const Ref bytes = _plist.kind(entry) == Kind::Data
        ? entry
        : valueField(valueEntry(*uid, MyKeyedArchiveValueClass::Data), "NS.data", Kind::Data);
    return _data.emplace(*uid, _plist.data(bytes)).first->second;
}

void MyKeyedUnarchiver::forEachArrayElement(std::string_view key, std::type_index type,
                                            const std::function<void(const std::shared_ptr<void>&)>& body)
{
    const std::optional<uint32_t> uid = uidForKey(key);
    if (!uid || *uid == 0)
        return;
    const Ref elements = valueField(valueEntry(*uid, MyKeyedArchiveValueClass::Array), "NS.objects", Kind::Array);
    const uint64_t count = _plist.count(elements);
    // Charged on each reading of the array, even if its elements are already decoded. An element
    // decoded for the first time costs one more unit in objectForUid.
    spend(count);
    for (uint64_t i = 0; i < count; ++i) {
        const Ref element = _plist.element(elements, i);
        // A nil element is refused, so body is not called with null for one; encodeArray requires
        // the same when writing.
        if (_plist.kind(element) != Kind::Uid || _plist.uid(element) == 0)
            corrupted(QStringLiteral("invalid element in %1").arg(keyText(key)));
        body(objectForUid(_plist.uid(element), type));
    }
}

void MyKeyedUnarchiver::forEachStringPair(std::string_view key,
                                          const std::function<void(const QString&, const QString&)>& body)
{
    const std::optional<uint32_t> uid = uidForKey(key);
    if (!uid || *uid == 0)
        return;
    const Ref entry = valueEntry(*uid, MyKeyedArchiveValueClass::Dictionary);
    const Ref keys = valueField(entry, "NS.keys", Kind::Array);
    const Ref values = valueField(entry, "NS.objects", Kind::Array);
    const uint64_t count = _plist.count(keys);
    // Keys and values are matched by index alone, so both arrays must have the same length.
    if (_plist.count(values) != count)
        corrupted(QStringLiteral("%1 has more keys than values or fewer").arg(keyText(key)));
    spend(count);
    auto stringAt = [&](Ref array, uint64_t i) {
        const Ref element = _plist.element(array, i);
        if (_plist.kind(element) != Kind::Uid || _plist.uid(element) == 0)
            corrupted(QStringLiteral("invalid entry in %1").arg(keyText(key)));
        return stringForUid(_plist.uid(element));
    };
    // Pairs are handed over in stored order. When a key occurs twice, decodeStringDictionary
    // assigns it twice and the later value stays.
    for (uint64_t i = 0; i < count; ++i)
        body(stringAt(keys, i), stringAt(values, i));
}

int64_t MyKeyedUnarchiver::decodeInt64(std::string_view key)
{
    const std::optional<Ref> value = field(key);
    if (!value)
        return 0;
    switch (_plist.kind(*value)) {
    case Kind::Integer:
        return _plist.integer(*value);
    case Kind::Boolean:
        return _plist.boolean(*value) ? 1 : 0;
    case Kind::Real: {
        const double real = _plist.real(*value);
        // -2^63 <= real < 2^63, NaN excluded.
        if (!(real >= -9223372036854775808.0 && real < 9223372036854775808.0))
            corrupted(QStringLiteral("%1 does not fit 64 bits").arg(keyText(key)));
        // Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
        return int64_t(real);
    }
    default:
        corrupted(QStringLiteral("%1 is not a number").arg(keyText(key)));
    }
}

int32_t MyKeyedUnarchiver::decodeInt32(std::string_view key)
{
    const int64_t value = decodeInt64(key);
    // Tested after any fraction is dropped: a stored 2147483647.5 reads as 2147483647 and passes,
    // while 2147483648 is refused.
    if (value < INT32_MIN || value > INT32_MAX)
        corrupted(QStringLiteral("%1 does not fit 32 bits").arg(keyText(key)));
    return int32_t(value);
}

double MyKeyedUnarchiver::decodeDouble(std::string_view key)
{
    const std::optional<Ref> value = field(key);
    if (!value)
        return 0;
    switch (_plist.kind(*value)) {
    case Kind::Integer:
        // Integers beyond 2^53 may be rounded to the nearest double: 9007199254740993 reads as
        // 9007199254740992.
        return double(_plist.integer(*value));
    case Kind::Boolean:
        return _plist.boolean(*value) ? 1 : 0;
    case Kind::Real:
        return _plist.real(*value);
    default:
        corrupted(QStringLiteral("%1 is not a number").arg(keyText(key)));
    }
}

float MyKeyedUnarchiver::decodeFloat(std::string_view key)
{
    const double value = decodeDouble(key);
    // Only finite values can be too large: 1e39 is refused, while infinities and NaN pass through
    // as they are. Lost precision is accepted, so 1e-50 becomes 0.
    if (std::isfinite(value) && std::fabs(value) > double(FLT_MAX))
        corrupted(QStringLiteral("%1 does not fit a float").arg(keyText(key)));
    return float(value);
}
