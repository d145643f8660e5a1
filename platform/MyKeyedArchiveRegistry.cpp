/*
 * Holds the registered classes and finds them by archive name or C++ type, giving null for unknown
 * ones.
 */
#include "MyKeyedArchiveRegistry.h"

#include "MyPrecondition.h"

MyArchivableClass::View MyArchivableClass::viewAs(std::type_index wanted) const
{
    for (const auto& [type, view] : views) {
        if (type == wanted)
            return view;
    }
    return nullptr;
}

void MyKeyedArchiveRegistry::insert(std::unique_ptr<MyArchivableClass> entry)
{
    // Name and type must both be new, or the two maps would disagree.
    MY_PRECONDITION(!_byName.contains(entry->name) && !_byType.contains(entry->type));
    // The maps borrow pointers that stay valid as the vector grows; the entry is moved last
    // because that empties it.
    _byName.insert(entry->name, entry.get());
    _byType.emplace(entry->type, entry.get());
    _classes.push_back(std::move(entry));
}

const MyArchivableClass* MyKeyedArchiveRegistry::find(const QString& name) const
{
    return _byName.value(name, nullptr);
}

const MyArchivableClass* MyKeyedArchiveRegistry::find(std::type_index type) const
{
    const auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}
