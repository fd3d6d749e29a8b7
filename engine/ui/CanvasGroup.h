#pragma once

#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

/// Fades, locks or lets touches through a whole branch of the interface at once.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;          ///< multiplies the colour alpha of everything below
    bool interactable = true;    ///< false: the controls below do not react (they still catch touches)
    bool blocksRaycasts = true;  ///< false: touches pass through everything below
    bool ignoreParentGroups = false;

    template <class V>
    void Describe(V& v)
    {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }

    /// What the enabled groups on an object and above it add up to, up to the first that ignores its parents.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject& object);
};

}  // namespace eng::ui
