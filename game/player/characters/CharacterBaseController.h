#pragma once

#include "engine/core/Expects.h"
#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/framework/util/StateMachine.h"
#include "game/player/characters/CharacterMotor.h"
#include "game/player/characters/CharacterMoveWithPlatform.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <type_traits>
#include <vector>

class Character;

/// The one entry point through which states and other objects move a character: movement requests go to the
/// current motor, state changes to the character's state machine. `TBaseState` is the root of the character's
/// states, `TAnimationController` the kind of animation controller on its model.
///
/// Every motor starts disabled; the current one (the first of `motors`) is switched on at start. Input gating
/// (DisableInput/EnableInput) switches motors off through the object's component list, so a motor that is not
/// current stays off when input comes back.
template <class TBaseState, class TAnimationController>
class CharacterBaseController : public eng::Component {
public:
    virtual glm::vec3 Velocity() const
    {
        CharacterMotor* motor = currentMotor_.Get();
        return motor != nullptr ? motor->Velocity() : glm::vec3(0.0f);
    }
    /// 0 while the character is not alive, whatever its motor does.
    virtual float CurrentSpeed() const { return IsAlive() ? glm::length(Velocity()) : 0.0f; }
    /// Where the visual model faces.
    virtual glm::vec3 Forward() const { return Model().GetTransform().Forward(); }
    virtual bool IsAlive() const { return isAlive_; }
    void SetAlive(bool alive) { isAlive_ = alive; }
    virtual eng::GameObject* ActivePlatform() const
    {
        CharacterMoveWithPlatform* follower = moveWithPlatform_.Get();
        return follower != nullptr ? follower->ActivePlatform() : nullptr;
    }
    virtual void SetActivePlatform(eng::GameObject* platform)
    {
        if (CharacterMoveWithPlatform* follower = moveWithPlatform_.Get()) {
            follower->SetActivePlatform(platform);
        }
    }

    /// Straight distance from the character's own object (not its model) to `destination`, within `maxDistance`.
    virtual bool HasReached(const glm::vec3& destination, float maxDistance) const
    {
        return glm::distance(GetTransform().Position(), destination) <= maxDistance;
    }
    virtual bool MovePosition(const glm::vec3& position)
    {
        CharacterMotor* motor = currentMotor_.Get();
        return motor != nullptr && motor->MovePosition(position);
    }
    /// Looks from the model toward the target; a null target clears the look direction.
    virtual bool LookAt(const eng::Transform* target)
    {
        if (target == nullptr) {
            return LookAt(glm::vec3(0.0f));
        }
        return LookAt(target->Position() - Model().GetTransform().Position());
    }
    virtual bool LookAt(const glm::vec3& direction)
    {
        CharacterMotor* motor = currentMotor_.Get();
        return motor != nullptr && motor->LookAt(direction);
    }
    virtual bool Stop()
    {
        CharacterMotor* motor = currentMotor_.Get();
        return motor != nullptr && motor->Stop();
    }
    virtual bool IsMoving() const { return glm::length(Velocity()) > 0.0f; }
    virtual bool SetDestination(const glm::vec3& position)
    {
        CharacterMotor* motor = currentMotor_.Get();
        return motor != nullptr && motor->SetDestination(position);
    }

    Character* CurrentCharacter() const { return currentCharacter_.Get(); }
    CharacterMotor* CurrentMotor() const { return currentMotor_.Get(); }
    eng::Rigidbody* GetRigidbody() const { return rigidbody_.Get(); }
    StateMachine* GetStateMachine() const { return stateMachine_.Get(); }
    CharacterMoveWithPlatform* GetMoveWithPlatform() const { return moveWithPlatform_.Get(); }

    /// Switches off every motor on the character's object (the joystick no longer moves the player).
    void DisableInput()
    {
        for (CharacterMotor* motor : GetGameObject().template GetComponents<CharacterMotor>()) {
            motor->SetEnabled(false);
        }
    }
    /// Switches the current motor back on; the others stay as they are.
    void EnableInput()
    {
        if (CharacterMotor* motor = currentMotor_.Get()) {
            motor->SetEnabled(true);
        }
    }
    /// Does nothing when `motor` is already current (a disabled current motor stays disabled).
    void SetCurrentMotor(CharacterMotor* motor)
    {
        if (motor == currentMotor_.Get()) {
            return;
        }
        DisableInput();
        currentMotor_ = motor;
        if (motor != nullptr) {
            motor->SetEnabled(true);
        }
    }
    void SetCurrentMotor(int index)
    {
        eng::Expects(index >= 0 && static_cast<std::size_t>(index) < motors.size(), "Invalid motor index");
        SetCurrentMotor(motors[static_cast<std::size_t>(index)].Get());
    }
    template <class T>
    void SetCurrentMotor()
    {
        static_assert(std::is_base_of_v<CharacterMotor, T>, "motors derive from CharacterMotor");
        SetCurrentMotor(GetGameObject().template GetComponent<T>());
    }

    /// The state of that type on the character (added when missing); null without a state machine.
    template <class T>
    T* GetState()
    {
        StateMachine* machine = stateMachine_.Get();
        return machine != nullptr ? &machine->template GetState<T>() : nullptr;
    }
    /// A request, applied by the state machine in its next update; nothing without a state machine.
    template <class T>
    void ChangeState()
    {
        if (StateMachine* machine = stateMachine_.Get()) {
            machine->template ChangeState<T>();
        }
    }

    eng::Ref<eng::GameObject> character;           ///< the visual model's root; motors turn it
    eng::Ref<TAnimationController> animation;      ///< the model's animation controller
    std::vector<eng::Ref<CharacterMotor>> motors;  ///< the first is the one the character starts with

protected:
    CharacterBaseController() = default;

    template <class V>
    void DescribeCharacter(V& v)
    {
        v("character", character);
        v("animation", animation);
        v("motors", motors);
    }

    /// The model, or the character's own object when no model is set.
    eng::GameObject& Model() const
    {
        eng::GameObject* model = character.Get();
        return model != nullptr ? *model : GetGameObject();
    }

    // Closed, so that a character kind cannot skip finding its parts or switching its motor on; kinds add their own
    // work in CharacterCreated and CharacterStarted.
    void OnCreate() final
    {
        eng::GameObject& object = GetGameObject();
        rigidbody_ = object.template GetComponent<eng::Rigidbody>();
        moveWithPlatform_ = object.template GetComponent<CharacterMoveWithPlatform>();
        stateMachine_ = &object.template GetOrAddComponent<StateMachine>();
        if (!motors.empty()) {
            currentMotor_ = motors.front();
        }
        DisableInput();
        CharacterCreated();
    }
    void OnStart() final
    {
        if (CharacterMotor* motor = currentMotor_.Get()) {
            motor->SetEnabled(true);
        }
        CharacterStarted();
    }
    virtual void CharacterCreated() {}
    virtual void CharacterStarted() {}

    eng::Ref<Character> currentCharacter_;  ///< the avatar in use; set by the kinds that have avatars

private:
    bool isAlive_ = true;
    eng::Ref<CharacterMotor> currentMotor_;  ///< receives every movement request
    eng::Ref<eng::Rigidbody> rigidbody_;
    eng::Ref<StateMachine> stateMachine_;
    eng::Ref<CharacterMoveWithPlatform> moveWithPlatform_;
};
