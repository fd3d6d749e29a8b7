#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// The world is left-handed with Y up, +X right and +Z forward; Euler angles are in degrees and applied Z, then X,
// then Y (so a yaw of 90 degrees turns +Z into +X). Euler conversions and look rotations live with the transform
// (engine/scene/Transform.h), which owns that convention; these are the small scalar and vector helpers.

inline float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

/// From a to b by t, with t limited to 0..1.
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

/// The difference from `current` to `target` the shorter way round, in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

/// One frame of a critically damped spring toward `target`: w = 2 / smoothTime, x = w dt,
/// e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3); no speed limit. `velocity` is carried from frame to frame by the caller.
/// A result past the target is held at the target with the velocity set to 0. Smoothing times below 0.0001 s
/// count as 0.0001 s (the target is reached almost at once instead of the step dividing by zero).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

/// SmoothDamp toward `target` taken the shorter way round (degrees); the result is not wrapped.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// Normalised linear (not spherical) interpolation, with t limited to 0..1 and taken along the shorter arc.
glm::quat NLerp(const glm::quat& from, const glm::quat& to, float t);

/// The angle between two directions in degrees (0..180); 0 when either is the zero vector.
float Angle(const glm::vec3& from, const glm::vec3& to);

}  // namespace eng
