/*
 * Moves a virtual camera's object after its targets and reports the resulting pose. OnEnable arms
 * a jump, which the next UpdatePose uses up.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/Engine.h"

#include <glm/geometric.hpp>

namespace eng {

void VirtualCamera::OnEnable()
{
    liveSince_ = GetEngine().GetTime().FrameCount();
    snap_ = true;
    // Speed left from an earlier shot would otherwise carry into the damping.
    velocity_ = glm::vec3(0.0f);
}

void VirtualCamera::UpdatePose(float deltaTime)
{
    Transform& transform = GetTransform();
    if (GameObject* target = follow.Get()) {
        const glm::vec3 wanted = target->GetTransform().Position() + followOffset;
        if (snap_ || damping <= 0.0f) {
            transform.SetPosition(wanted);
            velocity_ = glm::vec3(0.0f);
        } else {
            transform.SetPosition(SmoothDamp(transform.Position(), wanted, velocity_, damping, deltaTime));
        }
    }
    if (GameObject* target = lookAt.Get()) {
        // Measured from the position the follow step has just set, so the order of the two blocks
        // matters.
        const glm::vec3 toTarget = target->GetTransform().Position() + lookAtOffset - transform.Position();
        // Closer than 0.0001 units there is no reliable direction, so the old rotation stays.
        if (glm::dot(toTarget, toTarget) > 1e-8f) {
            transform.SetRotation(LookRotation(toTarget));
        }
    }
    snap_ = false;
}

CameraPose VirtualCamera::Pose() const
{
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation(), fieldOfView};
}

}  // namespace eng
