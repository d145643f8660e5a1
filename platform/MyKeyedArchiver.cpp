/*
 * Turns a graph of registered objects into a flat table of numbered entries and writes it as a
 * binary property list. archivedData asks uidOf for the root's number; uidOf runs the class's
 * encode function, which calls back into the encode methods here, and these can reach uidOf again
 * for further objects. A number is reserved by newUid first and its table slot filled later. The
 * field and element vectors are stacks shared by the open entries, so each level cuts them back to
 * its start before the level below goes on. finish comes last, when the reserved slots are filled.
 */
#include "MyKeyedArchiver.h"

using Ref = MyBinaryPlistWriter::Ref;

MyKeyedArchiver::MyKeyedArchiver(const MyKeyedArchiveRegistry& registry)
    : _registry(registry)
{
    // Takes slot 0, so that number 0 can stand for the null reference wherever a uid is written.
    _objects.push_back(_writer.addAsciiString("$null"));
}

uint32_t MyKeyedArchiver::newUid()
{
    _objects.push_back(0); // filled when the object's entry is complete
    return uint32_t(_objects.size() - 1);
}

uint32_t MyKeyedArchiver::uidOf(const void* object, std::type_index type)
{
    if (!object)
        return 0;
    if (const auto found = _encoded.find(object); found != _encoded.end()) {
        // One address stands for one object of one class. A registered struct whose first member
        // is also registered would share its address with that member, and this stops the two from
        // being taken for each other.
        MY_PRECONDITION(found->second.objectClass->type == type);
        return found->second.uid;
    }
    const MyArchivableClass* objectClass = _registry.find(type);
    MY_PRECONDITION(objectClass != nullptr);
    // The number is taken before the fields are written, so that a field referring back to this object (an
    // element's back-pointer to its owner) finds it.
    const uint32_t uid = newUid();
    _encoded.emplace(object, Encoded {uid, objectClass});
    const size_t start = beginObject();
    objectClass->encode(object, *this);
    // The right side can add a class entry and so reallocate _objects. Assignment evaluates its
    // right side first, so the slot is looked up in the vector as it is afterwards.
    _objects[uid] = endObject(start, classUid(objectClass, objectClass->name, objectClass->classes));
    return uid;
}

// classKey is only compared by address, so a class must come with the same pointer each time to be
// written once.
uint32_t MyKeyedArchiver::classUid(const void* classKey, const QString& name, const QStringList& classes)
{
    if (const auto found = _classUids.find(classKey); found != _classUids.end())
        return found->second;
    const uint32_t uid = newUid();
    std::vector<Ref> names;
    names.reserve(size_t(classes.size()));
    for (const QString& className : classes)
        names.push_back(_writer.addString(className));
    const Ref keys[] = {_writer.addAsciiString("$classname"), _writer.addAsciiString("$classes")};
    const Ref values[] = {_writer.addString(name), _writer.addArray(names)};
    _objects[uid] = _writer.addDictionary(keys, values);
    _classUids.emplace(classKey, uid);
    return uid;
}

uint32_t MyKeyedArchiver::valueClassUid(MyKeyedArchiveValueClass valueClass)
{
    const MyKeyedArchiveClassName& entry = MyWrittenValueClass(valueClass);
    return classUid(&entry, entry.name, entry.classes);
}

Ref MyKeyedArchiver::keyRef(std::string_view key)
{
    KeySlot& slot = _keySlots[key.data()];
    // A new slot has empty text and so differs from the key. An address that now holds other text
    // also fails the comparison, and the slot is then rewritten instead of giving a stale key.
    if (slot.text != key) {
        slot.text.assign(key);
        slot.ref = _writer.addAsciiString(key);
    }
    return slot.ref;
}

void MyKeyedArchiver::addField(std::string_view key, Ref value)
{
    _fieldKeys.push_back(keyRef(key));
    _fieldValues.push_back(value);
}

// The class reference comes first in the entry (readers look it up before any field), though its number is only
// taken once the fields are written.
size_t MyKeyedArchiver::beginObject()
{
    const size_t start = _fieldKeys.size();
    addField("$class", 0);
    return start;
}

Ref MyKeyedArchiver::endObject(size_t start, uint32_t classUid)
{
    _fieldValues[start] = _writer.addUid(classUid);
    // Everything from start upwards belongs to this entry, because objects met while its fields
    // were written have already cut their own fields off. With start 3 and five fields on the
    // stack, the entry gets fields 3 and 4 and the stack shrinks back to 3.
    const std::span<const Ref> keys(_fieldKeys.data() + start, _fieldKeys.size() - start);
    const std::span<const Ref> values(_fieldValues.data() + start, _fieldValues.size() - start);
    const Ref entry = _writer.addDictionary(keys, values);
    _fieldKeys.resize(start);
    _fieldValues.resize(start);
    return entry;
}

void MyKeyedArchiver::encodeReference(uint32_t uid, std::string_view key)
{
    addField(key, _writer.addUid(uid));
}

void MyKeyedArchiver::encodeString(const QString& text, std::string_view key, Form form)
{
    // Tests for null, not for empty: an empty string that is not null still gets an entry of its
    // own.
    if (text.isNull()) {
        encodeReference(0, key);
        return;
    }
    const uint32_t uid = newUid();
    if (form == Form::Immutable) {
        _objects[uid] = _writer.addString(text);
    } else {
        const size_t start = beginObject();
        addField("NS.string", _writer.addString(text));
        _objects[uid] = endObject(start, valueClassUid(MyKeyedArchiveValueClass::String));
    }
    encodeReference(uid, key);
}

void MyKeyedArchiver::encodeData(const QByteArray& bytes, std::string_view key, Form form)
{
    if (bytes.isNull()) {
        encodeReference(0, key);
        return;
    }
    const uint32_t uid = newUid();
    if (form == Form::Immutable) {
        _objects[uid] = _writer.addData(bytes);
    } else {
        const size_t start = beginObject();
        addField("NS.data", _writer.addData(bytes));
        _objects[uid] = endObject(start, valueClassUid(MyKeyedArchiveValueClass::Data));
    }
    encodeReference(uid, key);
}

uint32_t MyKeyedArchiver::beginArray()
{
    // Remembers where this array's elements begin, since encoding an element may open another
    // array on the same stack before this one ends.
    _arrayStarts.push_back(_elements.size());
    return newUid();
}

void MyKeyedArchiver::addArrayElement(uint32_t uid)
{
    _elements.push_back(_writer.addUid(uid));
}

void MyKeyedArchiver::endArray(uint32_t uid, std::string_view key)
{
    const size_t start = _arrayStarts.back();
    _arrayStarts.pop_back();
    const Ref elements = _writer.addArray(std::span<const Ref>(_elements.data() + start, _elements.size() - start));
    _elements.resize(start);
    const size_t fields = beginObject();
    addField("NS.objects", elements);
    _objects[uid] = endObject(fields, valueClassUid(MyKeyedArchiveValueClass::Array));
    encodeReference(uid, key);
}

void MyKeyedArchiver::encodeStringPairs(size_t start, std::string_view key)
{
    const uint32_t uid = newUid();
    // The platform numbers all the keys before the values.
    const size_t count = (_pairs.size() - start) / 2;
    const size_t elements = _elements.size();
    for (int pass = 0; pass < 2; ++pass) {
        // _pairs alternates key and value. For a=1 and b=2 it holds a, 1, b, 2: pass 0 visits
        // offsets 0 and 2, pass 1 offsets 1 and 3, leaving a, b, 1, 2 in _elements, so the first
        // count references are the keys and the rest the values.
        for (size_t i = start + size_t(pass); i < _pairs.size(); i += 2) {
            const uint32_t stringUid = newUid();
            _objects[stringUid] = _writer.addString(_pairs[i]->isNull() ? QStringLiteral("") : *_pairs[i]);
            _elements.push_back(_writer.addUid(stringUid));
        }
    }
    _pairs.resize(start);
    // Points into _elements, so it is taken after the last push and _elements is cut back only
    // once both arrays are written.
    const Ref* refs = _elements.data() + elements;
    const size_t fields = beginObject();
    addField("NS.keys", _writer.addArray(std::span<const Ref>(refs, count)));
    addField("NS.objects", _writer.addArray(std::span<const Ref>(refs + count, count)));
    _elements.resize(elements);
    _objects[uid] = endObject(fields, valueClassUid(MyKeyedArchiveValueClass::Dictionary));
    encodeReference(uid, key);
}

void MyKeyedArchiver::encodeInt64(int64_t value, std::string_view key)
{
    addField(key, _writer.addInteger(value));
}

void MyKeyedArchiver::encodeInt32(int32_t value, std::string_view key)
{
    addField(key, _writer.addInteger(value));
}

void MyKeyedArchiver::encodeDouble(double value, std::string_view key)
{
    addField(key, _writer.addDouble(value));
}

void MyKeyedArchiver::encodeFloat(float value, std::string_view key)
{
    addField(key, _writer.addFloat(value));
}

QByteArray MyKeyedArchiver::finish(uint32_t rootUid)
{
    // Copies the table's references as they stand now; an entry added later would not be in the
    // archive.
    const Ref objects = _writer.addArray(_objects);
    const Ref topKeys[] = {_writer.addAsciiString("root")};
    const Ref topValues[] = {_writer.addUid(rootUid)};
    const Ref top = _writer.addDictionary(topKeys, topValues);
    const Ref keys[] = {_writer.addAsciiString("$version"), _writer.addAsciiString("$archiver"),
                        _writer.addAsciiString("$top"), _writer.addAsciiString("$objects")};
    const Ref values[] = {_writer.addInteger(100000), _writer.addAsciiString("NSKeyedArchiver"), top, objects};
    return _writer.finish(_writer.addDictionary(keys, values));
}
