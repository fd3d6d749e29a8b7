#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/framework/util/State.h"
#include "game/framework/util/StateTransition.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <type_traits>

/// Runs one character's current state every frame and switches states on request. A request is only recorded;
/// the machine applies it in its next update, through its transition. Idle (nothing pending), pending (a request
/// waits for the next update) and in transition (the old state has exited, the new one has not entered yet).
class StateMachine : public eng::Component {
public:
    /// One completed switch, for the developer tools and tests. Type names; empty for no state.
    struct Switch {
        double time = 0.0;  ///< unscaled seconds when the new state became current
        std::string from;
        std::string to;
    };
    static constexpr std::size_t kHistoryLength = 16;
    /// A machine that fills its whole history within this many unscaled seconds has not settled on any state.
    static constexpr double kSettleWindow = 1.0;

    std::optional<StateTransition> m_StateTransition;  ///< authored; none means the default record (no delay)

    template <class V>
    void Describe(V& v)
    {
        v("m_StateTransition", m_StateTransition);
    }

    /// The current state, or nullptr.
    State* CurrentState() const { return currentState_.Get(); }
    /// A request, applied in the next update. Ignored when it is the current or the pending state; otherwise it
    /// replaces any earlier pending request. nullptr cancels a pending request. During a transition the outgoing
    /// state's ExitState has no say (its requests are ignored), while a request made inside the incoming state's
    /// EnterState is kept: once that state is current it is pending, and the next update applies it.
    void SetCurrentState(State* state);
    /// The same request as SetCurrentState.
    void Transition(State* state) { SetCurrentState(state); }

    /// The T on this machine's object, added when there is none; so a character has one state of each type.
    template <class T>
    T& GetState()
    {
        static_assert(std::is_base_of_v<State, T>, "states derive from State");
        return GetGameObject().GetOrAddComponent<T>();
    }
    template <class T>
    void ChangeState()
    {
        SetCurrentState(&GetState<T>());
    }

    /// The assigned transition record, or the default one, made once and kept.
    StateTransition& GetStateTransition();

    State* PendingState() const { return nextState_.Get(); }
    bool InTransition() const { return inTransition_; }
    /// The last switches, oldest first, at most kHistoryLength.
    const std::deque<Switch>& History() const { return history_; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void BeginTransition();
    void FinishTransition(std::uint64_t transition);
    /// The delayed enter of a running transition was a routine of this machine and stopped with it: the old state
    /// has exited, so no state is current, and the request stays pending to enter when the machine runs again.
    void AbandonTransition();
    void RecordSwitch(std::string from, const State* to);

    eng::Ref<State> nextState_;
    eng::Ref<State> currentState_;
    bool inTransition_ = false;
    bool awaitingEnter_ = false;  ///< the transition returned before its new state entered
    bool entering_ = false;       ///< the incoming state's EnterState runs
    eng::Ref<State> requestedOnEnter_;
    bool hasRequestOnEnter_ = false;
    std::uint64_t transitionId_ = 0;  ///< so that only the running transition can complete
    std::string transitionFrom_;
    std::deque<Switch> history_;
    bool unsettledReported_ = false;
};
