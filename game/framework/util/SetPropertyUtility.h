#pragma once

#include <utility>

/// Assign-if-changed for interface properties: the result tells the caller whether to refresh.
namespace SetPropertyUtility {

/// False when `current` already equals `newValue`; otherwise stores it and returns true.
template <class T>
bool SetStruct(T& current, T newValue)
{
    if (current == newValue) {
        return false;
    }
    current = std::move(newValue);
    return true;
}

/// For pointers and handles: false when both are missing or they are equal; otherwise stores and returns true.
template <class T>
bool SetClass(T& current, T newValue)
{
    if ((!current && !newValue) || current == newValue) {
        return false;
    }
    current = std::move(newValue);
    return true;
}

}  // namespace SetPropertyUtility
