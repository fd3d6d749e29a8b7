#include "game/player/characters/ArcadeIdlePlayerMotor.h"

#include "engine/scene/Engine.h"
#include "game/player/characters/AICharacterController.h"

#include <algorithm>

AICharacterController* ArcadeIdlePlayerMotor::FindPlayer(eng::Engine& engine)
{
    auto* motor = engine.FindObjectOfType<ArcadeIdlePlayerMotor>(true);
    if (motor == nullptr) {
        return nullptr;
    }
    // Before its creation hook (an object never switched on) the motor has not looked for its character yet.
    if (AICharacterController* owner = motor->character.Get()) {
        return owner;
    }
    return motor->GetGameObject().GetComponent<AICharacterController>();
}

bool ArcadeIdlePlayerMotor::Gathering() const
{
    const eng::Animator* model = animator.Get();
    return model != nullptr && model->GetBool(kGatheringParameter);
}

void ArcadeIdlePlayerMotor::UpdateMovement()
{
    CharacterMovement* walker = movement.Get();
    if (walker == nullptr) {
        return;
    }
    // moveSpeed clamped to 0..half of it, written so that a negative authored speed cannot invert the bounds.
    const float speed =
        Gathering() ? std::max(0.0f, std::min(moveSpeed, moveSpeed * kGatheringSpeedFactor)) : moveSpeed;
    walker->SetWalkSpeed(speed);
    walker->SetInput(input.x, input.y);
}

void ArcadeIdlePlayerMotor::UpdateAnimator()
{
    eng::Animator* model = animator.Get();
    if (model == nullptr) {
        return;
    }
    float speed = AnimatorSpeed(Velocity(), MoveBackwards());
    if (Gathering()) {
        speed = std::clamp(speed, 0.0f, kGatheringSpeedFactor);
    }
    model->SetFloat("Speed", speed);
}
