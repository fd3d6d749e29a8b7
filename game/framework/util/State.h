#pragma once

#include "engine/scene/Component.h"

/// One behaviour of a character, as a component on the character's object. Its StateMachine calls these; a state
/// never calls them on itself. All three do nothing unless a state overrides them.
class State : public eng::Component {
public:
    /// When the machine switches to this state (at once, or after the transition's delay).
    virtual void EnterState() {}
    /// Once per frame while this state is current and no switch is pending.
    virtual void UpdateState() {}
    /// When the machine switches away from this state, before the next one enters.
    virtual void ExitState() {}
};
