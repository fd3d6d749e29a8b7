/*
 * Plays a graph of animation states on a game object. Setters write parameter values, and each
 * step tests the transitions out of the current state against those values and the state's clock,
 * switches state or moves the clock on, and emits the clip events passed on the way. The graph is
 * looked up on first use, and from then on values_ runs parallel to the graph's parameters while
 * state_ indexes its states. Listeners run in the middle of a step and may set parameters or
 * disable the animator, so the step looks again after events and stops once the animator is
 * inactive.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr int kMaxSwitchesPerStep = 32;  // a graph that keeps switching without time passing is cut off here
constexpr int kMaxLoopsPerStep = 64;     // clip events of at most this many loops fire in one step
// Absorbs rounding where the clock is compared with an exit time; it is applied both to clip
// fractions and to seconds.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

void Animator::OnCreate()
{
    AnimatorsOf(GetEngine()).Register(*this);
}

// Const because getters reach it too. The resolved mark is set before the lookup and stays when
// the lookup fails. With an empty controller name the lookup is skipped and a graph already held
// is used.
void Animator::ResolveGraph() const
{
    {
        resolved_ = true;
        if (!controller.empty()) {
            graph_ = AnimatorsOf(GetEngine()).FindGraph(controller);
            if (graph_ == nullptr) {
                log::Error("[Animator] {}: its graph \"{}\" cannot be used; the animator stands still",
                           GetGameObject().Name(), controller);
            }
        }
        if (graph_ != nullptr) {
            values_.clear();
            for (const AnimatorParameter& parameter : graph_->parameters) {
                // A trigger starts unset whatever default the graph gives it.
                values_.push_back(parameter.type == AnimatorParameterType::Trigger ? 0.0
                                                                                   : parameter.defaultValue.value);
            }
            // Resolving on first use is not a change anyone can see: the animator was in its default state all along.
            const_cast<Animator*>(this)->Enter(graph_->defaultStateIndex);
        }
    }
}

// Turns a name into an index into values_, or -1 when there is no graph, no such parameter or a
// parameter of another type. Callers treat -1 as "do nothing" or "return zero". With orTrigger
// set, a trigger is accepted in place of the asked type.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool orTrigger) const
{
    EnsureGraph();
    if (graph_ == nullptr) {
        return -1;  // no graph: already reported, or none wanted
    }
    const int index = graph_->FindParameter(name);
    if (index >= 0) {
        const AnimatorParameterType actual = graph_->parameters[static_cast<std::size_t>(index)].type;
        if (actual == type || (orTrigger && actual == AnimatorParameterType::Trigger)) {
            return index;
        }
    }
    // The insert succeeds once per name, so a call repeated each frame logs a single warning.
    if (warned_.insert(std::string(name)).second) {
        log::Warn("[Animator] {}: graph \"{}\" has no {} parameter \"{}\"", GetGameObject().Name(), controller,
                  data::EnumName(type), name);
    }
    return -1;
}

bool Animator::HasParameter(std::string_view name) const
{
    EnsureGraph();
    return graph_ != nullptr && graph_->FindParameter(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (const int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) {
        values_[static_cast<std::size_t>(i)] = value ? 1.0 : 0.0;
    }
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (const int i = Parameter(name, AnimatorParameterType::Float); i >= 0) {
        values_[static_cast<std::size_t>(i)] = value;
    }
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (const int i = Parameter(name, AnimatorParameterType::Int); i >= 0) {
        values_[static_cast<std::size_t>(i)] = value;
    }
}

void Animator::SetTrigger(std::string_view name)
{
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) {
        values_[static_cast<std::size_t>(i)] = 1.0;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) {
        values_[static_cast<std::size_t>(i)] = 0.0;
    }
}

// Also reads a trigger, true while it is set and not yet consumed; reading does not consume it.
bool Animator::GetBool(std::string_view name) const
{
    const int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0;
}

float Animator::GetFloat(std::string_view name) const
{
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? static_cast<float>(values_[static_cast<std::size_t>(i)]) : 0.0f;
}

int Animator::GetInteger(std::string_view name) const
{
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}

// Restarts the clock even when the state is the one already playing. The start flag lets an event
// at time 0 fire on the first advance.
void Animator::Enter(int state)
{
    state_ = state;
    time_ = 0.0;
    atStateStart_ = true;
}

// All conditions must hold, so a transition without conditions passes. Numbers are compared
// exactly, with no tolerance for Equals or NotEqual.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const AnimatorCondition& condition : transition.conditions) {
        const double value = values_[static_cast<std::size_t>(condition.parameterIndex)];
        const double threshold = condition.threshold;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value != 0.0;
                break;
            case AnimatorConditionMode::IfNot:
                holds = value == 0.0;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// The graph's ready-made list of transitions out of the current state, or null when that table
// does not match the states; callers then scan all transitions.
const std::vector<int>* Animator::Leaving() const
{
    const auto index = static_cast<std::size_t>(state_);
    return graph_->leaving.size() == graph_->states.size() ? &graph_->leaving[index] : nullptr;
}

// Without a matching table the answer is true, the cautious one: Step then keeps looking for
// transitions instead of ending early.
bool Animator::LeavesOnTime() const
{
    const auto index = static_cast<std::size_t>(state_);
    return graph_->leavesOnTime.size() != graph_->states.size() || graph_->leavesOnTime[index];
}

bool Animator::MayTake(const AnimatorTransition& transition) const
{
    if (transition.hasExitTime && NormalizedTime() + kTimeEpsilon < transition.exitTime) {
        return false;
    }
    return ConditionsHold(transition);
}

const AnimatorTransition* Animator::FindTransition() const
{
    // Transitions from "Any" come first; each group in file order. "Any" never re-enters the state it targets.
    if (const std::vector<int>* leaving = Leaving()) {
        for (const int index : *leaving) {
            const AnimatorTransition& transition = graph_->transitions[static_cast<std::size_t>(index)];
            if (MayTake(transition)) {
                return &transition;
            }
        }
        return nullptr;
    }
    // A negative fromIndex marks an "Any" transition. Two passes over the same list give that
    // group priority wherever its entries stand.
    for (const bool fromAny : {true, false}) {
        for (const AnimatorTransition& transition : graph_->transitions) {
            const bool isAny = transition.fromIndex < 0;
            if (isAny != fromAny || (!isAny && transition.fromIndex != state_) ||
                (isAny && transition.toIndex == state_)) {
                continue;
            }
            if (MayTake(transition)) {
                return &transition;
            }
        }
    }
    return nullptr;
}

// Seconds until the next exit time still ahead, or infinity. An exit at 0.75 of a 2 s clip lies at
// 1.5 s, so at 1.2 s the result is 0.3. Conditions are not tested here: a stop where they fail
// just leads to more playing, and since exits already reached are left out, each stop moves the
// clock forward.
double Animator::TimeToNextExit() const
{
    double next = std::numeric_limits<double>::infinity();
    const double length = Current().length;
    auto consider = [&](const AnimatorTransition& transition) {
        if (!transition.hasExitTime) {
            return;
        }
        const double at = transition.exitTime * length;
        if (at > time_ + kTimeEpsilon) {
            next = std::min(next, at - time_);
        }
    };
    if (const std::vector<int>* leaving = Leaving()) {
        for (const int index : *leaving) {
            consider(graph_->transitions[static_cast<std::size_t>(index)]);
        }
        return next;
    }
    for (const AnimatorTransition& transition : graph_->transitions) {
        if (transition.fromIndex == state_ || (transition.fromIndex < 0 && transition.toIndex != state_)) {
            consider(transition);
        }
    }
    return next;
}

// Consumes the triggers named in this transition's conditions; other triggers stay set for later
// transitions.
void Animator::Take(const AnimatorTransition& transition)
{
    for (const AnimatorCondition& condition : transition.conditions) {
        if (graph_->parameters[static_cast<std::size_t>(condition.parameterIndex)].type ==
            AnimatorParameterType::Trigger) {
            values_[static_cast<std::size_t>(condition.parameterIndex)] = 0.0;
        }
    }
    Enter(transition.toIndex);
}

// Returns false when a listener has left the animator inactive, which tells the callers to stop
// playing.
bool Animator::Fire(const AnimatorClipEvent& event)
{
    const std::shared_ptr<const AnimatorGraph> keep = graph_;  // the event lives in the graph
    onClipEvent_.Emit(*this, event);
    return IsActiveAndEnabled();
}

// Moves the clock and fires the events passed, returning false if a listener stopped play. The
// clock is moved first, so listeners see the time at the end of the advance, not that of the
// event.
bool Animator::Advance(double seconds, bool& fired)
{
    const AnimatorState& state = Current();
    const double from = time_;
    const double to = time_ + seconds;
    const bool includeFrom = atStateStart_;
    atStateStart_ = false;
    time_ = to;
    if (state.events.empty()) {
        return true;
    }
    auto passed = [&](double at) {
        // The span excludes its start and includes its end, so an event at 0.5 s fires in the
        // advance that ends there and not again in the next. Only the first advance after entering
        // a state includes its start.
        const bool is = (at > from || (includeFrom && at >= from)) && at <= to;
        fired = fired || is;
        return is;
    };

    const double length = state.length;
    // A zero-length loop is handled here too, as the loop count below divides by the length.
    if (!state.loop || length <= 0.0) {
        for (const AnimatorClipEvent& event : state.events) {
            if (passed(event.time) && !Fire(event)) {
                return false;
            }
        }
        return true;
    }
    // Event times are repeated per loop. With a 2 s clip going from 1.8 to 4.6, loops 0 to 2 are
    // visited and an event at 0.5 fires at 2.5 and 4.5. Loops beyond the cap lose their events,
    // but the clock has still moved the full distance.
    const auto firstLoop = static_cast<std::int64_t>(std::floor(from / length));
    const auto lastLoop = std::min(static_cast<std::int64_t>(std::floor(to / length)), firstLoop + kMaxLoopsPerStep);
    for (std::int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimatorClipEvent& event : state.events) {
            if (passed(static_cast<double>(loop) * length + event.time) && !Fire(event)) {
                return false;
            }
        }
    }
    return true;
}

void Animator::Step(double dt)
{
    if (!EnsureGraph()) {
        return;
    }
    // A negative speed counts as zero. With no time to play, transitions are still taken but no
    // clip events fire.
    double remaining = std::max(0.0, dt * static_cast<double>(speed));
    int switches = 0;
    while (true) {
        if (const AnimatorTransition* transition = FindTransition()) {
            // The count covers the whole step. At the limit the found transition is not taken and
            // the remaining time is dropped.
            if (++switches > kMaxSwitchesPerStep) {
                if (!warnedLooping_) {
                    warnedLooping_ = true;
                    log::Warn("[Animator] {}: graph \"{}\" keeps switching states without time passing",
                              GetGameObject().Name(), controller);
                }
                return;
            }
            Take(*transition);
            continue;
        }
        if (remaining <= 0.0) {
            return;
        }
        // Stop at the next exit time, so that the rest of the step is played in the state that follows.
        const double step = std::min(remaining, TimeToNextExit());
        bool fired = false;
        if (!Advance(step, fired)) {
            return;
        }
        remaining -= step;
        // When no transition leaving the state waits for an exit time, only a listener could have made one possible
        // (by setting a parameter): without an event they stay as they were found before the clip moved on.
        if (!fired && !LeavesOnTime()) {
            return;
        }
    }
}

}  // namespace eng
