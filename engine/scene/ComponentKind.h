#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

/// Type tests without dynamic_cast on the hot paths. Every attached component keeps the id of its own (most derived)
/// type; every type that code asks about ("is this component a T?", a base class or an interface) gets a kind id on
/// first use. The answer for a pair of the two, and the pointer adjustment to reach the T inside the component, is
/// worked out once with dynamic_cast and kept in a table, so later tests are a table lookup.
namespace kinds {

using KindId = std::uint32_t;
using TypeId = std::uint32_t;
using Cast = void* (*)(Component*);

/// Registers a type that code tests components against; `cast` is its dynamic_cast.
KindId NewKind(Cast cast);
/// The id of the component's own type (by its run-time type; the same for every instance of the type).
TypeId TypeOf(const Component& component);
inline constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX;

namespace detail {
/// The answers worked out so far, [type][kind] (kUnknown where not yet asked); type 0 is "not attached yet".
/// Rows are only added and grown, under the tables' lock, when a type or kind is first seen.
inline std::vector<std::vector<std::ptrdiff_t>> offsets;
std::ptrdiff_t WorkOut(Component& component, TypeId type, KindId kind);
}  // namespace detail

/// The number of bytes from the component to its T subobject, or kNot when it is no T.
inline std::ptrdiff_t Offset(Component& component, TypeId type, KindId kind)
{
    if (type != 0 && type < detail::offsets.size()) {
        const std::vector<std::ptrdiff_t>& row = detail::offsets[type];
        if (kind < row.size() && row[kind] != kUnknown) {
            return row[kind];
        }
    }
    return detail::WorkOut(component, type, kind);
}

}  // namespace kinds

/// The kind id of T (a component type or an interface that components implement).
template <class T>
kinds::KindId KindOf()
{
    static const kinds::KindId id = kinds::NewKind([](Component* c) -> void* { return dynamic_cast<T*>(c); });
    return id;
}

}  // namespace eng
