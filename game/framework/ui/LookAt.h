#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/vec3.hpp>

/// Turns its object each frame to look at the target (the main camera unless set), with the target's up, then by
/// the extra Euler angles `rotation`.
class LookAt final : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    glm::vec3 rotation{0.0f};  ///< degrees, applied after the look rotation

    template <class V>
    void Describe(V& v)
    {
        v("target", target);
        v("rotation", rotation);
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
