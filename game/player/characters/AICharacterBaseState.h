#pragma once

#include "engine/core/Object.h"
#include "game/framework/util/State.h"

#include <glm/vec3.hpp>

class AICharacterController;

/// The root of every character state. It knows its character; `destination` and `direction` are free for the
/// states built on it.
class AICharacterBaseState : public State {
public:
    eng::Ref<AICharacterController> character;  ///< on the same object, found at creation
    glm::vec3 destination{0.0f};
    glm::vec3 direction{0.0f};

protected:
    /// Closed so that finding the character cannot be forgotten; states add their own work in StateCreated.
    void OnCreate() final;
    virtual void StateCreated() {}
};
