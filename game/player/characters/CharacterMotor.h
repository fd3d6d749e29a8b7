#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class AICharacterController;

/// Turns a character's movement requests into motion, turns its visual model and drives the model's animator.
/// A character switches between its motors (AICharacterController::SetCurrentMotor); only the enabled one runs.
class CharacterMotor : public eng::Component {
public:
    /// The direction a model was last turned toward and the rotation that faces it, so that a walker going straight
    /// or a customer looking one way does not work the same rotation out again every frame.
    struct Facing {
        glm::vec3 direction{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< eng::LookRotation(direction)
        bool known = false;
    };

    /// Metres per second of game time.
    virtual glm::vec3 Velocity() const { return velocity_; }
    float CurrentSpeed() const { return glm::length(Velocity()); }

    virtual bool MovePosition(const glm::vec3& /*position*/) { return false; }
    virtual bool SetDestination(const glm::vec3& /*position*/) { return false; }
    virtual bool Stop() { return false; }
    /// A zero direction clears the look direction: the model then turns along the velocity.
    virtual bool LookAt(const glm::vec3& /*direction*/) { return false; }

    eng::Ref<AICharacterController> character;  ///< on the same object, found at creation

    // What a walking motor (agent or joystick) drives: filled from the character by FollowCharacter.
    float moveSpeed = 8.0f;  ///< metres per second, taken from the character every frame
    float rotationSpeed = 10.0f;
    eng::Ref<eng::GameObject> characterTransform;  ///< the model, taken from the character
    eng::Ref<eng::Animator> animator;              ///< the model's animator, taken from the character
    eng::Ref<eng::GameObject> camera;              ///< kept for the editor; not read
    glm::vec3 lookAtDirection{0.0f};

protected:
    CharacterMotor() = default;

    /// Closed so that finding the character cannot be forgotten; motors add their own work in MotorCreated.
    void OnCreate() final;
    virtual void MotorCreated() {}

    // The rules both kinds of motor share.
    /// Walking against the look direction: only with a look direction and the backwards flag set.
    static bool MovesBackwards(const glm::vec3& velocity, const glm::vec3& lookAtDirection, bool backwardsAllowed);
    /// Turns the model toward the look direction, else along the level velocity, with a normalised linear
    /// interpolation by `rotationSpeed` (no frame time: the factor is clamped to 0..1, so 10 faces at once).
    /// `facing`, when given, remembers the last direction's rotation between calls.
    static void TurnModel(eng::GameObject& model, const glm::vec3& lookAtDirection, const glm::vec3& velocity,
                          float rotationSpeed, Facing* facing = nullptr);
    /// The animator's "Speed": 1 while moving, 0 at rest, negative walking backwards.
    static float AnimatorSpeed(const glm::vec3& velocity, bool backwards);
    /// A rotation left on the motor's object moves onto the model, so that the object itself stays unrotated and
    /// the joystick's axes stay the world's.
    void ResetLocalRotation(eng::GameObject* model);

    // A walking motor's per-frame steps over the fields above.
    /// Takes the character's turning speed, model, animator and backwards flag (into `backwardsAllowed`), and its
    /// walk speed for the way the motor walks now: the backwards speed against the look direction. Nothing without
    /// a character.
    void FollowCharacter(bool& backwardsAllowed);
    /// TurnModel on the model toward the look direction, while there is a model.
    void TurnCharacterModel();
    /// Sets the animator's "Speed" (AnimatorSpeed), while there is an animator.
    void SetAnimatorSpeed(bool backwards);

    glm::vec3 velocity_{0.0f};

private:
    Facing facing_;  ///< TurnCharacterModel's
};
