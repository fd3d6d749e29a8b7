/*
 * Eases values toward a target and measures or blends angles and rotations. The scalar and vector
 * smoothing share one spring step and update the caller's velocity in place, so each smoothed
 * value needs a velocity of its own. Angles are smoothed by the scalar version after the target is
 * unwrapped.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

/// The spring's damping factor e for one step, and w.
struct SpringStep {
    float w;
    float e;
};

SpringStep Spring(float smoothTime, float deltaTime)
{
    const float w = 2.0f / std::max(kMinSmoothTime, smoothTime);
    const float x = w * deltaTime;
    // The polynomial approximates exp(x), so e stays between 0 and 1 however long the frame is.
    // Smoothing time 0.2 and a step of 0.02 give w = 10, x = 0.2 and e of about 0.819.
    return {w, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

template <class Vec>
Vec SmoothDampVector(const Vec& current, const Vec& target, Vec& velocity, float smoothTime, float deltaTime)
{
    const SpringStep spring = Spring(smoothTime, deltaTime);
    const Vec change = current - target;
    const Vec temp = (velocity + spring.w * change) * deltaTime;
    velocity = (velocity - spring.w * temp) * spring.e;
    Vec output = target + (change + temp) * spring.e;
    // A positive dot product means the output lies beyond the target, seen from the current
    // position.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vec(0.0f);
    }
    return output;
}

}  // namespace

float DeltaAngle(float current, float target)
{
    // fmod keeps the sign of the difference, hence the two corrections. From 350 to 10 it gives
    // -340, which becomes 20; from 10 to 350 it gives 340, which becomes -20.
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0.0f) {
        delta += 360.0f;
    }
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    const SpringStep spring = Spring(smoothTime, deltaTime);
    const float change = current - target;
    const float temp = (velocity + spring.w * change) * deltaTime;
    velocity = (velocity - spring.w * temp) * spring.e;
    float output = target + (change + temp) * spring.e;
    // Moving from 0 toward 1, an output of 1.02 makes both sides true and is held at 1.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime)
{
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime)
{
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // From 350 toward 10 the spring aims at 370, so it never turns back through 180.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

glm::quat NLerp(const glm::quat& from, const glm::quat& to, float t)
{
    const float s = Clamp01(t);
    const glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;  // q and -q are the same rotation
    const glm::quat mixed = from * (1.0f - s) + end * s;
    // A linear blend of unit quaternions is shorter than 1, so it has to be rescaled to remain a
    // rotation.
    return glm::normalize(mixed);
}

float Angle(const glm::vec3& from, const glm::vec3& to)
{
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

}  // namespace eng
