/*
 * Collects the rigid bodies under the character at creation and flips them together between
 * animated and free-falling.
 */
#include "game/player/characters/RagdollController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

void RagdollController::OnCreate()
{
    rigidbodies.clear();
    for (eng::Rigidbody* body : GetGameObject().GetComponentsInChildren<eng::Rigidbody>(true)) {
        rigidbodies.emplace_back(body);
    }
    // Runs after the list is filled, since ToggleRagdoll reaches only the bodies collected above.
    ToggleRagdoll(false);
}

void RagdollController::ToggleRagdoll(bool active)
{
    for (const eng::Ref<eng::Rigidbody>& ref : rigidbodies) {
        eng::Rigidbody* body = ref.Get();
        if (body == nullptr) {
            continue;
        }
        body->isKinematic = !active;
        // A body without a collider still has its kinematic flag changed.
        if (auto* collider = body->GetGameObject().GetComponent<eng::Collider>()) {
            collider->SetEnabled(active);
        }
    }
}
