#include "engine/anim/AnimatorPose.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace eng {

void AnimatorPose::OnCreate()
{
    animator_ = GetGameObject().GetComponentInParent<Animator>(true);
    rest_ = GetTransform().LocalRotation();
}

glm::vec3 AnimatorPose::Sample(const Pose& pose, float t)
{
    if (pose.keys.empty()) {
        return glm::vec3(0.0f);
    }
    const float phase = t - std::floor(t);
    if (phase <= pose.keys.front().time) {
        return pose.keys.front().rotation;
    }
    for (std::size_t i = 1; i < pose.keys.size(); ++i) {
        const Key& from = pose.keys[i - 1];
        const Key& to = pose.keys[i];
        if (phase <= to.time) {
            const float span = to.time - from.time;
            const float blend = span > 0.0f ? (phase - from.time) / span : 1.0f;
            return from.rotation + (to.rotation - from.rotation) * blend;
        }
    }
    return pose.keys.back().rotation;
}

void AnimatorPose::OnLateUpdate()
{
    const Animator* animator = animator_.Get();
    glm::vec3 offset(0.0f);
    if (animator != nullptr) {
        const AnimatorStateInfo info = animator->GetCurrentStateInfo();
        for (const Pose& pose : poses) {
            if (pose.state == info.name) {
                offset = Sample(pose, info.normalizedTime);
                break;
            }
        }
    }
    GetTransform().SetLocalRotation(rest_ * glm::quat(glm::radians(offset)));
}

}  // namespace eng
