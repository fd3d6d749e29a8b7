// Cleaning workers: dirty rest rooms before sickness messes, and a worker whose area does not take it.
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletManager.h"
#include "game/park/workers/CleaningWorker.h"
#include "tests/game/park/stores/StoreFixture.h"
#include "tests/game/park/workers/WorkerFixture.h"

#include <gtest/gtest.h>

namespace workers_test {
namespace {

// The flags are combined so that a cleaning area takes either kind of actor. The second test
// narrows one area to the player alone.
constexpr InteractionActorType kCleaners = InteractionActorType::Player | InteractionActorType::Worker;

class CleaningWorkerTest : public WorkerFixtureOf<stores_test::StoreFixture> {
protected:
    // The order matters: the rest room exists before CollectToilets gathers it, and the station
    // exists before the worker that is attached to it.
    CleaningWorkerTest()
    {
        manager = &Create("Rest Rooms").AddComponent<ToiletManager>();
        toilet = &MakeToilet();
        toilet->GetToiletCleaningDetector()->GetGameObject().GetComponent<InteractionTrigger>()->actorType = kCleaners;
        manager->CollectToilets();
        station = &MakeStation<CleaningWorkerStationController>({0.0f, 0.0f, -10.0f});
        cleaner = &MakeWorker<CleaningWorker>(*station);
        RunFrames(2);
    }

    // The room is made dirty by loading a state, not by sending visitors: it is marked unclean
    // with its use count at the limit.
    void Dirty()
    {
        EntitySaveSystem::SavedEntityData bag;
        bag.SetValue(ToiletController::kIsCleanKey, false);
        bag.SetValue(ToiletController::kCurrentNumOfUsesKey, toilet->numOfUses);
        toilet->LoadSavedState(bag);
    }

    PukeController& MakeMess(const glm::vec3& at)
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Mess");
        object.GetTransform().SetPosition(at);
        auto& mess = AddArea<PukeController>(object, kCleaners);
        mess.timeout = 1.0f;
        mess.repeats = false;
        mess.content = &Create("Puddle", &object.GetTransform());
        return mess;
    }

    ToiletManager* manager = nullptr;
    ToiletController* toilet = nullptr;
    CleaningWorkerStationController* station = nullptr;
    CleaningWorker* cleaner = nullptr;
};

TEST_F(CleaningWorkerTest, ADirtyRestRoomGoesBeforeAnOlderMessAndBothAreCleaned)
{
    // Cleaning destroys the mess, so the test holds it through a Ref, whose Get() turns null then.
    // It is made before the room gets dirty, which makes it the older job.
    const eng::Ref<PukeController> mess(&MakeMess({10.0f, 0.0f, -10.0f}));
    Dirty();
    Dirty();
    ASSERT_EQ(station->DirtyToilets().size(), 1u) << "dirty twice, listed once";
    RunFrames(1);
    EXPECT_EQ(cleaner->CurrentToiletController(), toilet);
    EXPECT_EQ(cleaner->CurrentPuke(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return toilet->IsClean(); }, 40.0));
    // Halfway between 4 s and 2 s at efficiency 0.5: 4 - 0.5 * 2 = 3 s.
    EXPECT_FLOAT_EQ(toilet->GetToiletCleaningDetector()->Timeout(), 3.0f) << "the worker's action time";

    // The null check matters: without it, a worker with no mess and a mess already gone would
    // compare equal and pass.
    ASSERT_TRUE(RunUntil([&] { return cleaner->CurrentPuke() == mess.Get() && mess.Get() != nullptr; }, 5.0));
    EXPECT_EQ(manager->GetPuke(), nullptr) << "taken off the list of waiting messes";
    ASSERT_TRUE(RunUntil([&] { return mess.Get() == nullptr; }, 40.0)) << "cleaned and gone";
    // The mop may be gone or merely hidden; either counts as put away.
    EXPECT_FALSE(cleaner->mop.Get() != nullptr && cleaner->mop.Get()->ActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return Idle(*cleaner) && AtHome(*cleaner); }, 30.0));
    EXPECT_FALSE(cleaner->HasJob());
}

TEST_F(CleaningWorkerTest, AWorkerTheCleaningAreaDoesNotTakeGoesIdleKeepsTheRoomAndIsSentBack)
{
    auto* trigger = toilet->GetToiletCleaningDetector()->GetGameObject().GetComponent<InteractionTrigger>();
    // The worker can still walk to the room, but the area no longer accepts it, so the cleaning
    // cannot start.
    trigger->actorType = InteractionActorType::Player;
    Dirty();
    int sentBack = 0;
    bool wasIdle = false;
    // The result is ignored because the count is checked below; the 40 s limit just ends the wait.
    RunUntil(
        [&] {
            const bool idle = Idle(*cleaner);
            // Counts each change into idle within 2 m of the area while the room is still the
            // worker's job. Thanks to wasIdle a long idle spell counts once, so a count of 2
            // proves that the worker left idle and came back.
            if (idle && !wasIdle && cleaner->CurrentToiletController() == toilet &&
                glm::distance(cleaner->GetTransform().Position(), toilet->GetToiletCleaningDetector()->GetTransform().Position()) < 2.0f) {
                ++sentBack;
            }
            wasIdle = idle;
            return sentBack >= 2;
        },
        40.0);
    EXPECT_GE(sentBack, 2) << "idle at the room with the job, then sent back to it";
    EXPECT_FALSE(toilet->IsClean());
    EXPECT_EQ(cleaner->CurrentToiletController(), toilet) << "still its job";
    // The room stays off the waiting list while this worker holds it, even though no cleaning
    // happens.
    EXPECT_TRUE(station->DirtyToilets().empty()) << "not handed to anyone else";
}

}  // namespace
}  // namespace workers_test
