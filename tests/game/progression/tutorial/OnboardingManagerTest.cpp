/*
 * Drives a tutorial's step runner and checks the order in which its step callbacks fire. The step
 * tests add steps whose callbacks mostly write lines into one shared recorder, start the list,
 * then run engine frames or call the runner directly and compare the recorded lines and the
 * current index. Entering a step asks its conditions at once, so one call can pass through several
 * steps before it returns. The remaining tests use the same manager without steps, for its tags,
 * its saved state and the scene objects it finds by id.
 */
#include "game/framework/save/SavedEntityData.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "game/progression/tutorial/OnboardingReference.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace onboarding_manager_test {

using Lines = std::vector<std::string>;

class OnboardingManagerTest : public eng::test::SceneFixture {
protected:
    // Runs before each test body, so a test can add steps right away. The scene holds the
    // component; the pointer is just borrowed from it.
    OnboardingManagerTest() { manager = &Create("Tutorial").AddComponent<OnboardingManager>(); }

    /// A step that records its callbacks as "<name> enter" and so on; its conditions read the flags given.
    OnboardingStep Recorded(const std::string& name, const bool* back = nullptr, const bool* forward = nullptr)
    {
        // A flag left null keeps the condition the step was built with. The tests that do so
        // expect such a step to stay where it is after its entry.
        OnboardingStep step;
        // The name is captured by value because the step is called long after this function's
        // reference parameter has ended.
        step.Enter = [this, name] { record.Add(name + " enter"); };
        step.Update = [this, name] { record.Add(name + " update"); };
        step.Exit = [this, name] { record.Add(name + " exit"); };
        if (back != nullptr) {
            // The pointer is captured, not the value, so a test can change its flag after the step
            // was added and the next question sees it. The flag must live as long as the runner
            // may ask.
            step.PrevCondition = [back] { return *back; };
        }
        if (forward != nullptr) {
            step.NextCondition = [forward] { return *forward; };
        }
        return step;
    }
    /// Starts the list at its first step, as a tutorial script's start does.
    void Start()
    {
        // Choosing the index runs no callback by itself. The entry is a separate call, and it is
        // the one that runs Enter and then asks the conditions.
        manager->SetCurrentStep(0);
        manager->EnterCurrentStep();
    }

    OnboardingManager* manager = nullptr;
    // Keeps the callbacks in call order across steps. Tests clear it between phases so that a
    // comparison covers the last action alone.
    eng::test::Recorder record;
};

TEST_F(OnboardingManagerTest, StepsWhoseGoalIsAlreadyMetArePassedThroughInOneCallInListOrder)
{
    const bool yes = true;
    const bool no = false;
    // The back flags are false throughout. On entry a and b find their forward flag true and are
    // left at once; c finds both false, which ends the chain at index 2.
    manager->AddStep(Recorded("a", &no, &yes));
    manager->AddStep(Recorded("b", &no, &yes));
    manager->AddStep(Recorded("c", &no, &no));
    Start();
    EXPECT_EQ(record.Events(), (Lines{"a enter", "a exit", "b enter", "b exit", "c enter"}));
    EXPECT_EQ(manager->CurrentStep(), 2);

    record.Clear();
    RunFrames(2);
    EXPECT_EQ(record.Events(), (Lines{"c update", "c update"})) << "one step at a time, updated every frame";
}

TEST_F(OnboardingManagerTest, AStepEndsOnTheFrameItsGoalIsMetAndTheNextStartsAtOnce)
{
    bool done = false;
    const bool no = false;
    // The flag is still false here, so the start and the three frames after it leave the runner on
    // index 0.
    manager->AddStep(Recorded("walk", &no, &done));
    manager->AddStep(Recorded("buy", &no, &no));
    Start();
    RunFrames(3);
    EXPECT_EQ(manager->CurrentStep(), 0);
    record.Clear();
    done = true;
    RunFrames(1);
    // The goal is asked after the step's update, within the same frame. The new step is entered in
    // that frame too, but its first update waits for the next one, hence no "buy update".
    EXPECT_EQ(record.Events(), (Lines{"walk update", "walk exit", "buy enter"}));
    EXPECT_EQ(manager->CurrentStep(), 1);
}

TEST_F(OnboardingManagerTest, GoingBackFromTheFirstStepLeavesAndEntersItAgainThenUpdatesItOnce)
{
    manager->AddStep(Recorded("a"));
    Start();
    record.Clear();
    // There is no index below 0, so the runner takes the first step again in full. Unlike a
    // forward move, a backward move also updates the step it lands on, which gives the third line.
    manager->PrevStep();
    EXPECT_EQ(record.Events(), (Lines{"a exit", "a enter", "a update"}));
    EXPECT_EQ(manager->CurrentStep(), 0);
}

TEST_F(OnboardingManagerTest, TheBackwardConditionIsAskedBeforeTheForwardOne)
{
    bool back = false;
    const bool yes = true;
    const bool no = false;
    manager->AddStep(Recorded("a", &no, &no));
    manager->AddStep(Recorded("b", &back, &yes));
    manager->AddStep(Recorded("c", &no, &no));
    manager->SetCurrentStep(1);
    // Set before the entry so that both conditions of b hold when they are asked. Were the forward
    // one asked first, the runner would end on c at index 2.
    back = true;
    manager->EnterCurrentStep();  // b: both hold on entry; back wins
    EXPECT_EQ(record.Events(), (Lines{"b enter", "b exit", "a enter", "a update"}));
    EXPECT_EQ(manager->CurrentStep(), 0);

    // From a frame's update the same: b sends the runner back although its goal is met.
    manager->SetCurrentStep(1);
    record.Clear();
    // Called directly instead of through a frame, so the recorded lines come from one update and
    // nothing else.
    manager->UpdateCurrentStep();
    EXPECT_EQ(record.Events(), (Lines{"b update", "b exit", "a enter", "a update"}));
}

TEST_F(OnboardingManagerTest, TwoStepsThatSendEachOtherBackAndForthNoLongerRecurseWithoutEnd)
{
    // Step a is done on entry, step b sends the runner back on entry: taken literally, the runner would enter
    // them in turn until the stack runs out.
    const bool yes = true;
    const bool no = false;
    manager->AddStep(Recorded("a", &no, &yes));
    manager->AddStep(Recorded("b", &yes, &no));
    // Comes before the start because the loop between the two steps is reported in the log during
    // that very call.
    ExpectErrors();
    Start();
    EXPECT_TRUE(logs->Contains("keeps sending the tutorial back"));
    // Where the runner gives up between the two steps is left open. What must hold is that the
    // index still names one of them.
    EXPECT_GE(manager->CurrentStep(), 0);
    EXPECT_LE(manager->CurrentStep(), 1);
    const std::size_t firstCall = record.Events().size();
    // A loose ceiling: it tells a bounded number of moves from an endless one without tying the
    // test to the exact bound.
    EXPECT_LT(firstCall, 1000u);
    record.Clear();
    RunFrames(3);  // each frame tries again, a bounded number of times
    EXPECT_LT(record.Events().size(), 3 * 1000u);
}

TEST_F(OnboardingManagerTest, StepsAppendedWhileAStepRunsKeepTheRunningStepIntact)
{
    // The running step's own callback grows the list a great deal and then moves on: the callback that is still
    // running must not have moved.
    std::string tail;
    OnboardingStep first;
    // This callback holds state of its own, the reference to tail, which is read again after the
    // list has grown.
    first.Update = [this, &tail] {
        // Two hundred additions are enough to make a growing array move its elements several times
        // while this callback runs.
        for (int i = 0; i < 200; ++i) {
            OnboardingStep more;
            more.Enter = [this, i] { record.Add("more " + std::to_string(i)); };
            // Numbers 0 to 198 pass on at once, and number 199 keeps its default condition and
            // holds the runner. With the first step at index 0, that one stands at index 200.
            if (i < 199) {
                more.NextCondition = [] { return true; };
            }
            manager->AddStep(std::move(more));
        }
        // Enters the whole chain of new steps before it returns, still inside the update of step
        // 0.
        manager->NextStep();
        tail = "still here";  // state of the running callback after the list grew
    };
    manager->AddStep(std::move(first));
    Start();
    RunFrames(1);
    EXPECT_EQ(tail, "still here");
    EXPECT_EQ(manager->CurrentStep(), 200);
    // The first step records nothing, so the count is exactly one entry for each appended step.
    EXPECT_EQ(record.Events().size(), 200u);
}

TEST_F(OnboardingManagerTest, ARunnerPastTheEndOfItsListStaysIdle)
{
    manager->AddStep(Recorded("last"));
    Start();
    manager->NextStep();  // a callback of the last step moving on
    // With one step in the list, index 1 equals the count and names no step. The runner keeps this
    // value instead of going back to 0.
    EXPECT_EQ(manager->CurrentStep(), 1);
    record.Clear();
    RunFrames(3);
    // With no step at the index there is no Exit to call, so this must do nothing.
    manager->ExitCurrentStep();
    EXPECT_TRUE(record.Events().empty());
    EXPECT_EQ(manager->CurrentStep(), 1);
}

TEST_F(OnboardingManagerTest, ABuilderThatLeavesACallbackEmptyIsSkippedNotThrown)
{
    OnboardingStep step;
    // Replaces the callback the step was built with by an empty one. Calling an empty
    // std::function throws, so the runner has to test each before use.
    step.Enter = nullptr;
    step.Update = nullptr;
    step.NextCondition = nullptr;
    manager->AddStep(std::move(step));
    Start();
    RunFrames(1);
    // An empty forward condition counts as not met; otherwise the runner would have moved on to
    // index 1.
    EXPECT_EQ(manager->CurrentStep(), 0);
}

TEST_F(OnboardingManagerTest, MilestonesReadReachedOnceSetOrWhenTheTutorialIsDoneOrSwitchedOff)
{
    EXPECT_FALSE(manager->GetTag("never set"));
    EXPECT_FALSE(manager->HasReachedMilestone("Zones Tutorial"));
    // A tag stored as false and a tag that was never stored give the same answer when asked for as
    // a milestone. The difference shows in the stored map.
    manager->SetTag("Zones Tutorial", false);
    manager->SetTag("Bathroom Tutorial", true);
    EXPECT_FALSE(manager->HasReachedMilestone("Zones Tutorial"));
    EXPECT_TRUE(manager->HasReachedMilestone("Bathroom Tutorial"));

    // Switching off changes the answer about milestones, whatever the text, and leaves the stored
    // values alone.
    manager->ignore = true;
    EXPECT_TRUE(manager->HasReachedMilestone("any text at all"));
    EXPECT_FALSE(manager->GetTag("Zones Tutorial")) << "switched off, the tags themselves stay as they are";
    manager->ignore = false;

    // Completion works on both sides: stored tags turn true in the map, while a tag that was never
    // stored reads true without being added to it.
    manager->SetComplete();
    EXPECT_TRUE(manager->GetTag("never set"));
    EXPECT_TRUE(manager->Tags().at("Zones Tutorial")) << "the saved map shows every stored tag reached";
    EXPECT_FALSE(manager->Tags().contains("never set"));
}

TEST_F(OnboardingManagerTest, ASwitchedOffTutorialEntersItsFirstStepButNeverUpdates)
{
    const bool yes = true;
    manager->ignore = true;
    manager->AddStep(Recorded("a", nullptr, &yes));
    manager->AddStep(Recorded("b"));
    Start();
    RunFrames(3);
    // Entry still passes through a, whose goal is met, and stops at b. The three frames add no "b
    // update", because frames are ignored while the tutorial is off.
    EXPECT_EQ(record.Events(), (Lines{"a enter", "a exit", "b enter"}));
}

TEST_F(OnboardingManagerTest, SavedStateRoundTripsAndABadTagMapKeepsWhatWasThere)
{
    // One tag is true and one false, so the round trip shows that both the names and their values
    // survive.
    manager->SetTag("Initial Loop/Core Tutorial", true);
    manager->SetTag("first-input", false);
    manager->SetAnalyticsCurrentStep(5);
    EntitySaveSystem::SavedEntityData bag;
    manager->SaveState(bag);

    auto& other = Create("Other").AddComponent<OnboardingManager>();
    other.LoadSavedState(bag);
    EXPECT_EQ(other.Tags(), manager->Tags());
    EXPECT_EQ(other.AnalyticsCurrentStep(), 5);
    EXPECT_FALSE(other.Complete());

    EntitySaveSystem::SavedEntityData damaged;
    // The text breaks off inside a list, so it can be read neither as a whole value nor as a map
    // of tags.
    damaged.SetValue(OnboardingManager::kTagsKey, std::string("[1, 2"));
    damaged.SetValue(OnboardingManager::kCompleteKey, std::string("not a flag"));
    other.LoadSavedState(damaged);  // outside input: kept as it was, never thrown
    // The tags from the first load are still there, so a map that can't be read must not clear the
    // old one first.
    EXPECT_TRUE(other.GetTag("Initial Loop/Core Tutorial"));
    EXPECT_FALSE(other.Complete());
}

TEST_F(OnboardingManagerTest, ReferencesAreFoundByIdAndIndexAndForgottenWhenRemoved)
{
    eng::GameObject& area = Create("Pay Area");
    eng::GameObject& stack = Create("Money Stack");
    // The same object is listed twice under one id, at indexes 0 and 2 with the stack between
    // them. Index 3 is therefore the first one out of range.
    manager->AddReference("FirstRide", area);
    manager->AddReference("FirstRide", stack);
    manager->AddReference("FirstRide", area);

    EXPECT_EQ(manager->GetReference("FirstRide", 1), &stack);
    EXPECT_EQ(manager->GetReference("FirstRide", 3), nullptr);
    EXPECT_EQ(manager->GetReference("FirstRide", -1), nullptr);
    EXPECT_EQ(manager->GetReference("Nobody", 0), nullptr);
    EXPECT_EQ(manager->GetReference<OnboardingManager>("FirstRide", 0), nullptr) << "no such component on it";
    // Starts as a real pointer, so that null afterwards proves a failed search writes the result
    // and does not leave the old value.
    OnboardingManager* none = manager;
    EXPECT_FALSE(manager->TryGetReference("Nobody", 0, none));
    EXPECT_EQ(none, nullptr);

    EXPECT_TRUE(manager->GetReferences("Nobody").empty());
    EXPECT_FALSE(manager->HasReferenceId("Nobody")) << "asking does not register";

    // Takes out indexes 0 and 2 together, and the stack moves from index 1 to index 0. An index is
    // thus not a lasting name for an object.
    manager->RemoveReference("FirstRide", area);
    ASSERT_EQ(manager->GetReferences("FirstRide").size(), 1u) << "every listing of the object goes";
    EXPECT_EQ(manager->GetReference("FirstRide", 0), &stack);
    manager->RemoveReference("FirstRide", area);  // not listed any more: nothing
    manager->RemoveReference("Nobody");
    manager->RemoveReference("FirstRide");
    EXPECT_FALSE(manager->HasReferenceId("FirstRide"));
}

TEST_F(OnboardingManagerTest, ReferenceObjectsRegisterThemselvesAndLeaveWhenDestroyed)
{
    eng::GameObject* area = nullptr;
    {
        // Holds back the components' start until the block ends. The reference registers itself by
        // its tags, so they have to be filled in before that.
        eng::Engine::Batch batch(engine);
        area = &Create("Pay Area");
        area->AddComponent<OnboardingReference>().tags = {"FirstRidePayArea", "AnyPayArea"};
    }
    EXPECT_EQ(manager->GetReference("FirstRidePayArea", 0), area);
    EXPECT_EQ(manager->GetReference("AnyPayArea", 0), area);
    engine.Destroy(*area);
    RunFrames(1);
    EXPECT_TRUE(manager->GetReferences("FirstRidePayArea").empty());
    // The object leaves the lists but the id stays known with an empty list, unlike removing the
    // id by name.
    EXPECT_TRUE(manager->HasReferenceId("FirstRidePayArea"));
}

TEST_F(OnboardingManagerTest, AHiddenReferenceShowsAgainWhenTheLoadedSaveSaysTheTutorialIsDone)
{
    // Made with the scene, before the save is read: the tutorial does not know yet that it is complete.
    eng::GameObject* held = nullptr;
    eng::GameObject* shown = nullptr;
    {
        // The deactivate flag must be set before the reference starts, since that is when it hides
        // its object.
        eng::Engine::Batch batch(engine);
        held = &Create("Rest Room");
        held->AddComponent<OnboardingReference>().deactivate = true;
        shown = &Create("Ride");
        shown->AddComponent<OnboardingReference>();
    }
    EXPECT_FALSE(held->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());

    EntitySaveSystem::SavedEntityData unfinished;
    // A save that says the tutorial is unfinished must not show the object, so loading alone is
    // not what brings it back.
    unfinished.SetValue(OnboardingManager::kCompleteKey, false);
    manager->LoadSavedState(unfinished);
    EXPECT_FALSE(held->ActiveSelf());

    EntitySaveSystem::SavedEntityData done;
    done.SetValue(OnboardingManager::kCompleteKey, true);
    manager->LoadSavedState(done);
    EXPECT_TRUE(held->ActiveSelf());

    // Made once the tutorial is known to be complete: never hidden.
    eng::GameObject& later = Create("Food Cart");
    later.AddComponent<OnboardingReference>().deactivate = true;
    EXPECT_TRUE(later.ActiveSelf());
}

}  // namespace onboarding_manager_test
