#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/physics/CharacterMover.h"
#include "game/player/characters/CharacterMotor.h"
#include "game/player/characters/CharacterMovement.h"

#include <glm/glm.hpp>

/// Walks a character under the joystick: the joystick's input goes to the walker (CharacterMovement), which moves
/// the capsule character mover in the physics step. Needs the mover and the walker on its object.
class ArcadeIdleCharacterMotor : public CharacterMotor {
public:
    bool moveBackwards = false;                ///< may walk backwards, taken from the character
    eng::Ref<eng::CharacterMover> controller;  ///< on the same object, found at creation when not set
    eng::Ref<CharacterMovement> movement;      ///< on the same object, found at creation when not set
    glm::vec2 input{0.0f};                     ///< the joystick's last input

    template <class V>
    void Describe(V& v)
    {
        v("camera", camera);
        v("controller", controller);
        v("movement", movement);
    }

    /// The mover's velocity.
    glm::vec3 Velocity() const override;
    /// Puts the object there at once, physics shapes included; true.
    bool MovePosition(const glm::vec3& position) override;
    bool LookAt(const glm::vec3& direction) override;
    /// The joystick's input, stored for the next update.
    void OnInput(glm::vec2 value) { input = value; }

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
    eng::ScopedConnection joystickInput_;
};
