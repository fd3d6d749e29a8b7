#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/render/CameraPose.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace eng {

/// One shot the main camera can take: a pose that follows and looks at targets. The main camera's CameraBrain
/// shows the live virtual camera (enabled, on an active object) of the highest `priority`; among equals the one
/// that went live last. Switching one on with a higher priority therefore takes the view, and switching it off
/// (or dropping its priority) gives it back.
///
/// With `follow` set, the camera sits at the target's position plus `followOffset` (world axes), reaching it with
/// `damping`; without, it stays where its own transform puts it. With `lookAt` set it turns to face the target;
/// without, it keeps its own rotation. A target that is destroyed counts as unset.
class VirtualCamera final : public Component {
public:
    int priority = 10;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    glm::vec3 followOffset{0.0f, 10.0f, -8.0f};
    glm::vec3 lookAtOffset{0.0f};
    float damping = 0.0f;  ///< seconds of unscaled time the position takes to catch up with the target; 0 sticks
    float fieldOfView = 60.0f;

    template <class V>
    void Describe(V& v)
    {
        v("priority", priority);
        v("follow", follow);
        v("lookAt", lookAt);
        v("followOffset", followOffset);
        v("lookAtOffset", lookAtOffset);
        v("damping", damping);
        v("fieldOfView", fieldOfView);
    }

    /// Moves this camera's object to where its targets put it. The brain calls it once a frame, with unscaled time,
    /// so that camera holds keep working while the game is frozen.
    void UpdatePose(float deltaTime);
    CameraPose Pose() const;
    /// The frame on which it last went live; the later wins a tie of priorities.
    std::uint64_t LiveSince() const { return liveSince_; }

protected:
    void OnEnable() override;

private:
    glm::vec3 velocity_{0.0f};
    bool snap_ = true;  ///< the first update after going live jumps to the target
    std::uint64_t liveSince_ = 0;
};

}  // namespace eng
