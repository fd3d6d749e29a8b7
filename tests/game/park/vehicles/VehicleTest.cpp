// The park's vehicle on the wall clock: when it shows up, the ride at its boarding spot, its end, its return, what
// it saves, and what a device clock set back or forward does to it.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/Describe.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/stage/GameManager.h"
#include "game/park/vehicles/VehicleCharacter.h"
#include "game/park/vehicles/VehicleEmbarkController.h"
#include "game/park/vehicles/VehicleManager.h"
#include "game/player/characters/CharacterAnimationController.h"
#include "game/player/characters/MultiCharacterPlayerController.h"
#include "game/player/interaction/InteractionActor.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace vehicles_test {
namespace {

using namespace std::chrono_literals;

// A test drives the wall clock by hand and reads the outcome through Riding and Parked. Restart
// tests call Build twice in one test, so the pointers below belong to the latest scene and are set
// anew on each Build.
class VehicleTest : public eng::test::SceneFixture {
protected:
    VehicleTest()
    {
        // The graph is registered before Build makes a model, since each avatar's Animator looks
        // for it under the name "Avatar".
        eng::data::Diagnostics diagnostics;
        auto graph = eng::ParseAnimatorGraph(R"({"parameters": [{"name": "Carrying", "type": "Bool"}],
            "states": [{"name": "Idle"}]})",
                                             "test graph", diagnostics);
        eng::AnimatorsOf(engine).AddGraph("Avatar", *graph);
    }

    template <class Avatar>
    Avatar& MakeAvatar(MultiCharacterType type)
    {
        // The model hangs under the player object and joins its character list, so Build has to
        // set playerObject and player before it makes an avatar.
        eng::GameObject& model = Create(std::string(eng::data::EnumName(type)), &playerObject->GetTransform());
        model.AddComponent<eng::Animator>().controller = "Avatar";
        auto& animation = model.AddComponent<CharacterAnimationController>();
        auto& avatar = model.AddComponent<Avatar>();
        avatar.characterType = type;
        avatar.animationController = &animation;
        player->characters.push_back(&avatar);
        return avatar;
    }

    /// The player (on foot), the game manager, the vehicle manager with `rides` open rides, and the spot; started.
    void Build(const EntitySaveSystem::SavedEntityData* saved = nullptr)
    {
        {
            // The inner scope closes the batch before ChangeCharacter and LoadSavedState run, so
            // both work on a completely wired scene.
            eng::Engine::Batch batch(engine);
            playerObject = &Create("Player");
            player = &playerObject->AddComponent<MultiCharacterPlayerController>();
            actor = &playerObject->AddComponent<InteractionActor>();
            actor->actorType = InteractionActorType::Player;
            main = &MakeAvatar<Character>(MultiCharacterType::Main);
            kart = &MakeAvatar<VehicleCharacter>(MultiCharacterType::RV_Kart);
            kart->GetGameObject().SetActive(false);
            auto& game = Create("GameManager").AddComponent<GameManager>();
            game.player = player;
            manager = &Create("Vehicles").AddComponent<VehicleManager>();
            // The lambda reads `rides` on each call, so a test can open another ride after Build
            // by changing the field.
            manager->ridesUnlocked = [this] { return rides; };
            eng::GameObject& spotObject = Create("Spot");
            parked = &Create("Content", &spotObject.GetTransform());
            spot = &spotObject.AddComponent<VehicleEmbarkController>();
            spot->content = parked;
        }
        player->ChangeCharacter(*main);
        if (saved != nullptr) {
            // Loading works on a copy, which leaves the caller's bag as it was. The restart test
            // relies on this when it builds two scenes from one bag.
            EntitySaveSystem::SavedEntityData bag = *saved;
            manager->LoadSavedState(bag);
        }
        // One frame lets the manager act on the clock and the loaded state, so a ride that ended
        // long ago is already over when Build returns.
        RunFrames(1);
    }

    // The clock jumps in one step and a single frame follows, so a long wait reaches the game as
    // one gap. Advance(0s) just runs a frame.
    void Advance(std::chrono::seconds by)
    {
        clock->Advance(by);
        RunFrames(1);
    }
    bool Riding() const { return player->CurrentCharacter() == kart; }
    // Both halves are needed: the content is shown and the spot takes interaction. A false result
    // can therefore come from either one.
    bool Parked() const { return parked->ActiveSelf() && spot->IsInteractable(); }

    int rides = 2;
    eng::GameObject* playerObject = nullptr;
    MultiCharacterPlayerController* player = nullptr;
    InteractionActor* actor = nullptr;
    Character* main = nullptr;
    VehicleCharacter* kart = nullptr;
    VehicleManager* manager = nullptr;
    VehicleEmbarkController* spot = nullptr;
    eng::GameObject* parked = nullptr;
};

TEST_F(VehicleTest, ShowsUpOnlyOnceTwoRidesAreOpenAndReturnsATimeoutAfterItsLastShowing)
{
    rides = 1;
    Build();
    Advance(3600s);
    EXPECT_FALSE(Parked()) << "one ride: never, however long ago its return was due";
    rides = 2;
    Advance(0s);
    EXPECT_TRUE(Parked()) << "a new game: at once with the second ride";

    // Counted from the showing at 0 s: boarded at 30 s, ride over at 90 s, still away at 119 s,
    // back at 120 s. The timeout runs from the showing, not from boarding or from the end of the
    // ride.
    Advance(30s);
    spot->OnInteractionBegin();  // the player walks in
    EXPECT_TRUE(Riding());
    EXPECT_FALSE(parked->ActiveSelf());
    EXPECT_FLOAT_EQ(player->moveSpeed, kart->MoveSpeed());
    Advance(59s);
    EXPECT_TRUE(Riding());
    Advance(1s);
    EXPECT_FALSE(Riding()) << "a 60 s ride";
    EXPECT_EQ(player->CurrentCharacter(), main);
    Advance(29s);
    EXPECT_FALSE(Parked());
    Advance(1s);
    EXPECT_TRUE(Parked()) << "120 s after it last showed up";

    // Boarded 90 s after it showed up: it is back as soon as the ride is over.
    Advance(90s);
    // The second showing was at 120 s, so the return is due at 240 s. Boarding at 210 s keeps the
    // ride going until 270 s, and the overdue vehicle is parked in the same frame that ends it.
    spot->OnInteractionBegin();
    Advance(60s);
    EXPECT_FALSE(Riding());
    EXPECT_TRUE(Parked());
}

TEST_F(VehicleTest, TheEmptySpotGivesNoSecondRideAndWalkingInWhileRidingChangesNothing)
{
    Build();
    ASSERT_TRUE(Parked());
    spot->OnInteractionBegin();
    ASSERT_TRUE(Riding());
    EXPECT_FALSE(spot->CanInteractWith(*actor)) << "the spot is empty";
    // Kept to compare with after the second walk-in. A restarted ride would move the end 20 s
    // later and still be running at the check 60 s after boarding.
    const eng::WallTime end = manager->endTime;
    Advance(20s);
    spot->OnInteractionBegin();  // already in that vehicle: the ride time does not start again
    EXPECT_EQ(manager->endTime, end);
    Advance(40s);
    EXPECT_FALSE(Riding());
    EXPECT_FALSE(spot->CanInteractWith(*actor)) << "no free ride while the vehicle is away";
    // 20 + 40 + 60 s make the 120 s since the showing, so the spot takes the player again.
    Advance(60s);
    EXPECT_TRUE(spot->CanInteractWith(*actor));
}

TEST_F(VehicleTest, AClockSetBackNeverLengthensTheRideAndAClockSetForwardEndsItNoLaterThanDue)
{
    Build();
    spot->OnInteractionBegin();
    Advance(10s);
    // 10 s of the 60 s ride are used up, so 50 s must remain whatever the clock now reads. The
    // frame after the jump lets the manager see it on its own, before the next 49 s are added.
    clock->Advance(-2h);  // set back during the ride
    RunFrames(1);
    Advance(49s);
    EXPECT_TRUE(Riding());
    Advance(1s);
    EXPECT_FALSE(Riding()) << "50 s left before the clock went back, 50 s after";

    // The return keeps its pace too: 60 s of riding and 60 s away bring the vehicle back, although
    // the clock was set back by two hours.
    Advance(60s);
    ASSERT_TRUE(Parked());
    spot->OnInteractionBegin();
    // The jump passes the end of the 60 s ride at once, so a single frame is enough to end it.
    clock->Advance(5h);  // set forward
    RunFrames(1);
    EXPECT_FALSE(Riding());
}

TEST_F(VehicleTest, ARideGoesOnAcrossARestartAndOneDueWhileClosedEndsInTheFirstFrame)
{
    Build();
    spot->OnInteractionBegin();
    Advance(10s);
    EntitySaveSystem::SavedEntityData bag;
    manager->SaveState(bag);
    // The bag holds the moment the ride ends, not the time left: saved 10 s into the ride, it
    // still names the point 60 s after boarding.
    const std::string endText = bag.GetSerializedValue<std::string>(VehicleManager::kEndTimeKey, "");
    EXPECT_EQ(endText, "2024-01-01T00:01:00.000+00:00") << "UTC, one fixed form";
    // Destroying the scene stands for closing the game. The bag and the clock outlive it, and as
    // the clock is not moved here, 50 s of the ride are left after the rebuild.
    for (eng::GameObject* object : {playerObject, &manager->GetGameObject(), &spot->GetGameObject()}) {
        engine.Destroy(*object);
    }
    // Build keeps no pointer to the game manager, so it is found by name.
    engine.Destroy(*engine.Find("GameManager"));
    RunFrames(1);

    Build(&bag);
    EXPECT_TRUE(Riding()) << "reopened during the ride";
    Advance(49s);
    EXPECT_TRUE(Riding());
    Advance(1s);
    EXPECT_FALSE(Riding());

    // The ride was due while the game was closed: in and out of the vehicle in the first frame.
    for (eng::GameObject* object : {playerObject, &manager->GetGameObject(), &spot->GetGameObject()}) {
        engine.Destroy(*object);
    }
    engine.Destroy(*engine.Find("GameManager"));
    RunFrames(1);
    // The clock moves while no scene exists. The bag still holds the old end time, which is now
    // almost an hour past.
    clock->Advance(1h);
    Build(&bag);
    EXPECT_FALSE(Riding());
    // The manager's own flag must be cleared as well, not just the player's character changed
    // back.
    EXPECT_FALSE(manager->isUsingVehicle);
}

TEST_F(VehicleTest, ASavedClockSetBackLeavesAtMostAWholeRideAndAWaitingVehicleIsStillThere)
{
    // A hand-made save of a ride in progress whose end lies 5 h ahead, as a clock set back after
    // saving would leave it. The loaded end must be cut to one ride time from now, 60 s.
    EntitySaveSystem::SavedEntityData bag;
    bag.SetValue(VehicleManager::kIsUsingVehicleKey, true);
    bag.SetValue(VehicleManager::kVehicleWasUsedKey, false);
    bag.SetSerializedValue(VehicleManager::kCurrentCharacterTypeKey, MultiCharacterType::RV_Kart);
    bag.SetSerializedValue(VehicleManager::kEndTimeKey, std::string("2024-01-01T05:00:00Z"));  // 5 h ahead
    // An unreadable return time must not keep the ride itself from being restored.
    bag.SetSerializedValue(VehicleManager::kRespawnTimeKey, std::string("not a time"));
    Build(&bag);
    EXPECT_TRUE(Riding());
    Advance(60s);
    EXPECT_FALSE(Riding()) << "never more than one ride time to go";

    // This bag holds just the flag for an unused vehicle, with no times and no character, and that
    // must be enough to show it at its spot.
    EntitySaveSystem::SavedEntityData waiting;
    waiting.SetValue(VehicleManager::kVehicleWasUsedKey, false);
    for (eng::GameObject* object : {playerObject, &manager->GetGameObject(), &spot->GetGameObject()}) {
        engine.Destroy(*object);
    }
    engine.Destroy(*engine.Find("GameManager"));
    RunFrames(1);
    Build(&waiting);
    EXPECT_TRUE(Parked()) << "it was waiting at its spot when the game closed";
}

}  // namespace
}  // namespace vehicles_test
