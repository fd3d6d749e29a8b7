#pragma once

#include <functional>

/// One step of the tutorial: what it does when it starts, every frame and when it ends, and the two conditions
/// that move the runner one step back or one step forward. A builder sets only the callbacks it needs; the others
/// do nothing and the conditions answer false.
class OnboardingStep {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    Action Enter = Nothing();
    Action Update = Nothing();
    Action Exit = Nothing();
    Condition PrevCondition = Never();
    Condition NextCondition = Never();

private:
    // One do-nothing action and one never-true condition shared by every step.
    static const Action& Nothing()
    {
        static const Action nothing = [] {};
        return nothing;
    }
    static const Condition& Never()
    {
        static const Condition never = [] { return false; };
        return never;
    }
};
