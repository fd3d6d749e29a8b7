#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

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

private:
    /// What the last turn was worked out from, and the rotation it left: while all of it is the same, the turn
    /// would come out the same.
    struct Turned {
        glm::vec3 targetPosition{0.0f};
        glm::vec3 targetUp{0.0f};
        glm::vec3 ownPosition{0.0f};
        glm::vec3 rotation{0.0f};
        glm::quat result{1.0f, 0.0f, 0.0f, 0.0f};
        bool operator==(const Turned&) const = default;
    };
    std::optional<Turned> turned_;
};
