/*
 * Numbers kinds and run-time types and works out the byte offsets that the header's inline lookup
 * reads. A lookup that misses ends in WorkOut, which grows the type's row, runs the registered
 * cast through Compute and stores the result, kNot included. The id tables are shared and come
 * into being on first use.
 */
#include "engine/scene/ComponentKind.h"

#include "engine/scene/Component.h"

#include <cstdint>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng::kinds {
namespace {

struct Tables {
    std::mutex lock;  // kinds and types are registered once each, from wherever they are first asked about
    std::vector<Cast> casts;
    std::unordered_map<std::type_index, TypeId> types;
};

Tables& Get()
{
    static Tables tables;
    return tables;
}

std::ptrdiff_t Compute(Component& component, KindId kind)
{
    Cast cast = nullptr;
    {
        Tables& tables = Get();
        std::lock_guard<std::mutex> guard(tables.lock);
        cast = tables.casts[kind];
    }
    void* typed = cast(&component);
    return typed == nullptr ? kNot : static_cast<char*>(typed) - reinterpret_cast<char*>(&component);
}

}  // namespace

KindId NewKind(Cast cast)
{
    Tables& tables = Get();
    std::lock_guard<std::mutex> guard(tables.lock);
    tables.casts.push_back(cast);
    return static_cast<KindId>(tables.casts.size() - 1);
}

TypeId TypeOf(const Component& component)
{
    Tables& tables = Get();
    std::lock_guard<std::mutex> guard(tables.lock);
    auto [it, added] = tables.types.try_emplace(std::type_index(typeid(component)), 0);
    if (added) {
        // The size already counts the new entry, so the first type gets id 1 and offsets grows to
        // two rows, with row 0 left unused.
        it->second = static_cast<TypeId>(tables.types.size());
        detail::offsets.resize(tables.types.size() + 1);
    }
    return it->second;
}

std::ptrdiff_t detail::WorkOut(Component& component, TypeId type, KindId kind)
{
    // Components without a type id would share one row whatever their type, so their answer is
    // worked out anew and not stored.
    if (type == 0) {
        return Compute(component, kind);
    }
    std::vector<std::ptrdiff_t>& row = offsets[type];
    if (kind >= row.size()) {
        row.resize(kind + 1, kUnknown);
    }
    std::ptrdiff_t& offset = row[kind];
    if (offset == kUnknown) {
        offset = Compute(component, kind);
    }
    return offset;
}

}  // namespace eng::kinds
