#pragma once

#include "game/player/characters/AICharacterBaseState.h"
#include "game/player/characters/CharacterAnimationController.h"
#include "game/player/characters/CharacterBaseController.h"
#include "game/player/characters/IAICharacter.h"

/// The character controller of the game: the player, customers and workers. Its speeds are read by the motors
/// every frame, so changing them takes effect at once.
class AICharacterController : public CharacterBaseController<AICharacterBaseState, CharacterAnimationController>,
                              public IAICharacter {
    using Base = CharacterBaseController<AICharacterBaseState, CharacterAnimationController>;

public:
    float moveSpeed = 8.0f;            ///< metres per second
    float moveBackwardsSpeed = 5.0f;   ///< metres per second, walking against the look direction
    bool moveBackwards = false;        ///< whether the character walks backwards rather than turning round
    float rotationSpeed = 10.0f;       ///< interpolation factor per frame toward the target facing; 1 and above snap
    float moveSpeedMultiplier = 1.0f;  ///< applied to navigation agents only

    template <class V>
    void Describe(V& v)
    {
        DescribeCharacter(v);
        v("moveSpeed", moveSpeed);
        v("moveBackwardsSpeed", moveBackwardsSpeed);
        v("moveBackwards", moveBackwards);
        v("rotationSpeed", rotationSpeed);
        v("moveSpeedMultiplier", moveSpeedMultiplier);
    }

    CharacterAnimationController* Animation() const override { return animation.Get(); }
    glm::vec3 Velocity() const override { return Base::Velocity(); }
    glm::vec3 Forward() const override { return Base::Forward(); }
    eng::GameObject* ActivePlatform() const override { return Base::ActivePlatform(); }
    bool MovePosition(const glm::vec3& position) override { return Base::MovePosition(position); }
    bool HasReached(const glm::vec3& destination, float maxDistance) const override
    {
        return Base::HasReached(destination, maxDistance);
    }
    bool LookAt(const eng::Transform* target) override { return Base::LookAt(target); }
    bool LookAt(const glm::vec3& direction) override { return Base::LookAt(direction); }
    bool Stop() override { return Base::Stop(); }
    bool IsMoving() const override { return Base::IsMoving(); }
    bool SetDestination(const glm::vec3& position) override { return Base::SetDestination(position); }
    void SetActivePlatform(eng::GameObject* platform) override { Base::SetActivePlatform(platform); }

protected:
    void OnUpdate() final;
    /// A hook for choosing the next state each frame; no character of the game uses it: states and service points
    /// switch states themselves.
    virtual void NextState() {}
    /// Per-frame work of the character kinds built on this one, after NextState.
    virtual void CharacterUpdated() {}
};
