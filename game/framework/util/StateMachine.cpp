/*
 * Keeps a character's current and pending state and moves between them in the frame update. A
 * request sets nextState_; the next update starts the transition, whose callbacks mark the enter
 * and then make the pending state current. Each transition carries a number, so a callback from an
 * abandoned one is ignored.
 */
#include "game/framework/util/StateMachine.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

#include <string_view>
#include <utility>

namespace {

std::string NameOf(const State* state)
{
    return state != nullptr ? std::string(state->TypeName()) : std::string();
}

std::string_view Shown(const std::string& name)
{
    return name.empty() ? std::string_view("none") : name;
}

}  // namespace

// Asking for the current state does not withdraw another request: with A current and B pending, a
// request for A is dropped and B still enters.
void StateMachine::SetCurrentState(State* state)
{
    if (inTransition_) {
        if (entering_) {
            requestedOnEnter_ = state;
            // A separate flag, because a request for nullptr is a request too and the empty handle
            // alone could not show it.
            hasRequestOnEnter_ = true;
        }
        return;
    }
    if (nextState_ == state || currentState_ == state) {
        return;
    }
    nextState_ = state;
}

StateTransition& StateMachine::GetStateTransition()
{
    if (!m_StateTransition) {
        m_StateTransition.emplace();
    }
    return *m_StateTransition;
}

void StateMachine::OnUpdate()
{
    if (nextState_.IsStale()) {  // the requested state was destroyed before it could enter
        nextState_.Reset();
    }
    if (nextState_) {
        if (!inTransition_) {
            BeginTransition();
        }
        // nextState_ stays set through the enter delay, so neither the exited state nor the
        // waiting one is updated meanwhile.
        return;
    }
    if (State* current = currentState_.Get()) {
        current->UpdateState();
    }
}

void StateMachine::OnDisable()
{
    if (awaitingEnter_) {
        AbandonTransition();
    }
}

void StateMachine::BeginTransition()
{
    inTransition_ = true;
    // Both callbacks capture this number. If transition 4 is abandoned the counter goes to 5 and
    // the retry runs as 6, so a late callback holding 4 does nothing.
    const std::uint64_t transition = ++transitionId_;
    State* from = currentState_.Get();
    // The name is copied now because the old state may be destroyed before the switch is recorded.
    transitionFrom_ = NameOf(from);
    hasRequestOnEnter_ = false;
    requestedOnEnter_.Reset();
    GetStateTransition().Transition(
        *this, from, nextState_.Get(),
        [self = eng::Ref<StateMachine>(this), transition] {
            if (StateMachine* machine = self.Get()) {
                machine->FinishTransition(transition);
            }
        },
        [self = eng::Ref<StateMachine>(this), transition] {
            if (StateMachine* machine = self.Get(); machine != nullptr && transition == machine->transitionId_) {
                machine->entering_ = true;
            }
        });
    if (!inTransition_ || transition != transitionId_) {
        return;  // done within the call
    }
    awaitingEnter_ = true;
    if (!IsActiveAndEnabled()) {  // disabled from inside ExitState: the delayed enter could not even start
        AbandonTransition();
    }
}

void StateMachine::FinishTransition(std::uint64_t transition)
{
    if (!inTransition_ || transition != transitionId_) {
        return;
    }
    currentState_ = nextState_;
    nextState_.Reset();
    inTransition_ = false;
    awaitingEnter_ = false;
    entering_ = false;
    RecordSwitch(std::move(transitionFrom_), currentState_.Get());
    // Must follow the clearing of inTransition_, or SetCurrentState would drop the request.
    if (hasRequestOnEnter_) {  // asked for by the state that just entered: pending now, applied next update
        hasRequestOnEnter_ = false;
        State* requested = requestedOnEnter_.Get();
        requestedOnEnter_.Reset();
        SetCurrentState(requested);
    }
}

// Leaves nextState_ alone. The retry has no old state to exit, so it enters without the delay.
void StateMachine::AbandonTransition()
{
    ++transitionId_;
    inTransition_ = false;
    awaitingEnter_ = false;
    entering_ = false;
    hasRequestOnEnter_ = false;
    requestedOnEnter_.Reset();
    currentState_.Reset();
    RecordSwitch(std::move(transitionFrom_), nullptr);
}

void StateMachine::RecordSwitch(std::string from, const State* to)
{
    const double now = GetEngine().GetTime().UnscaledTime();
    history_.push_back({now, std::move(from), NameOf(to)});
    if (history_.size() > kHistoryLength) {
        history_.pop_front();
    }
    // With 16 entries, the oldest at 10.0 s and the newest at 10.9 s, the span of 0.9 s triggers
    // the warning; a newest entry at 11.0 s does not. It is logged once per machine.
    if (unsettledReported_ || history_.size() < kHistoryLength || now - history_.front().time >= kSettleWindow) {
        return;
    }
    unsettledReported_ = true;
    eng::log::Warn("[StateMachine] '{}' switched state {} times within {} s without settling (last {} -> {})",
                   GetGameObject().Name(), kHistoryLength, kSettleWindow, Shown(history_.back().from),
                   Shown(history_.back().to));
}
