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
    transform_ = &GetTransform();
    rest_ = transform_->LocalRotation();
    restPosition_ = transform_->LocalPosition();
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

glm::quat AnimatorPose::OffsetRotation(const glm::vec3& degrees)
{
    // glm's Euler constructor, term by term: the half angles' cosines and sines, where an angle of exactly +0 has
    // cosine 1 and sine +0 without computing them, so the products below are the same numbers as glm's.
    const glm::vec3 half = glm::radians(degrees) * 0.5f;
    glm::vec3 c(1.0f);
    glm::vec3 s(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        if (half[axis] != 0.0f || std::signbit(half[axis])) {
            c[axis] = std::cos(half[axis]);
            s[axis] = std::sin(half[axis]);
        }
    }
    return glm::quat(c.x * c.y * c.z + s.x * s.y * s.z, s.x * c.y * c.z - c.x * s.y * s.z,
                     c.x * s.y * c.z + s.x * c.y * s.z, c.x * c.y * s.z - s.x * s.y * c.z);
}

void AnimatorPose::FindPose(std::string_view state)
{
    lastPose_ = -1;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        if (poses[i].state == state) {
            lastPose_ = static_cast<int>(i);
            break;
        }
    }
    lastState_ = state;
    lastPoses_ = poses.data();
    lastPoseCount_ = poses.size();
}

void AnimatorPose::OnLateUpdate()
{
    const Animator* animator = animator_.Get();
    glm::vec3 offset(0.0f);
    glm::vec3 moved(0.0f);
    if (animator != nullptr) {
        const AnimatorStateInfo info = animator->GetCurrentStateInfo();
        if (const Pose* pose = PoseFor(info.name)) {
            offset = Sample(*pose, info.normalizedTime, info.loop);
            if (movesPosition_) {
                moved = SamplePosition(*pose, info.normalizedTime, info.loop);
            }
        }
    }
    // Most limbs hold one rotation for a while (a rest, a seated pose): the same offset is not written again
    // while the transform still holds what the last write left there.
    Transform& transform = *transform_;
    if (!posed_ || offset != lastOffset_ || transform.LocalRotation() != lastRotation_) {
        transform.SetLocalRotation(rest_ * OffsetRotation(offset));
        lastOffset_ = offset;
        lastRotation_ = transform.LocalRotation();
        posed_ = true;
    }
    if (movesPosition_) {
        transform.SetLocalPosition(restPosition_ + moved);
    }
}

}  // namespace eng
