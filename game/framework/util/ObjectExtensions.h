#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <string_view>

/// Switching objects on and off with a report of whether anything changed, and looking up and clearing children.
class ObjectExtensions {
public:
    /// False, changing nothing, when the object's own active flag already is `active` (or there is no object);
    /// otherwise switches it and answers true.
    static bool ToggleActive(eng::GameObject* object, bool active)
    {
        if (object == nullptr || object->ActiveSelf() == active) {
            return false;
        }
        object->SetActive(active);
        return true;
    }
    static bool ToggleActive(eng::GameObject& object, bool active) { return ToggleActive(&object, active); }
    /// The same for the component's object.
    static bool ToggleActive(const eng::Component* component, bool active)
    {
        return component != nullptr && ToggleActive(&component->GetGameObject(), active);
    }

    /// The T on the child at `name` (a child name or a '/'-separated path) under the object; none when there is no
    /// such child. `deep` does not change the result: the lookup always takes the named child or path.
    template <class T>
    static T* FindObject(const eng::Component& obj, std::string_view name, bool deep = false)
    {
        return FindObject<T>(obj.GetTransform(), name, deep);
    }
    template <class T>
    static T* FindObject(const eng::Transform& obj, std::string_view name, bool /*deep*/ = false)
    {
        eng::Transform* child = obj.Find(name);
        return child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr;
    }

    /// Clears the transform: each child in turn is moved to the scene root (keeping its world placement), handed
    /// to `callback` when one is given, and destroyed at the end of the frame.
    static void DestroyChildren(eng::Transform& transform,
                                const std::function<void(eng::Transform&)>& callback = nullptr);
};
