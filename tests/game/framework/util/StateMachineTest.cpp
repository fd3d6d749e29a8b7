/*
 * Fixes the timing of the state machine: ChangeState only records a request, and the next update
 * exits the current state and enters the requested one, after a wait on unscaled time if the
 * transition record sets a delay. States are components on the machine's own object, added by
 * GetState at first use. LoggedState writes each callback to a shared journal, and the tests run
 * frames and compare that journal with the current and pending states. StartIdle clears the
 * journal after its setup, so the expected lists hold only what the test itself caused.
 */
#include "game/framework/util/StateMachine.h"

#include "engine/data/JsonReader.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace state_machine_test {

using eng::test::Recorder;

/// Writes "<Type>.Enter", "<Type>.Update" and "<Type>.Exit" to the journal, and runs an optional action in each.
class LoggedState : public State {
public:
    // Shared by all states because GetState creates them without arguments, which leaves no way to
    // hand them a recorder. It must be set before a state runs, as Note uses it unchecked.
    static inline Recorder* journal = nullptr;
    // The actions run after the event is written. A state is reused once made, so an action stays
    // in place until a test replaces it.
    std::function<void()> onEnter;
    std::function<void()> onUpdate;
    std::function<void()> onExit;

    void EnterState() override { Note("Enter", onEnter); }
    void UpdateState() override { Note("Update", onUpdate); }
    void ExitState() override { Note("Exit", onExit); }

private:
    void Note(const char* what, const std::function<void()>& action)
    {
        std::string name(TypeName());
        // Keeps what follows the last colon: "state_machine_test::Idle" becomes "Idle". Without a
        // colon, rfind gives npos, adding 1 wraps to 0, and the whole name is kept.
        journal->Add(name.substr(name.rfind(':') + 1) + "." + what);
        if (action) {
            action();
        }
    }
};
// The machine looks states up by type, so each state a test needs is a class of its own.
class Idle final : public LoggedState {};
class Walk final : public LoggedState {};
class Sprint final : public LoggedState {};

class StateMachineTest : public eng::test::SceneFixture {
protected:
    StateMachineTest() { LoggedState::journal = &journal; }
    // The recorder is a member and dies with this fixture, so the static pointer must not keep its
    // address.
    ~StateMachineTest() override { LoggedState::journal = nullptr; }

    /// The machine with Idle entered and the journal cleared.
    void StartIdle()
    {
        // Also works on a machine that is already in Idle: the request is ignored and the journal
        // is still cleared.
        machine.ChangeState<Idle>();
        RunFrames(1);
        ASSERT_EQ(machine.CurrentState(), &machine.GetState<Idle>());
        journal.Clear();
    }
    std::vector<std::string> Events() const { return journal.Events(); }

    Recorder journal;
    // Declared before machine, whose initializer uses it.
    eng::GameObject& character = Create("Customer");
    StateMachine& machine = character.AddComponent<StateMachine>();
};

TEST_F(StateMachineTest, TheFirstStateEntersAtTheNextUpdateWhateverTheDelay)
{
    // There is no state to leave yet, so the half second is not waited out and one frame is
    // enough.
    machine.m_StateTransition = StateTransition{0.5f};
    machine.ChangeState<Idle>();
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.PendingState(), &machine.GetState<Idle>());
    EXPECT_TRUE(Events().empty()) << "a request is only recorded";

    RunFrames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Idle.Enter"}));
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Idle>());
    EXPECT_EQ(machine.PendingState(), nullptr);

    // The frame that entered Idle did not update it, so three frames give one Enter and two
    // Updates.
    RunFrames(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Idle.Enter", "Idle.Update", "Idle.Update"}));
}

TEST_F(StateMachineTest, ASecondRequestBeforeTheUpdateReplacesTheFirst)
{
    StartIdle();
    machine.ChangeState<Walk>();
    machine.ChangeState<Sprint>();
    // The first frame exits Idle and enters Sprint without updating either, the second updates
    // Sprint. Walk leaves no trace because its request was overwritten before an update saw it.
    RunFrames(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Idle.Exit", "Sprint.Enter", "Sprint.Update"}));
}

TEST_F(StateMachineTest, RequestsForTheCurrentOrThePendingStateAreIgnored)
{
    StartIdle();
    machine.ChangeState<Idle>();
    EXPECT_EQ(machine.PendingState(), nullptr);
    RunFrames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Idle.Update"})) << "no exit and re-enter of the current state";

    machine.ChangeState<Walk>();
    machine.ChangeState<Walk>();
    EXPECT_EQ(machine.PendingState(), &machine.GetState<Walk>());
    RunFrames(1);
    EXPECT_EQ(journal.Count("Walk.Enter"), 1u);
}

TEST_F(StateMachineTest, ARequestForNoneCancelsThePendingOneAndTheCurrentStateKeepsUpdating)
{
    StartIdle();
    machine.ChangeState<Walk>();
    // Null asks for no state: it withdraws Walk's request but does not make the machine leave
    // Idle.
    machine.SetCurrentState(nullptr);
    EXPECT_EQ(machine.PendingState(), nullptr);
    RunFrames(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Idle.Update", "Idle.Update"}));

    machine.SetCurrentState(nullptr);  // nothing pending: nothing happens
    RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Idle>());
}

TEST_F(StateMachineTest, RequestsMadeInsideExitAreIgnored)
{
    StartIdle();
    // Idle exits as part of the switch to Walk, so this request arrives while a switch is under
    // way. The three frames below give Sprint time to appear if it had been kept.
    machine.GetState<Idle>().onExit = [&] { machine.ChangeState<Sprint>(); };
    machine.ChangeState<Walk>();
    RunFrames(3);
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Walk>());
    EXPECT_EQ(journal.Count("Sprint.Enter"), 0u);
}

// A state that finds on entry it has nothing to do (a customer queueing with no service point) moves on: its
// request is kept, the state it asked from is current for that moment, and the next update applies the request.
TEST_F(StateMachineTest, ARequestMadeInsideEnterIsAppliedAtTheNextUpdate)
{
    // Runs the same steps once with an immediate switch and once through the delayed enter, as
    // both must keep the request.
    for (const float delay : {0.0f, 0.25f}) {
        SCOPED_TRACE(delay);
        machine.m_StateTransition = StateTransition{delay};
        StartIdle();
        machine.GetState<Walk>().onEnter = [&] { machine.ChangeState<Sprint>(); };
        machine.ChangeState<Walk>();
        // The limit of 120 frames ends the wait if the state never enters. A delay of 0.25 s takes
        // about 15 frames at 60 per second.
        for (int frame = 0; frame < 120 && journal.Count("Walk.Enter") == 0; ++frame) {
            RunFrames(1);
        }
        EXPECT_EQ(machine.CurrentState(), &machine.GetState<Walk>());
        EXPECT_EQ(machine.PendingState(), &machine.GetState<Sprint>());
        for (int frame = 0; frame < 120 && journal.Count("Sprint.Enter") == 0; ++frame) {
            RunFrames(1);
        }
        EXPECT_EQ(machine.CurrentState(), &machine.GetState<Sprint>());
        const std::vector<std::string> expected{"Idle.Exit", "Walk.Enter", "Walk.Exit", "Sprint.Enter"};
        EXPECT_EQ(Events(), expected) << "Walk never updates";

        // A request for the state being entered, or for none, leaves the machine where it is.
        machine.GetState<Walk>().onEnter = [&] { machine.ChangeState<Walk>(); };
        machine.GetState<Sprint>().onEnter = nullptr;
        machine.ChangeState<Walk>();
        // The journal still holds the first Walk.Enter, so the wait is for the second.
        for (int frame = 0; frame < 120 && journal.Count("Walk.Enter") < 2; ++frame) {
            RunFrames(1);
        }
        RunFrames(2);
        EXPECT_EQ(machine.CurrentState(), &machine.GetState<Walk>());
        EXPECT_EQ(machine.PendingState(), nullptr);
        machine.GetState<Walk>().onEnter = nullptr;
        // The next pass starts with StartIdle, which runs a single frame and could not wait out a
        // delay, so the machine is brought back to Idle here.
        machine.ChangeState<Idle>();
        for (int frame = 0; frame < 120 && machine.CurrentState() != &machine.GetState<Idle>(); ++frame) {
            RunFrames(1);
        }
    }
}

TEST_F(StateMachineTest, ADelayedEnterRunsOnUnscaledTimeWhileTheGameIsFrozen)
{
    StartIdle();
    machine.m_StateTransition = StateTransition{0.5f};
    eng::FreezeHold frozen = engine.GetTime().Freeze();
    const double frozenAt = engine.GetTime().GameTime();
    machine.ChangeState<Walk>();
    // This frame exits Idle and starts the wait, so the time is measured from its end.
    RunFrames(1);
    const double exitedAt = engine.GetTime().UnscaledTime();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Idle.Exit"}));
    EXPECT_TRUE(machine.InTransition());

    machine.ChangeState<Sprint>();  // dropped: a transition is running
    // The second condition gives up after two unscaled seconds, so a transition that never ends
    // fails the test and does not hang it.
    while (machine.InTransition() && engine.GetTime().UnscaledTime() < exitedAt + 2.0) {
        RunFrames(1);
    }
    const double waited = engine.GetTime().UnscaledTime() - exitedAt;
    // The small margin absorbs rounding in the summed frame times. The upper bound allows two and
    // a half frames of lateness, about 0.542 s in all.
    EXPECT_GE(waited, 0.5 - 1e-9);
    EXPECT_LT(waited, 0.5 + 2.5 / 60.0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Idle.Exit", "Walk.Enter"})) << "no state updates meanwhile";
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Walk>());
    EXPECT_EQ(machine.PendingState(), nullptr);
    EXPECT_EQ(engine.GetTime().GameTime(), frozenAt) << "the game stayed frozen throughout";
}

TEST_F(StateMachineTest, DisablingTheMachineDuringADelayDoesNotStrandTheCharacter)
{
    StartIdle();
    machine.m_StateTransition = StateTransition{0.5f};
    machine.ChangeState<Walk>();
    RunFrames(1);
    ASSERT_TRUE(machine.InTransition());

    // Disabling stops the machine's routines, the delayed enter among them.
    machine.SetEnabled(false);
    // Sixty frames are one second, twice the delay, so an enter that had survived the disabling
    // would show in the journal.
    RunFrames(60);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Idle.Exit"}));
    EXPECT_FALSE(machine.InTransition());
    EXPECT_EQ(machine.CurrentState(), nullptr) << "Idle has exited";

    // Running again, the request that was cut off enters at once (there is no state left to exit).
    machine.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Idle.Exit", "Walk.Enter"}));
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Walk>());
    machine.ChangeState<Sprint>();
    // One frame is too short for the delay, and CurrentState goes on naming the state being left
    // until the next one enters.
    RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Walk>()) << "the 0.5 s delay applies again";
}

TEST_F(StateMachineTest, GetStateAddsTheStateOnceAndReusesIt)
{
    Walk& walk = machine.GetState<Walk>();
    EXPECT_EQ(&machine.GetState<Walk>(), &walk);
    machine.ChangeState<Walk>();
    // ChangeState must use the component GetState returned. A second Walk would mean that actions
    // set on the first never run.
    EXPECT_EQ(character.GetComponents<Walk>().size(), 1u);
    EXPECT_EQ(&walk.GetGameObject(), &character);
}

TEST_F(StateMachineTest, TheHistoryKeepsTheLastSwitchesWithTheirUnscaledTime)
{
    machine.ChangeState<Idle>();
    RunFrames(1);
    const double enteredIdle = engine.GetTime().UnscaledTime();
    machine.ChangeState<Walk>();
    RunFrames(3);

    const auto& history = machine.History();
    ASSERT_EQ(history.size(), 2u);
    // The first entry has an empty origin because the machine had no state before Idle.
    EXPECT_EQ(history[0].from, "");
    EXPECT_EQ(history[0].to, "state_machine_test::Idle");
    EXPECT_DOUBLE_EQ(history[0].time, enteredIdle);
    EXPECT_EQ(history[1].from, "state_machine_test::Idle");
    EXPECT_EQ(history[1].to, "state_machine_test::Walk");
    EXPECT_GT(history[1].time, history[0].time);

    // Forty rounds add 80 switches to the two above, so the history has to drop its oldest entries
    // and keep the newest at the back.
    for (int i = 0; i < 40; ++i) {
        machine.ChangeState<Sprint>();
        RunFrames(30);
        machine.ChangeState<Walk>();
        RunFrames(30);
    }
    EXPECT_EQ(machine.History().size(), StateMachine::kHistoryLength);
    EXPECT_EQ(machine.History().back().to, "state_machine_test::Walk");
    EXPECT_FALSE(logs->Contains("[StateMachine]")) << "a switch every half second is settled behaviour";
}

TEST_F(StateMachineTest, AMachineThatNeverSettlesIsReportedOnce)
{
    // Each state asks for the other in its first update, which makes a switch every two frames,
    // about 120 in the 240 frames below.
    machine.GetState<Idle>().onUpdate = [&] { machine.ChangeState<Walk>(); };
    machine.GetState<Walk>().onUpdate = [&] { machine.ChangeState<Idle>(); };
    machine.ChangeState<Idle>();
    RunFrames(240);

    int reports = 0;
    for (const auto& line : logs->Lines()) {
        reports += line.text.starts_with("[StateMachine] 'Customer' switched state") ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(StateMachineTest, TheTransitionRecordIsAuthoredWithTheMachine)
{
    StateMachine& authored = Create("Worker").AddComponent<StateMachine>();
    EXPECT_TRUE(eng::data::ReadJson(nlohmann::json::parse(R"({"m_StateTransition": {"enterDelay": 0.5}})"), authored,
                                    "worker.json")
                    .Empty());
    EXPECT_FLOAT_EQ(authored.GetStateTransition().enterDelay, 0.5f);

    EXPECT_FALSE(machine.m_StateTransition.has_value());
    // Asking is enough to create the record: a machine without one gets a delay of 0.
    StateTransition& made = machine.GetStateTransition();
    EXPECT_EQ(made.enterDelay, 0.0f);
    EXPECT_EQ(&machine.GetStateTransition(), &made) << "the default record is made once and kept";
}

}  // namespace state_machine_test
