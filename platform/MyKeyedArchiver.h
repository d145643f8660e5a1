#pragma once
// Writes an object graph as a keyed archive of the original platform ("NSKeyedArchiver", version 100000) in
// binary property-list form, so that documents stay exchangeable with the ones the original program wrote.
// Each object is stored once and referenced by number, back-pointers and cycles included; each class once, with
// its superclass chain. A registered class writes its fields in its encode function with the calls below;
// strings and data are stored inline, lists and maps as the platform's mutable array and dictionary objects.
#include "MyBinaryPlistWriter.h"
#include "MyKeyedArchiveRegistry.h"
#include "MyKeyedArchiveValueClasses.h"
#include "MyPrecondition.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

class MyKeyedArchiver {
public:
    // Form of a string or data field: inline (the platform's immutable classes) or as a mutable object.
    enum class Form { Immutable, Mutable };

    template <class T>
    static QByteArray archivedData(const T* root, const MyKeyedArchiveRegistry& registry)
    {
        MyKeyedArchiver archiver(registry);
        const uint32_t rootUid = archiver.uidOf(identity(root), dynamicType(root));
        return archiver.finish(rootUid);
    }
    template <class T>
    static QByteArray archivedData(const std::shared_ptr<T>& root, const MyKeyedArchiveRegistry& registry)
    {
        return archivedData(root.get(), registry);
    }

    // A reference to a registered object (nothing stores the null reference). Owners and back-pointers alike:
    // an object met again is referenced, not written again.
    template <class T>
    void encodeObject(const T* object, std::string_view key)
    {
        encodeReference(object ? uidOf(identity(object), dynamicType(object)) : 0, key);
    }
    template <class T>
    void encodeObject(const std::shared_ptr<T>& object, std::string_view key)
    {
        encodeObject(object.get(), key);
    }

    // A null string or null data is stored as nothing.
    void encodeString(const QString& text, std::string_view key, Form form = Form::Immutable);
    void encodeData(const QByteArray& bytes, std::string_view key, Form form = Form::Immutable);

    // A mutable array of registered objects (any range of pointers or shared pointers; none may be null).
    template <class Range>
    void encodeArray(const Range& objects, std::string_view key)
    {
        const uint32_t uid = beginArray();
        for (const auto& object : objects) {
            MY_PRECONDITION(object != nullptr);
            addArrayElement(uidOf(identity(&*object), dynamicType(&*object)));
        }
        endArray(uid, key);
    }

    // A mutable dictionary of strings: a Qt map (QMap, QHash) or a standard one.
    template <class Map>
    void encodeStringDictionary(const Map& map, std::string_view key)
    {
        const size_t start = _pairs.size();
        for (auto it = map.begin(); it != map.end(); ++it) {
            if constexpr (requires { it.key(); }) {
                _pairs.push_back(&it.key());
                _pairs.push_back(&it.value());
            } else {
                _pairs.push_back(&it->first);
                _pairs.push_back(&it->second);
            }
        }
        encodeStringPairs(start, key);
    }

    // Numbers in the object's own entry: integers in the smallest width, doubles in 8 bytes, floats in 4.
    void encodeInt64(int64_t value, std::string_view key);
    void encodeInt32(int32_t value, std::string_view key);
    void encodeDouble(double value, std::string_view key);
    void encodeFloat(float value, std::string_view key);

private:
    explicit MyKeyedArchiver(const MyKeyedArchiveRegistry& registry);

    template <class T>
    static const void* identity(const T* object)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(object);
        else
            return object;
    }
    template <class T>
    static std::type_index dynamicType(const T* object)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return object ? std::type_index(typeid(*object)) : std::type_index(typeid(T));
        else
            return typeid(T);
    }

    uint32_t uidOf(const void* object, std::type_index type);
    uint32_t newUid();
    uint32_t classUid(const void* classKey, const QString& name, const QStringList& classes);
    uint32_t valueClassUid(MyKeyedArchiveValueClass valueClass);
    void encodeReference(uint32_t uid, std::string_view key);
    void addField(std::string_view key, MyBinaryPlistWriter::Ref value);
    MyBinaryPlistWriter::Ref keyRef(std::string_view key);
    size_t beginObject();
    MyBinaryPlistWriter::Ref endObject(size_t start, uint32_t classUid);
    uint32_t beginArray();
    void addArrayElement(uint32_t uid);
    void endArray(uint32_t uid, std::string_view key);
    void encodeStringPairs(size_t start, std::string_view key);
    QByteArray finish(uint32_t rootUid);

    const MyKeyedArchiveRegistry& _registry;
    MyBinaryPlistWriter _writer;
    std::vector<MyBinaryPlistWriter::Ref> _objects; // uid -> the object's entry in the property list
    struct Encoded {
        uint32_t uid;
        const MyArchivableClass* objectClass;
    };
    std::unordered_map<const void*, Encoded> _encoded;
    std::unordered_map<const void*, uint32_t> _classUids;
    // Stacks shared by the objects being written, one above the other while fields refer to new objects.
    std::vector<MyBinaryPlistWriter::Ref> _fieldKeys;
    std::vector<MyBinaryPlistWriter::Ref> _fieldValues;
    std::vector<MyBinaryPlistWriter::Ref> _elements;
    std::vector<size_t> _arrayStarts;
    std::vector<const QString*> _pairs;
    // Keys met lately, found again by where their text lies (checked by content): fields are written under the
    // same few keys thousands of times.
    struct KeySlot {
        std::string text;
        MyBinaryPlistWriter::Ref ref = 0;
    };
    std::unordered_map<const char*, KeySlot> _keySlots;
};
