/*
 * Carries out one switch between two states, either within the call or through a routine that
 * waits first. Both paths keep the same order: exit, `entering`, enter, transitionDone.
 */
#include "game/framework/util/StateTransition.h"

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/framework/util/State.h"

#include <utility>

namespace {

// Unscaled time: a character's switch completes while the game is frozen.
eng::Routine EnterAfter(double seconds, eng::Ref<State> to, std::function<void()> transitionDone,
                        std::function<void()> entering)
{
    co_await eng::WaitUnscaledSeconds(seconds);
    if (State* state = to.Get()) {  // a state destroyed meanwhile has nothing to enter
        if (entering) {
            entering();
        }
        state->EnterState();
    }
    // Called even when the target state is gone, so that the caller's transition still ends.
    transitionDone();
}

}  // namespace

void StateTransition::Transition(eng::Component& host, State* from, State* to, std::function<void()> transitionDone,
                                 std::function<void()> entering) const
{
    // The delay separates an exit from an enter, so with either state absent there is nothing to
    // wait for and the switch completes at once.
    if (from != nullptr && to != nullptr && enterDelay > 0.0f) {
        from->ExitState();
        host.StartRoutine(EnterAfter(enterDelay, to, std::move(transitionDone), std::move(entering)));
        return;
    }
    if (from != nullptr) {
        from->ExitState();
    }
    if (to != nullptr) {
        if (entering) {
            entering();
        }
        to->EnterState();
    }
    transitionDone();
}
