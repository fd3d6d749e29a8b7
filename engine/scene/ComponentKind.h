#pragma once

#include <cstddef>
#include <cstdint>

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
/// The number of bytes from the component to its T subobject, or kNot when it is no T.
std::ptrdiff_t Offset(Component& component, TypeId type, KindId kind);
inline constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;

}  // namespace kinds

/// The kind id of T (a component type or an interface that components implement).
template <class T>
kinds::KindId KindOf()
{
    static const kinds::KindId id = kinds::NewKind([](Component* c) -> void* { return dynamic_cast<T*>(c); });
    return id;
}

}  // namespace eng
