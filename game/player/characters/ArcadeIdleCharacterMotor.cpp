/*
 * Passes joystick input to the walker and derives the model's facing and animation from how the
 * mover really moves. Input arrives by signal and is only stored; the update then takes over the
 * character's settings, turns the model, feeds the walker and sets the animator, in that order.
 * The mover, the walker and the joystick connection are active only while the motor is enabled.
 */
#include "game/player/characters/ArcadeIdleCharacterMotor.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/TouchJoystick.h"

void ArcadeIdleCharacterMotor::MotorCreated()
{
    // A reference that is already set wins; the search only fills an empty one.
    if (!controller) {
        controller = GetGameObject().GetComponent<eng::CharacterMover>();
    }
    if (!movement) {
        movement = GetGameObject().GetComponent<CharacterMovement>();
    }
}

void ArcadeIdleCharacterMotor::OnEnable()
{
    if (eng::CharacterMover* mover = controller.Get()) {
        mover->SetEnabled(true);
    }
    if (CharacterMovement* walker = movement.Get()) {
        walker->SetEnabled(true);
    }
    // The joystick is looked up at each enabling, so one that appears later is connected only when
    // the motor is enabled again.
    if (TouchJoystick* joystick = TouchJoystick::Instance()) {
        joystickInput_ = joystick->OnInput().Connect([this](glm::vec2 value) { OnInput(value); });
    }
    UpdateParameters();
    ResetLocalRotation(characterTransform.Get());
}

void ArcadeIdleCharacterMotor::OnStart()
{
    ResetLocalRotation(characterTransform.Get());
}

void ArcadeIdleCharacterMotor::OnDisable()
{
    if (eng::CharacterMover* mover = controller.Get()) {
        mover->SetEnabled(false);
    }
    if (CharacterMovement* walker = movement.Get()) {
        walker->SetEnabled(false);
    }
    // Ends the calls into this motor while it is disabled; OnEnable makes a new connection.
    joystickInput_.Reset();
}

void ArcadeIdleCharacterMotor::OnUpdate()
{
    UpdateParameters();
    UpdateRotation();
    UpdateMovement();
    UpdateAnimator();
}

glm::vec3 ArcadeIdleCharacterMotor::Velocity() const
{
    eng::CharacterMover* mover = controller.Get();
    // The mover's velocity, not the input, so turning and animation follow the real movement.
    return mover != nullptr ? mover->Velocity() : glm::vec3(0.0f);
}

bool ArcadeIdleCharacterMotor::MovePosition(const glm::vec3& position)
{
    GetTransform().SetPosition(position);
    eng::PhysicsOf(GetEngine()).SyncTransforms();  // the mover and any sensor on the player are there at once
    return true;
}

bool ArcadeIdleCharacterMotor::LookAt(const glm::vec3& direction)
{
    lookAtDirection = direction;
    return true;
}

bool ArcadeIdleCharacterMotor::MoveBackwards() const
{
    return MovesBackwards(Velocity(), lookAtDirection, moveBackwards);
}

void ArcadeIdleCharacterMotor::UpdateParameters()
{
    FollowCharacter(moveBackwards);
}

void ArcadeIdleCharacterMotor::UpdateRotation()
{
    TurnCharacterModel();
}

void ArcadeIdleCharacterMotor::UpdateMovement()
{
    CharacterMovement* walker = movement.Get();
    if (walker == nullptr) {
        return;
    }
    walker->SetWalkSpeed(moveSpeed);  // the speed multiplier is for navigation agents only
    // The input is not used up: the last value is sent again every update until the joystick
    // reports another, so a stick held still keeps the character walking.
    walker->SetInput(input.x, input.y);
}

void ArcadeIdleCharacterMotor::UpdateAnimator()
{
    // The walker moves in the physics step, so this speed reflects movement already made, not the
    // input just passed on.
    SetAnimatorSpeed(MoveBackwards());
}
