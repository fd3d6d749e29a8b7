#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/vec3.hpp>

class RVBallonController;

/// The bobbing arrow the tutorial puts over a target (made by OnboardingManager::GetArrow, one per target, as the
/// target's child). A pay area's balloon can borrow it: the arrow then stands over the balloon while it shows.
class OnboardingArrowController final : public eng::Component {
public:
    static constexpr float kBobHeight = 0.5f;     ///< local Y the visible arrow bobs to and back, metres
    static constexpr float kBobSeconds = 0.3f;    ///< one way, game time

    eng::Ref<eng::GameObject> content;            ///< the visible arrow, bobbing inside this object
    glm::vec3 defaultArrowOffset{0.0f, 4.0f, -1.0f};  ///< over a balloon, and the local place when it stops following

    template <class V>
    void Describe(V& v)
    {
        v("content", content);
        v("defaultArrowOffset", defaultArrowOffset);
    }

    /// With a balloon that shows: stand over it. With none: back to defaultArrowOffset in the parent's space. A
    /// hidden balloon leaves the arrow where it is.
    void MoveArrow(const RVBallonController* balloon);

protected:
    void OnCreate() override;
};
