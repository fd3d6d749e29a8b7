#pragma once

#include <functional>

class State;

namespace eng {
class Component;
}

/// How a machine passes from one state to the next; authored per character, optional.
class StateTransition {
public:
    float enterDelay = 0.0f;  ///< seconds of unscaled time between the old state's exit and the new one's enter

    template <class V>
    void Describe(V& v)
    {
        v("enterDelay", enterDelay);
    }

    /// Exits `from` and enters `to` (either may be missing), then calls transitionDone. With a delay and both
    /// states present, `from` exits at once and `to` enters after the delay, in a routine owned by `host` (so it
    /// stops, without entering, when the host is disabled or destroyed); otherwise everything happens in this call.
    /// `entering`, when given, is called just before `to` enters.
    void Transition(eng::Component& host, State* from, State* to, std::function<void()> transitionDone,
                    std::function<void()> entering = {}) const;
};
