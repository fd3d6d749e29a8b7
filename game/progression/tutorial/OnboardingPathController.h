#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/vec3.hpp>

class OnboardingManager;

/// The guide line: drawn along the navigation mesh from the player to the tutorial's current target, a little
/// short of it, every frame while the player is more than a metre away. Sits beside the OnboardingManager.
class OnboardingPathController final : public eng::Component {
public:
    static constexpr float kHideWithin = 1.0f;      ///< metres (straight line) from the target: no line
    static constexpr float kMeshSearchRadius = 2.0f;  ///< metres around the line's end to find the mesh

    eng::Ref<eng::GameObject> player;          ///< whose feet the line starts at; the game's player when not set
    eng::Ref<eng::LineRenderer> lineRenderer;  ///< the line drawn
    glm::vec3 offset{0.0f};                    ///< added to every corner (lifts the line off the ground)
    float targetOffset = 0.0f;                 ///< metres short of the target the line ends

    template <class V>
    void Describe(V& v)
    {
        v("player", player);
        v("lineRenderer", lineRenderer);
        v("offset", offset);
        v("targetOffset", targetOffset);
    }

    /// The corners last drawn (before `offset`); empty while the line is hidden.
    const eng::nav::NavMeshPath& Path() const { return path_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    eng::GameObject* Player();
    bool TryDraw();
    void Hide();

    eng::Ref<OnboardingManager> manager_;
    eng::nav::NavMeshPath path_;
};
