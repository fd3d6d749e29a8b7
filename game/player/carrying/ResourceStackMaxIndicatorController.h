#pragma once

#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "game/player/carrying/ResourceStackController.h"

#include <glm/vec3.hpp>

/// The marker above a full stack: `content` shows exactly while the stack found among the marker's parents is
/// full, at the height of the stack's next position plus `offset`. A capacity change alone does not refresh it.
class ResourceStackMaxIndicatorController final : public eng::Component {
public:
    template <class V>
    void Describe(V& v)
    {
        v("content", content);
        v("offset", offset);
    }

    void Refresh();

    eng::Ref<eng::GameObject> content;
    glm::vec3 offset{0.0f};
    eng::Ref<ResourceStackController> stack;  ///< found among the parents when created

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection changed_;
};
