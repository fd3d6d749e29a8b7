// The volume of an area: admission by mask, the queue, the enter and exit events, and actors that vanish or come
// straight back.
#include "game/player/interaction/InteractionTrigger.h"

#include "tests/game/player/interaction/InteractionFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace interaction_test {

using ::testing::ElementsAre;

// Puts actors with real colliders in and around an area's trigger volume and checks how the
// trigger keeps its two lists, the actors inside and the queue of those waiting. The tests move,
// destroy or switch off something, run frames so that physics and the handlers can react, and then
// read the lists, the enter and exit events and the log of the RecordingArea. Frame counts matter,
// because a move has no effect on the lists until a frame has run. The derived fixtures add ways
// for an actor to vanish, or to leave and return within one frame.
class InteractionTriggerTest : public InteractionFixture {
protected:
    // Keeps the order of the list, so ElementsAre checks order as well as content. A handle whose
    // actor is gone becomes "(gone)", so a stale entry fails the comparison instead of being
    // dereferenced.
    std::vector<std::string> Names(const std::vector<eng::Ref<InteractionActor>>& list)
    {
        std::vector<std::string> names;
        for (const auto& entry : list) {
            names.push_back(entry ? entry->GetGameObject().Name() : "(gone)");
        }
        return names;
    }
};

TEST_F(InteractionTriggerTest, AdmitsTheActorsItsMaskNames)
{
    struct Case {
        InteractionActorType mask;
        InteractionActorType actor;
        bool admitted;
    };
    // A mask may combine several types, and one match is enough: Customer | Worker admits a
    // Worker. An actor of type None matches no mask here.
    const std::vector<Case> cases = {
        {kAllInteractionActors, InteractionActorType::Customer, true},
        {kAllInteractionActors, InteractionActorType::InteractionActorType31, true},
        {InteractionActorType::Player, InteractionActorType::Player, true},
        {InteractionActorType::Player, InteractionActorType::Customer, false},
        {InteractionActorType::Customer | InteractionActorType::Worker, InteractionActorType::Worker, true},
        {InteractionActorType::Player, InteractionActorType::None, false},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("mask {} actor {}", static_cast<int>(c.mask), static_cast<int>(c.actor)));
        auto [area, trigger] = MakeArea<RecordingArea>({0, 0, z});
        trigger->actorType = c.mask;
        int entered = 0;
        // Declared after the counter its lambda captures by reference, so it is destroyed first.
        eng::ScopedConnection onEnter = trigger->OnEnter().Connect([&](InteractionTrigger&) { ++entered; });
        MakeActor("A", {0, 0, z}, c.actor);
        RunFrames(2);
        EXPECT_EQ(area->IsInteracting(), c.admitted);
        EXPECT_EQ(trigger->Actors().size(), c.admitted ? 1u : 0u);  // a refused actor changes nothing at all
        EXPECT_EQ(entered, c.admitted ? 1 : 0);
        // Areas and actors of earlier cases stay in the scene, so each case is set 10 units
        // further along z, where it meets none of them.
        z += 10.0f;
    }
}

TEST_F(InteractionTriggerTest, IgnoresContactsWithoutAControllerOrAnActor)
{
    auto [area, trigger] = MakeArea<RecordingArea>();
    trigger->controller = nullptr;
    MakeActor("A", {0, 0, 0});
    // Has a collider but no InteractionActor, so a contact with it leads to no actor that could be
    // listed.
    eng::GameObject& crate = Create("Crate");
    crate.AddComponent<eng::BoxCollider>();
    RunFrames(3);
    EXPECT_TRUE(trigger->Actors().empty());
    EXPECT_TRUE(area->log->empty());
}

// The queue holds arrivals in order and is served from its back. A is served while B, C and D
// wait; D leaves, so the next one is C and then B, and D never gets a begin.
TEST_F(InteractionTriggerTest, QueuedActorsAreServedLatestFirstAndOneThatLeavesIsNeverStarted)
{
    auto [area, trigger] = MakeArea<RecordingArea>();
    Actor a = MakeActor("A");
    Actor b = MakeActor("B");
    Actor c = MakeActor("C");
    Actor d = MakeActor("D");
    RunFrames(1);
    a.MoveTo({0, 0, 0});
    // Gives A time to become the served actor, so that those who follow have to queue.
    RunFrames(3);
    b.MoveTo({0.5f, 0, 0});
    // Each arrival gets its own frame, which fixes the order of the queue.
    RunFrames(1);
    c.MoveTo({-0.5f, 0, 0});
    RunFrames(1);
    d.MoveTo({0, 0, 0.5f});
    RunFrames(1);
    EXPECT_THAT(Names(trigger->Queue()), ElementsAre("B", "C", "D"));
    // D is last in the queue and so the next to be served; leaving must take it out before A makes
    // room.
    d.MoveTo(kOutside);
    RunFrames(1);
    EXPECT_THAT(Names(trigger->Queue()), ElementsAre("B", "C"));

    a.MoveTo(kOutside);
    RunFrames(3);
    EXPECT_EQ(area->CurrentActor(), c.actor);
    EXPECT_THAT(Names(trigger->Queue()), ElementsAre("B"));
    c.MoveTo(kOutside);
    RunFrames(3);
    EXPECT_EQ(area->CurrentActor(), b.actor);
    EXPECT_TRUE(trigger->Queue().empty());
    EXPECT_THAT(area->Runs("Begin"), ElementsAre("Begin A", "Begin C", "Begin B"));
}

TEST_F(InteractionTriggerTest, RaisesEnterForTheFirstActorAndExitForTheLast)
{
    auto [area, trigger] = MakeArea<RecordingArea>();
    std::vector<std::string> events;
    eng::ScopedConnection onEnter = trigger->OnEnter().Connect([&](InteractionTrigger&) { events.push_back("enter"); });
    eng::ScopedConnection onExit = trigger->OnExit().Connect([&](InteractionTrigger&) { events.push_back("exit"); });
    Actor a = MakeActor("A");
    Actor b = MakeActor("B");
    // B has a second collider: it is listed once per collider inside.
    eng::GameObject& arm = Create("Arm", &b.object->GetTransform());
    // With B at x = 0.2 the arm's collider is centred on x = 0.5, so both of B's colliders are
    // inside at once.
    arm.GetTransform().SetLocalPosition({0.3f, 0, 0});
    arm.AddComponent<eng::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    RunFrames(1);
    a.MoveTo({0, 0, 0});
    RunFrames(1);
    b.MoveTo({0.2f, 0, 0});
    RunFrames(1);
    EXPECT_THAT(Names(trigger->Actors()), ElementsAre("A", "B", "B"));
    // Two entries for B remain, so the volume is not empty and no exit may be raised.
    a.MoveTo(kOutside);
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("enter"));
    // Both of B's colliders leave with this one move, yet a single exit follows, since only the
    // emptying of the list counts.
    b.MoveTo(kOutside);
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("enter", "exit"));
    EXPECT_TRUE(trigger->Actors().empty());
}

/// How an actor can vanish: its whole object goes (its colliders leave first), or only its actor component, so that
/// no exit can name it any more.
enum class Vanish { Object, ActorOnly };

// Runs each TEST_P once per way of vanishing. The base is already a test fixture, so only the
// parameter interface is mixed in.
class VanishingActorTest : public InteractionTriggerTest, public ::testing::WithParamInterface<Vanish> {
protected:
    void Vanish(const Actor& actor)
    {
        // The method hides the enum's plain name inside this class, but lookup before "::" skips
        // functions, so Vanish::Object still finds the enum.
        if (GetParam() == Vanish::Object) {
            engine.Destroy(*actor.object);
        } else {
            engine.Destroy(*actor.actor);
        }
    }
};

TEST_P(VanishingActorTest, AnActorDestroyedWhileQueuedIsDroppedAndNeverStarted)
{
    auto [area, trigger] = MakeArea<RecordingArea>();
    int exits = 0;
    eng::ScopedConnection onExit = trigger->OnExit().Connect([&](InteractionTrigger&) { ++exits; });
    Actor a = MakeActor("A");
    Actor b = MakeActor("B");
    RunFrames(1);
    a.MoveTo({0, 0, 0});
    RunFrames(2);
    b.MoveTo({0.5f, 0, 0});
    RunFrames(1);
    ASSERT_THAT(Names(trigger->Queue()), ElementsAre("B"));

    // B goes while A is still being served, so both its queue entry and its place among the actors
    // must be dropped within one frame.
    Vanish(b);
    RunFrames(1);
    EXPECT_TRUE(trigger->Queue().empty());
    EXPECT_THAT(Names(trigger->Actors()), ElementsAre("A"));
    a.MoveTo(kOutside);
    RunFrames(3);
    EXPECT_THAT(area->Runs("Begin"), ElementsAre("Begin A"));
    // A leftover entry for B would keep the volume from counting as empty, and this exit would not
    // come when A leaves.
    EXPECT_EQ(exits, 1);
}

TEST_P(VanishingActorTest, AnActorDestroyedWhileServedEndsItsInteractionAndTheNextOneStarts)
{
    auto [area, trigger] = MakeArea<RecordingArea>();
    int exits = 0;
    eng::ScopedConnection onExit = trigger->OnExit().Connect([&](InteractionTrigger&) { ++exits; });
    Actor a = MakeActor("A");
    Actor b = MakeActor("B");
    RunFrames(1);
    a.MoveTo({0, 0, 0});
    RunFrames(2);
    b.MoveTo({0.5f, 0, 0});
    RunFrames(2);

    // No actor walks out here, so the area must notice the loss itself, end once and take B from
    // the queue.
    Vanish(a);
    RunFrames(3);
    EXPECT_EQ(area->CurrentActor(), b.actor);
    EXPECT_EQ(area->Runs("End").size(), 1u);
    EXPECT_THAT(area->Runs("Begin"), ElementsAre("Begin A", "Begin B"));
    // This time nobody waits, so the area has to come to rest with no current actor.
    Vanish(b);
    RunFrames(2);
    EXPECT_FALSE(area->IsInteracting());
    EXPECT_EQ(area->CurrentActor(), nullptr);
    EXPECT_TRUE(trigger->Actors().empty());
    EXPECT_EQ(exits, 1);  // the volume emptied once
}

// The lambda gets GoogleTest's parameter info, whose own param field is the enum value. The names
// it returns must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Both, VanishingActorTest, ::testing::Values(Vanish::Object, Vanish::ActorOnly),
                         [](const auto& param) { return param.param == Vanish::Object ? "Object" : "ActorOnly"; });

/// Two physics steps per frame, so that an actor can leave and come back before the area's end handler runs.
class LeaveAndReturnTest : public InteractionTriggerTest {
protected:
    LeaveAndReturnTest() { engine.GetTime().SetFixedDeltaTime(kFrame / 2.0f); }

    // Needs a FixedStepMover on the actor. It queues two positions, outside and then the starting
    // place, so that the exit and the new entry fall into the same frame.
    void LeaveAndComeBackInOneFrame(const Actor& actor)
    {
        auto* mover = actor.object->GetComponent<FixedStepMover>();
        const glm::vec3 inside = actor.object->GetTransform().Position();
        mover->positions.insert(mover->positions.end(), {kOutside, inside});
        RunFrames(1);
    }
};

TEST_F(LeaveAndReturnTest, AnActorBackBeforeTheEndHandlerIsServedAgain)
{
    for (bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "an instance per actor" : "one actor at a time");
        const float z = multiple ? 10.0f : 0.0f;
        auto [area, trigger] = MakeArea<RecordingArea>({0, 0, z});
        area->allowMultiple = multiple;
        Actor a = MakeActor("A", {0, 0, z});
        a.object->AddComponent<FixedStepMover>();
        RunFrames(4);
        ASSERT_THAT(area->Runs("Begin"), ElementsAre("Begin A"));

        LeaveAndComeBackInOneFrame(a);
        // The departure was ended although the actor is already listed again; the second begin
        // follows in the next frames.
        EXPECT_THAT(area->Runs("End"), ElementsAre("End A"));
        EXPECT_THAT(Names(trigger->Actors()), ElementsAre("A"));
        RunFrames(3);
        EXPECT_THAT(area->Runs("Begin"), ElementsAre("Begin A", "Begin A"));
        EXPECT_TRUE(trigger->Queue().empty());
        EXPECT_TRUE(area->IsInteractingWith(*a.actor));

        // And it can still leave for good.
        a.MoveTo({20, 0, z});
        RunFrames(2);
        EXPECT_FALSE(area->IsInteractingWith(*a.actor));
        EXPECT_TRUE(trigger->Queue().empty());
    }
}

TEST_F(InteractionTriggerTest, SwitchingOffEndsOnlyTheServedInteraction)
{
    // One at a time: a queued actor let go as the trigger goes off is not made the area's actor.
    auto [area, trigger] = MakeArea<RecordingArea>();
    [[maybe_unused]] Actor a = MakeActor("A", {0, 0, 0});
    RunFrames(2);
    [[maybe_unused]] Actor b = MakeActor("B", {0.5f, 0, 0});
    RunFrames(2);
    ASSERT_THAT(Names(trigger->Queue()), ElementsAre("B"));
    // Both actors are let go at once. Were B promoted when A ends, a second end entry would show
    // up in the log.
    trigger->SetEnabled(false);
    RunFrames(2);
    EXPECT_THAT(area->Runs("End"), ElementsAre("End A"));
    EXPECT_TRUE(trigger->Actors().empty());

    // An instance per actor: an actor whose interaction already ended gets no new instance.
    auto [multi, multiTrigger] = MakeArea<RecordingArea>({0, 0, 10});
    multi->allowMultiple = true;
    Actor c = MakeActor("C", {0, 0, 10});
    RunFrames(3);
    ASSERT_EQ(multi->Instances().size(), 1u);
    // Ends the interaction while C still stands in the volume, so the trigger later lets go of an
    // actor that has no instance.
    multi->FindInstance(*c.actor)->EndInteraction();
    RunFrames(2);
    ASSERT_TRUE(multi->Instances().empty());
    multiTrigger->SetEnabled(false);
    RunFrames(1);
    EXPECT_TRUE(multi->Instances().empty());
    // The one component left is the area itself.
    EXPECT_EQ(multi->GetGameObject().GetComponents<RecordingArea>().size(), 1u);
}

}  // namespace interaction_test
