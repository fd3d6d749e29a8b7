#pragma once

#include "engine/core/Object.h"
#include "engine/data/ReadContext.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

namespace eng {

/// A reference field in a data file is a path of object names within the same file ("Ride_01/Seats/Seat_0"; in a
/// template, relative to its root, "" being the root itself). A `Ref<GameObject>` takes the object, a `Ref<T>` of a
/// component type the first T on it. The scene loader binds them once the whole tree is built.
template <class T>
bool FromJson(const nlohmann::json& json, Ref<T>& ref, data::ReadContext& context)
{
    if (json.is_null()) {
        ref.Reset();
        return true;
    }
    if (!json.is_string()) {
        context.Error("expected a path of object names, or null");
        return false;
    }
    Ref<T>* field = &ref;
    context.DeferReference(json.get<std::string>(), [field](Object& target) {
        auto* object = dynamic_cast<GameObject*>(&target);
        if (object == nullptr) {
            return false;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            *field = Ref<GameObject>(object);
            return true;
        } else {
            T* component = object->GetComponent<T>();
            if (component == nullptr) {
                return false;
            }
            *field = Ref<T>(component);
            return true;
        }
    });
    return true;
}

template <class T>
nlohmann::json ToJson(const Ref<T>& ref)
{
    // Only the path could be written back, and the object no longer knows it; the editor shows the name.
    if (T* target = ref.Get()) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return target->Name();
        } else {
            return target->GetGameObject().Name();
        }
    }
    return nullptr;
}

}  // namespace eng
