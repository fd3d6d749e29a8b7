/*
 * Steers a character through its navigation agent while turning the model itself. Each frame the
 * character's settings are taken over first, so that the turning, the agent's speed and the
 * animator work with current values. Orders to move or stop need an agent that is enabled and on
 * the mesh, whereas reading the velocity or setting the speed only needs one that exists. The
 * agent is switched on and off together with the motor.
 */
#include "game/player/characters/AICharacterMotor.h"

#include "game/player/characters/AICharacterController.h"

void AICharacterMotor::MotorCreated()
{
    agent = GetGameObject().GetComponent<eng::nav::NavMeshAgent>();
    if (eng::nav::NavMeshAgent* walker = agent.Get()) {
        walker->updateRotation = false;  // the motor turns the model, not the agent the object
    }
}

void AICharacterMotor::OnEnable()
{
    if (eng::nav::NavMeshAgent* walker = agent.Get()) {
        walker->SetEnabled(true);
    }
    // Done here as well, so the settings are already taken over before the first update.
    UpdateParameters();
    ResetLocalRotation(characterTransform.Get());
}

void AICharacterMotor::OnStart()
{
    ResetLocalRotation(characterTransform.Get());
}

void AICharacterMotor::OnDisable()
{
    if (eng::nav::NavMeshAgent* walker = agent.Get()) {
        walker->SetEnabled(false);
    }
}

void AICharacterMotor::OnUpdate()
{
    UpdateParameters();
    UpdateRotation();
    UpdateMovement();
    UpdateAnimator();
}

eng::nav::NavMeshAgent* AICharacterMotor::UsableAgent() const
{
    eng::nav::NavMeshAgent* walker = agent.Get();
    // The null test must come first, as the other two call into the agent.
    if (walker == nullptr || !walker->IsActiveAndEnabled() || !walker->IsOnNavMesh()) {
        return nullptr;
    }
    return walker;
}

glm::vec3 AICharacterMotor::Velocity() const
{
    eng::nav::NavMeshAgent* walker = agent.Get();
    return walker != nullptr ? walker->Velocity() : glm::vec3(0.0f);
}

bool AICharacterMotor::MovePosition(const glm::vec3& position)
{
    // A usable agent moves the object, so it is told to jump itself; otherwise the transform is
    // written directly.
    if (eng::nav::NavMeshAgent* walker = UsableAgent()) {
        walker->Warp(position);
    } else {
        GetTransform().SetPosition(position);
    }
    return true;
}

bool AICharacterMotor::SetDestination(const glm::vec3& position)
{
    eng::nav::NavMeshAgent* walker = UsableAgent();
    if (walker == nullptr) {
        return false;
    }
    // Stop leaves this flag set, so it has to be lifted before a new destination is given.
    walker->isStopped = false;
    return walker->SetDestination(position);
}

bool AICharacterMotor::Stop()
{
    // Stopping counts as done even without a usable agent, unlike SetDestination, which then
    // answers false.
    if (eng::nav::NavMeshAgent* walker = UsableAgent()) {
        walker->isStopped = true;
    }
    return true;
}

bool AICharacterMotor::LookAt(const glm::vec3& direction)
{
    lookAtDirection = direction;
    return true;
}

bool AICharacterMotor::MoveBackwards() const
{
    // Judged by the agent's actual velocity against the look direction, not by the destination
    // asked for.
    return MovesBackwards(Velocity(), lookAtDirection, reverse);
}

void AICharacterMotor::UpdateParameters()
{
    FollowCharacter(reverse);
}

void AICharacterMotor::UpdateRotation()
{
    TurnCharacterModel();
}

void AICharacterMotor::UpdateMovement()
{
    eng::nav::NavMeshAgent* walker = agent.Get();
    AICharacterController* owner = character.Get();
    if (walker == nullptr || owner == nullptr) {
        return;
    }
    // With a moveSpeed of 8 and a multiplier of 1.5 the agent gets 12. Written every frame, so a
    // change to either value reaches the agent at the next update.
    walker->speed = moveSpeed * owner->moveSpeedMultiplier;
}

void AICharacterMotor::UpdateAnimator()
{
    SetAnimatorSpeed(MoveBackwards());
}
