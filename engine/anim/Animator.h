#pragma once

#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Expects.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// What the animator is playing (there is one layer, layer 0).
struct AnimatorStateInfo {
    std::string_view name;        ///< empty when the animator has no graph or no states
    float length = 0.0f;          ///< seconds of the state's clip
    float normalizedTime = 0.0f;  ///< 1 = one whole clip; keeps growing while a state stays
    bool loop = false;
    bool HasClip() const { return length > 0.0f; }
};

/// Runs a state graph (AnimatorGraph.h) by game time (or unscaled time) times `speed`, once per frame after the
/// tweens. Game code sets parameters; transitions follow from them; clip events are handed to OnClipEvent listeners
/// at their times, in order, even when one frame passes several. A listener may set parameters (they act within the
/// same frame) or destroy the animator (the rest of the frame's events are dropped).
class Animator final : public Component {
public:
    std::string controller;     ///< the graph's name: data/animators/<controller>.json
    float speed = 1.0f;         ///< times game time; 0 holds the animator
    bool unscaledTime = false;  ///< plays on unscaled time instead (interface animations that run while frozen)

    template <class V>
    void Describe(V& v)
    {
        v("controller", controller);
        v("speed", speed);
        v("unscaledTime", unscaledTime);
    }

    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    /// Stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    /// Only layer 0 exists. (Here, since every posed limb asks its animator each frame.)
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const
    {
        Expects(layer == 0, "Animator::GetCurrentStateInfo: only layer 0 exists");
        if (!EnsureGraph()) {
            return {};
        }
        const AnimatorState& state = Current();
        return {state.name, state.length, static_cast<float>(NormalizedTime()), state.loop};
    }

    Sink<void(Animator&, const AnimatorClipEvent&)> OnClipEvent() { return onClipEvent_; }

protected:
    void OnCreate() override;

private:
    friend class AnimatorSystem;

    /// Plays `dt` seconds of game time (before `speed`).
    void Step(double dt);
    /// Loads the graph on first use; false when there is none to run.
    bool EnsureGraph() const
    {
        if (!resolved_) {
            ResolveGraph();
        }
        return graph_ != nullptr && !graph_->states.empty();
    }
    void ResolveGraph() const;
    const AnimatorState& Current() const { return graph_->states[static_cast<std::size_t>(state_)]; }
    double NormalizedTime() const
    {
        const double length = Current().length;
        return length > 0.0 ? time_ / length : 1.0;
    }
    /// Seconds until the current state reaches the next exit time of a transition leaving it.
    double TimeToNextExit() const;
    const AnimatorTransition* FindTransition() const;
    /// The current state's leaving transitions when the graph is indexed, else null (then all are scanned).
    const std::vector<int>* Leaving() const;
    /// Some transition leaving the current state waits for an exit time (true when the graph is not indexed).
    bool LeavesOnTime() const;
    /// Its exit time (if any) is reached and its conditions hold.
    bool MayTake(const AnimatorTransition& transition) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void Enter(int state);
    /// Moves the clip on by `seconds` and fires the events passed (`fired` is set when there were any); false when a
    /// listener ended the animator.
    bool Advance(double seconds, bool& fired);
    bool Fire(const AnimatorClipEvent& event);
    /// The parameter's index when it exists with that type; else warns (once per name) and gives -1.
    int Parameter(std::string_view name, AnimatorParameterType type, bool orTrigger = false) const;

    mutable std::shared_ptr<const AnimatorGraph> graph_;
    mutable bool resolved_ = false;
    mutable std::vector<double> values_;  ///< by parameter index; bools and triggers 0 or 1
    mutable std::set<std::string, std::less<>> warned_;
    int state_ = 0;
    double time_ = 0.0;         ///< seconds in the current state
    bool atStateStart_ = true;  ///< events at time 0 are still due
    bool warnedLooping_ = false;
    Signal<void(Animator&, const AnimatorClipEvent&)> onClipEvent_;
};

}  // namespace eng
