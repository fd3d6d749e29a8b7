#include "engine/anim/AnimatorPose.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

void AnimatorPose::OnCreate()
{
    animator_ = GetGameObject().GetComponentInParent<Animator>(true);
    rest_ = GetTransform().LocalRotation();
    restPosition_ = GetTransform().LocalPosition();
    for (const Pose& pose : poses) {
        for (const Key& key : pose.keys) {
            movesPosition_ = movesPosition_ || key.position != glm::vec3(0.0f);
        }
    }
}

namespace {

/// Linear between the keys' values of one channel at normalized time t.
glm::vec3 SampleChannel(const AnimatorPose::Pose& pose, float t, bool loop, glm::vec3 AnimatorPose::Key::*channel)
{
    if (pose.keys.empty()) {
        return glm::vec3(0.0f);
    }
    const float phase = loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    if (phase <= pose.keys.front().time) {
        return pose.keys.front().*channel;
    }
    for (std::size_t i = 1; i < pose.keys.size(); ++i) {
        const AnimatorPose::Key& from = pose.keys[i - 1];
        const AnimatorPose::Key& to = pose.keys[i];
        if (phase <= to.time) {
            const float span = to.time - from.time;
            const float blend = span > 0.0f ? (phase - from.time) / span : 1.0f;
            return from.*channel + (to.*channel - from.*channel) * blend;
        }
    }
    return pose.keys.back().*channel;
}

}  // namespace

glm::vec3 AnimatorPose::Sample(const Pose& pose, float t, bool loop)
{
    return SampleChannel(pose, t, loop, &Key::rotation);
}

glm::vec3 AnimatorPose::SamplePosition(const Pose& pose, float t, bool loop)
{
    return SampleChannel(pose, t, loop, &Key::position);
}

void AnimatorPose::OnLateUpdate()
{
    const Animator* animator = animator_.Get();
    glm::vec3 offset(0.0f);
    glm::vec3 moved(0.0f);
    if (animator != nullptr) {
        const AnimatorStateInfo info = animator->GetCurrentStateInfo();
        for (const Pose& pose : poses) {
            if (pose.state == info.name) {
                offset = Sample(pose, info.normalizedTime, info.loop);
                moved = SamplePosition(pose, info.normalizedTime, info.loop);
                break;
            }
        }
    }
    GetTransform().SetLocalRotation(rest_ * glm::quat(glm::radians(offset)));
    if (movesPosition_) {
        GetTransform().SetLocalPosition(restPosition_ + moved);
    }
}

}  // namespace eng
