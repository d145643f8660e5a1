#pragma once
// The classes that a keyed archive may hold, each under the class name and superclass chain that the archive
// stores, with the functions that write its fields and read them back. The kits and the application register
// their own classes; the archiver and unarchiver know only this table and the platform's value classes
// (strings, data, arrays and dictionaries).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class MyKeyedArchiver;
class MyKeyedUnarchiver;

struct MyArchivableClass {
    QString name;        // "$classname"
    QStringList classes; // "$classes": the name, then its superclasses up to "NSObject"
    std::type_index type = typeid(void);
    std::function<void(const void*, MyKeyedArchiver&)> encode;
    std::function<std::shared_ptr<void>()> create;
    std::function<void(void*, MyKeyedUnarchiver&)> decode;
    // Puts a decoded object back to a fresh one, dropping what it holds: the objects of a refused archive may hold
    // each other in a cycle, which nothing else would ever free. Empty for a class that cannot be reassigned.
    std::function<void(void*)> clear;
    // The decoded object seen as each C++ type it may be asked for: its own and the bases given at registration.
    using View = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);
    std::vector<std::pair<std::type_index, View>> views;

    View viewAs(std::type_index wanted) const;
};

class MyKeyedArchiveRegistry {
public:
    // Registers T under `name` with its superclass chain (for example {"NSObject"}). Bases are the C++ base
    // classes under which a decoded T may be asked for (a field that holds one of several subclasses).
    // Decoding makes the object with `create`, records it (so that references back to it resolve while it is
    // being read), then fills it with `decode`.
    template <class T, class... Bases>
    void add(const QString& name, const QStringList& superclasses,
             std::function<void(const T&, MyKeyedArchiver&)> encode, std::function<void(T&, MyKeyedUnarchiver&)> decode,
             std::function<std::shared_ptr<T>()> create = [] { return std::make_shared<T>(); })
    {
        auto entry = std::make_unique<MyArchivableClass>();
        entry->name = name;
        entry->classes = QStringList {name} + superclasses;
        entry->type = typeid(T);
        entry->encode = [encode](const void* object, MyKeyedArchiver& archiver) {
            encode(*static_cast<const T*>(object), archiver);
        };
        entry->create = [create]() -> std::shared_ptr<void> { return create(); };
        entry->decode = [decode](void* object, MyKeyedUnarchiver& unarchiver) {
            decode(*static_cast<T*>(object), unarchiver);
        };
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
            entry->clear = [](void* object) { *static_cast<T*>(object) = T(); };
        entry->views.emplace_back(typeid(T), &view<T, T>);
        (entry->views.emplace_back(typeid(Bases), &view<T, Bases>), ...);
        insert(std::move(entry));
    }

    const MyArchivableClass* find(const QString& name) const;
    const MyArchivableClass* find(std::type_index type) const;

private:
    template <class T, class As>
    static std::shared_ptr<void> view(const std::shared_ptr<void>& object)
    {
        return std::shared_ptr<As>(std::static_pointer_cast<T>(object));
    }
    void insert(std::unique_ptr<MyArchivableClass> entry);

    std::vector<std::unique_ptr<MyArchivableClass>> _classes;
    QHash<QString, const MyArchivableClass*> _byName;
    std::unordered_map<std::type_index, const MyArchivableClass*> _byType;
};
