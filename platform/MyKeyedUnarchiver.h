#pragma once
// Reads a keyed archive of the original platform in binary property-list form, written by the original program
// or by MyKeyedArchiver. Decoding is strictly typed: a field of the wrong class or kind, a reference to a missing
// object, a number that does not fit its field, an unknown class, all end the reading with a failure, never a
// crash. Each object is decoded once, however often it is referenced, so cycles and back-pointers resolve to
// the same object; the work done is bounded by the size of the file.
#include "MyBinaryPlist.h"
#include "MyKeyedArchiveRegistry.h"
#include "MyKeyedArchiveValueClasses.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

struct MyKeyedArchiveFailure {
    enum class Kind {
        Unrecognized, // not a binary property list, or not a keyed archive
        Corrupted,    // a keyed archive that cannot be read
    };
    Kind kind = Kind::Corrupted;
    QString reason;
};

class MyKeyedUnarchiver {
public:
    // Deepest chain of objects being decoded one inside the other.
    static constexpr int maximumDepth = 64;

    // The root object as a T (its registered class or a subclass registered with T as a base). Answers nothing
    // with `failure` filled when the data cannot be read, and nothing with no failure when the root is nil.
    template <class T>
    static std::shared_ptr<T> unarchiveObject(const QByteArray& data, const MyKeyedArchiveRegistry& registry,
                                              MyKeyedArchiveFailure* failure = nullptr)
    {
        return std::static_pointer_cast<T>(unarchiveRoot(data, registry, typeid(T), failure));
    }

    // Fields of the object being decoded. A missing key reads as nothing or 0.
    bool containsValue(std::string_view key) const;

    template <class T>
    std::shared_ptr<T> decodeObject(std::string_view key)
    {
        return std::static_pointer_cast<T>(objectForKey(key, typeid(T)));
    }
    // Immutable (inline) or mutable form; nothing reads as a null string or null data.
    QString decodeString(std::string_view key);
    QByteArray decodeData(std::string_view key);

    // An array, mutable or not, whose elements are all T.
    template <class T>
    std::vector<std::shared_ptr<T>> decodeArray(std::string_view key)
    {
        std::vector<std::shared_ptr<T>> result;
        forEachArrayElement(key, typeid(T), [&](const std::shared_ptr<void>& element) {
            result.push_back(std::static_pointer_cast<T>(element));
        });
        return result;
    }

    // A dictionary, mutable or not, of strings to strings, into any map with operator[].
    template <class Map = QMap<QString, QString>>
    Map decodeStringDictionary(std::string_view key)
    {
        Map map;
        forEachStringPair(key, [&](const QString& k, const QString& v) { map[k] = v; });
        return map;
    }

    // Any stored number reads as any of these; a value that does not fit the asked width is a failure.
    int64_t decodeInt64(std::string_view key);
    int32_t decodeInt32(std::string_view key);
    double decodeDouble(std::string_view key);
    float decodeFloat(std::string_view key);

    // Ends the reading as corrupted: for a class's own consistency checks.
    [[noreturn]] void failCorrupted(const QString& reason) const;

private:
    MyKeyedUnarchiver(MyBinaryPlist plist, const MyKeyedArchiveRegistry& registry);

    struct ObjectClass {
        const MyArchivableClass* registered = nullptr;
        std::optional<MyKeyedArchiveValueClass> valueClass;
        QString name;
    };
    struct Decoded {
        std::shared_ptr<void> object;
        const MyArchivableClass* objectClass;
    };

    static std::shared_ptr<void> unarchiveRoot(const QByteArray& data, const MyKeyedArchiveRegistry& registry,
                                               std::type_index type, MyKeyedArchiveFailure* failure);
    void readContainer();
    // Empties every object decoded so far, for an archive that is refused halfway.
    void releaseDecoded();
    std::shared_ptr<void> objectForKey(std::string_view key, std::type_index type);
    std::shared_ptr<void> objectForUid(uint32_t uid, std::type_index type);
    void forEachArrayElement(std::string_view key, std::type_index type,
                             const std::function<void(const std::shared_ptr<void>&)>& body);
    void forEachStringPair(std::string_view key, const std::function<void(const QString&, const QString&)>& body);
    std::optional<uint32_t> uidForKey(std::string_view key);
    MyBinaryPlist::Ref entryAt(uint32_t uid) const;
    const ObjectClass& classOf(MyBinaryPlist::Ref entry);
    std::optional<MyBinaryPlist::Ref> field(std::string_view key);
    MyBinaryPlist::Ref valueEntry(uint32_t uid, MyKeyedArchiveValueClass valueClass);
    MyBinaryPlist::Ref valueField(MyBinaryPlist::Ref entry, std::string_view field, MyBinaryPlist::Kind kind);
    QString stringForUid(uint32_t uid);
    double numberForKey(std::string_view key, bool& isInteger, int64_t& integer);
    void spend(uint64_t elements);

    MyBinaryPlist _plist;
    const MyKeyedArchiveRegistry& _registry;
    MyBinaryPlist::Elements _objects; // the object table
    MyBinaryPlist::Ref _current = 0; // entry of the object whose fields are being read
    uint64_t _position = 0;          // where in that entry to look for the next field
    int _depth = 0;
    uint64_t _budget = 0;
    std::unordered_map<uint32_t, Decoded> _decoded;
    std::unordered_map<uint32_t, ObjectClass> _classes;
    std::unordered_map<uint32_t, QString> _strings;
    std::unordered_map<uint32_t, QByteArray> _data;
};
