/*
 * Looks up component entries by full type name, giving null for an unregistered one, and lists the
 * names in the map's sorted order.
 */
#include "engine/data/ComponentRegistry.h"

namespace eng::data {

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const
{
    auto it = entries_.find(typeName);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string_view> ComponentRegistry::TypeNames() const
{
    std::vector<std::string_view> names;
    for (const auto& [name, entry] : entries_) {
        names.push_back(entry.typeName);
    }
    return names;
}

}  // namespace eng::data
