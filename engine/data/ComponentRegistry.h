#pragma once

#include "engine/core/TypeName.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/ObjectReference.h"  // Ref<T> fields of components are paths in the data
#include "engine/scene/Component.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::data {

/// The component types that data files may name, by their full type name ("EntitySaveSystem::SavedEntity").
class ComponentRegistry {
public:
    struct Entry {
        std::string_view typeName;
        std::function<std::unique_ptr<Component>()> create;
        /// Reads the fields of an authored component (its Describe); false when the JSON was not an object.
        std::function<bool(Component&, const nlohmann::json&, ReadContext&)> read;
        std::function<nlohmann::json(const Component&)> write;
    };

    template <class T>
    void Register()
    {
        static_assert(std::is_default_constructible_v<T>, "components made from data need a default constructor");
        Entry entry;
        entry.typeName = eng::TypeName<T>();
        entry.create = [] { return std::make_unique<T>(); };
        entry.read = [](Component& c, const nlohmann::json& json, ReadContext& context) {
            if constexpr (Described<T>) {
                return ReadJson(json, static_cast<T&>(c), context);
            } else {
                if (!json.is_object()) {
                    return false;
                }
                for (auto it = json.begin(); it != json.end(); ++it) {
                    auto scope = context.EnterField(it.key());
                    context.Warn("unknown field: this component has no authored fields");
                }
                return true;
            }
        };
        entry.write = [](const Component& c) {
            if constexpr (Described<T>) {
                return WriteJson(static_cast<const T&>(c));
            } else {
                return nlohmann::json::object();
            }
        };
        entries_[std::string(entry.typeName)] = std::move(entry);
    }

    const Entry* Find(std::string_view typeName) const;
    std::vector<std::string_view> TypeNames() const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace eng::data
