// The state machine of an area: one handler per frame, the stop latch, per-actor instances.
#include "game/player/interaction/InteractionController.h"

#include "engine/core/Expects.h"
#include "tests/game/player/interaction/InteractionFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace interaction_test {

using ::testing::ElementsAre;

/// An area built on the base that forgets to say how its instances are made.
class ForgetfulArea final : public InteractionController {};

/// Latches like every area; tells whether the latch was set when each interacting frame ran.
class LatchArea final : public InteractionController {
public:
    int stoppedFrames = 0;
    // The base handler runs first because it sets the latch. Counting afterwards includes the very
    // frame in which the actor is found standing still.
    void OnInteraction() override
    {
        InteractionController::OnInteraction();
        stoppedFrames += HasStopped() ? 1 : 0;
    }

protected:
    // An instance has to be of the area's own class, or the override above would not run for the
    // actors it serves.
    InteractionController& NewInstance() override { return AddInstance<LatchArea>(); }
};

class InteractionControllerTest : public InteractionFixture {};

// The actor starts outside, so the first frame logs nothing. Four frames inside give Begin,
// TransitionIn and two times Interacting; the first frame outside gives End, and the second shows
// that nothing follows it.
TEST_F(InteractionControllerTest, RunsOneHandlerPerFrameFromBeginToEnd)
{
    auto [area, trigger] = MakeArea<RecordingArea>();
    Actor a = MakeActor("A");
    RunFrames(1);
    a.MoveTo({0, 0, 0});
    RunFrames(4);
    a.MoveTo(kOutside);
    RunFrames(2);

    // stoull stops at the space after the frame number. The other entries are expected relative to
    // this one, so the test does not depend on how many frames ran before.
    const std::uint64_t first = std::stoull(area->log->front());
    std::vector<std::string> expected;
    for (auto [offset, handler] : std::vector<std::pair<int, std::string>>{
             {0, "Begin"}, {1, "TransitionIn"}, {2, "Interacting"}, {3, "Interacting"}, {4, "End"}}) {
        expected.push_back(fmt::format("{} {} A", first + offset, handler));
    }
    EXPECT_EQ(*area->log, expected);  // the exit's physics comes before the frame's update, which ends at once
    EXPECT_FALSE(area->IsInteracting());
    EXPECT_EQ(area->CurrentActor(), nullptr);
    EXPECT_EQ(area->CurrentTrigger(), nullptr);
}

TEST_F(InteractionControllerTest, EndsInTheNextFrameWhenItsTriggerGoesAway)
{
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "trigger destroyed" : "trigger switched off");
        // The second round is set up 10 m away because the first area and its actor are still in
        // the scene; the areas are 2 m wide, so the two rounds do not touch.
        auto [area, trigger] = MakeArea<RecordingArea>({0, 0, destroy ? 10.0f : 0.0f});
        [[maybe_unused]] Actor a = MakeActor("A", {0, 0, destroy ? 10.0f : 0.0f});
        RunFrames(4);
        ASSERT_EQ(area->State(), InteractionState::Interacting);
        if (destroy) {
            engine.Destroy(*trigger);
        } else {
            trigger->SetEnabled(false);
        }
        RunFrames(1);
        // The entry names A, so the actor is still known while the end handler runs and is cleared
        // after it, even when the trigger was destroyed.
        EXPECT_EQ(area->Runs("End"), std::vector<std::string>{"End A"});
        EXPECT_EQ(area->State(), InteractionState::None);
        EXPECT_EQ(area->CurrentActor(), nullptr);
    }
}

TEST_F(InteractionControllerTest, AnActorStandingStillLatchesAndKeepsTheLatchWhileWalkingAbout)
{
    auto [area, trigger] = MakeArea<LatchArea>();
    Actor still = MakeActor("Still", {0, 0, 0});
    RunFrames(3);  // begin, transition in, first interacting frame
    EXPECT_TRUE(area->HasStopped());
    still.Walk({1, 0, 0});
    RunFrames(10);
    EXPECT_TRUE(area->HasStopped());
    // One frame from the first run plus the ten spent walking: the latch holds until the
    // interaction ends, whatever the actor does.
    EXPECT_EQ(area->stoppedFrames, 11);
}

TEST_F(InteractionControllerTest, AnActorThatNeverStandsStillNeverLatches)
{
    auto [area, trigger] = MakeArea<LatchArea>();
    Actor walker = MakeActor("Walker");
    // Set before the actor is moved inside, so there is no frame in which it stands still in the
    // area. Even 0.1 m/s counts as moving.
    walker.Walk({0.1f, 0, 0});
    walker.MoveTo({0, 0, 0});
    RunFrames(60);
    EXPECT_EQ(area->State(), InteractionState::Interacting);
    EXPECT_FALSE(area->HasStopped());

    // Without a character controller there is nothing that could stand still.
    engine.Destroy(*walker.character);
    RunFrames(2);
    EXPECT_FALSE(area->HasStopped());
}

// The area's component stays idle and hands each actor an instance, which is another component on
// the same object. Three components are thus the area and two instances.
TEST_F(InteractionControllerTest, ServesTwoActorsAtOnceWithAnInstanceEach)
{
    auto [area, trigger] = MakeArea<RecordingArea>();
    area->allowMultiple = true;
    Actor a = MakeActor("A");
    Actor b = MakeActor("B");
    RunFrames(1);
    a.MoveTo({0, 0, 0});
    RunFrames(2);
    b.MoveTo({0.5f, 0, 0});
    RunFrames(3);
    ASSERT_EQ(area->Instances().size(), 2u);
    EXPECT_EQ(area->GetGameObject().GetComponents<RecordingArea>().size(), 3u);
    EXPECT_EQ(area->State(), InteractionState::None);  // the area itself serves no one
    InteractionController* forA = area->FindInstance(*a.actor);
    InteractionController* forB = area->FindInstance(*b.actor);
    ASSERT_NE(forA, nullptr);
    ASSERT_NE(forB, nullptr);
    EXPECT_EQ(forA->Main(), area);
    EXPECT_EQ(forA->CurrentActor(), a.actor);
    EXPECT_EQ(forB->CurrentActor(), b.actor);

    a.MoveTo(kOutside);
    RunFrames(1);
    // The instance leaves the list in the frame in which it ends, but its component is counted out
    // after the following frame. Code that looks for components may meet an ended instance in
    // between.
    EXPECT_EQ(area->Instances().size(), 1u);
    EXPECT_EQ(forB->State(), InteractionState::Interacting);
    RunFrames(1);
    EXPECT_EQ(area->GetGameObject().GetComponents<RecordingArea>().size(), 2u);
    // The handlers ran on the instances, yet the area can report them because RecordingArea gives
    // each instance its own log.
    EXPECT_THAT(area->Runs("Begin"), ElementsAre("Begin A", "Begin B"));
    EXPECT_THAT(area->Runs("End"), ElementsAre("End A"));

    b.MoveTo(kOutside);
    RunFrames(2);
    EXPECT_TRUE(area->Instances().empty());
    EXPECT_EQ(area->GetGameObject().GetComponents<RecordingArea>().size(), 1u);
}

TEST_F(InteractionControllerTest, AnAreaThatCannotMakeItsOwnInstancesIsAProgrammingError)
{
    auto [area, trigger] = MakeArea<ForgetfulArea>();
    area->allowMultiple = true;
    Actor a = MakeActor("A");
    // The actor stands outside and no frame has run, so the exception comes from this direct call:
    // ForgetfulArea does not override NewInstance.
    EXPECT_THROW(area->GetInstance(*a.actor), eng::ProgrammingError);
}

TEST_F(InteractionControllerTest, StartingFromCodeFailsOnAnAreaThatIsNotInteractable)
{
    auto [area, trigger] = MakeArea<RecordingArea>();
    area->interactable = false;
    // The failure handler runs within the call, without a frame. The log shows "-" because a start
    // from code brings no actor.
    area->Interact();
    EXPECT_EQ(area->State(), InteractionState::None);
    EXPECT_EQ(area->Runs("Failed"), std::vector<std::string>{"Failed -"});
}

}  // namespace interaction_test
