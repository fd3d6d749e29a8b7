#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/player/characters/ICharacterAnimationController.h"

/// Sits on a character's visual model beside its animator. It passes the animator's "ResourceHit" clip event (the
/// frame where a tool strikes) on to whoever gathers, and switches between animation and ragdoll.
class CharacterAnimationController : public eng::Component, public ICharacterAnimationController {
public:
    static constexpr const char* kResourceHitEvent = "ResourceHit";

    eng::Animator* Animator() const override { return animator.Get(); }

    /// The tool struck; raised by the animator's event of that name.
    void ResourceHit();
    eng::Sink<void()> OnResourceHit() { return onResourceHit_; }

    /// The animator stops and the model's ragdoll takes over.
    void EnableRagdoll();
    void DisableRagdoll();

    eng::Ref<eng::Animator> animator;  ///< on the same object, found at creation

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Signal<void()> onResourceHit_;
    eng::ScopedConnection clipEvents_;
};
