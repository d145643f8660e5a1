#pragma once
// List operations of the flight data model: elements are found by identity, and an insertion index that is the
// not-found marker, the count or anything beyond the count appends (an index counted before the element left
// the same list may be one past the end).
#include "MyFlightDataTypes.h"

#include <algorithm>

template <typename T>
std::uint64_t MyIndexOfIdentical(const std::vector<std::shared_ptr<T>>& list, const T* element)
{
    const auto found = std::find_if(list.begin(), list.end(), [element](const auto& e) { return e.get() == element; });
    return found == list.end() ? MyNotFound : static_cast<std::uint64_t>(found - list.begin());
}

template <typename T>
bool MyRemoveIdentical(std::vector<std::shared_ptr<T>>& list, const T* element)
{
    const auto found = std::find_if(list.begin(), list.end(), [element](const auto& e) { return e.get() == element; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

template <typename T>
void MyInsertAt(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> element, std::uint64_t index)
{
    if (index >= list.size())
        list.push_back(std::move(element));
    else
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
}
