#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/player/characters/CharacterMotor.h"

/// Walks a customer or worker over the navigation mesh through the navigation agent on its object. The agent moves
/// the object; this motor turns the model and sets the agent's speed and the animator's "Speed".
class AICharacterMotor : public CharacterMotor {
public:
    bool reverse = false;                    ///< may walk backwards, taken from the character
    eng::Ref<eng::nav::NavMeshAgent> agent;  ///< on the same object, found at creation

    template <class V>
    void Describe(V& v)
    {
        v("camera", camera);
    }

    eng::nav::NavMeshAgent* Agent() const { return agent.Get(); }

    glm::vec3 Velocity() const override;
    /// Warps the agent there when it is on the mesh, else puts the object there; true.
    bool MovePosition(const glm::vec3& position) override;
    /// False when the agent is missing, disabled or off the mesh; else the agent's answer, with its stop lifted.
    bool SetDestination(const glm::vec3& position) override;
    bool Stop() override;
    bool LookAt(const glm::vec3& direction) override;

protected:
    void MotorCreated() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    virtual void UpdateParameters();
    virtual void UpdateAnimator();
    virtual void UpdateMovement();
    virtual void UpdateRotation();
    bool MoveBackwards() const;

private:
    /// Exists, is enabled and stands on the mesh.
    eng::nav::NavMeshAgent* UsableAgent() const;
};
