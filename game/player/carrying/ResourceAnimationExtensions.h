#pragma once

#include "engine/tween/Sequence.h"

#include <glm/vec3.hpp>

namespace eng {
class Engine;
class Random;
class Transform;
}  // namespace eng

class ResourceController;
class ResourceStackController;

/// The shared flight curves. Durations are seconds of game time; positions are world space.
class ResourceAnimationExtensions {
public:
    ResourceAnimationExtensions() = delete;

    /// Metres in front of the main camera where an interface element's screen point is taken to lie.
    static constexpr float kInterfaceDepth = 5.0f;
    static constexpr float kCollectDuration = 0.6f;

    /// An interface element maps its screen centre to the point 5 units in front of the main camera; anything else
    /// (or any element while there is no main camera) gives its world position.
    static glm::vec3 GetWorldPoint(const eng::Transform& transform);
    /// Outside the main camera's screen rectangle or behind it. With no main camera nothing counts as off screen.
    static bool IsOffScreen(eng::Engine& engine, const glm::vec3& world);
    /// The flights' own generator (one per engine, seeded with the platform's default).
    static eng::Random& Random(eng::Engine& engine);

    /// The arc: `target` rises (with a pop-up offset when `useOffset`), then flies along a parabola 1 unit high to
    /// `to`, both ends followed as they move (a destroyed end stays where it was last seen).
    static eng::Sequence AnimateCollectCurrency(eng::Transform& target, eng::Transform& from, eng::Transform* to,
                                                float duration, float startScale, float endScale, bool useRotation,
                                                bool useOffset);
    /// The same arc with the smaller pop-up offset, always applied.
    static eng::Sequence AnimateSpendCurrency(eng::Transform& target, eng::Transform& from, eng::Transform* to,
                                              float duration, float startScale, float endScale, bool useRotation);
    /// Pushes the block onto `stack` and lets its model jump from where it was into its slot, spinning once.
    static eng::Sequence AnimateMoveToStack(ResourceController& resource, ResourceStackController& stack,
                                            float duration);
    /// Takes the block off to the scene root (keeping its pose) and over 0.6 s draws it toward `target` as that
    /// moves, each step closing the gap by the progress so far, while it shrinks to nothing; the whole eases in.
    static eng::Sequence AnimateCollect(ResourceController& resource, eng::Transform& target);
    /// A burst over the first tenth of `duration`, then a straight move to where `to` was when this was built.
    static eng::Sequence AnimateCollectUICurrency(eng::Transform& target, eng::Transform& from, eng::Transform& to,
                                                  float duration, float offsetMultiplier, float startScale);

private:
    static eng::Sequence Arc(eng::Transform& target, eng::Transform& from, eng::Transform* to, float duration,
                             float startScale, float endScale, bool useRotation, bool useOffset, glm::vec3 offset);
};
