#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

#include <vector>

/// The bodies of a character's ragdoll: every rigid body on its object and below. Off (kinematic bodies, colliders
/// off) from creation until something switches it on; nothing in the game does.
class RagdollController : public eng::Component {
public:
    /// On: the bodies fall freely and their colliders (on each body's own object) take part; off: the reverse.
    void ToggleRagdoll(bool active);
    /// The editor's button: switches the ragdoll on.
    void EditorToggleRagdoll() { ToggleRagdoll(true); }

    std::vector<eng::Ref<eng::Rigidbody>> rigidbodies;  ///< collected at creation

protected:
    void OnCreate() override;
};
