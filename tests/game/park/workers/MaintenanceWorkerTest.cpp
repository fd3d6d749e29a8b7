// Mechanics: the maintenance station's dispatch of broken rides and the mechanic's walk to the repair area.
#include "game/park/workers/MaintenanceParkWorker.h"
#include "tests/game/park/rides/UpkeepFixture.h"
#include "tests/game/park/workers/WorkerFixture.h"

#include <gtest/gtest.h>

namespace workers_test {
namespace {

/// Two rides with their repair areas open to the player and mechanics, 15 m either side of the maintenance
/// station, and one hired mechanic.
class MaintenanceWorkerTest : public WorkerFixtureOf<rides_test::UpkeepFixture> {
protected:
    // The rides exist before the station, and the station before its mechanic. Two frames then let
    // everything start before a test breaks a ride.
    MaintenanceWorkerTest()
    {
        a = MakeMechanicRide("Ride A", {15.0f, 0.0f, 0.0f});
        b = MakeMechanicRide("Ride B", {-15.0f, 0.0f, 0.0f});
        station = &MakeStation<MaintenanceWorkerStationController>({0.0f, 0.0f, -10.0f});
        mechanic = &MakeWorker<MaintenanceParkWorker>(*station);
        RunFrames(2);
    }

    Upkeep MakeMechanicRide(const std::string& name, const glm::vec3& at)
    {
        Upkeep made = MakeUpkeepRide(name);
        made.ride->GetTransform().SetPosition(at);
        // The area has to admit workers too, or the mechanic would arrive without being able to
        // repair.
        made.area->GetGameObject().GetComponent<InteractionTrigger>()->actorType =
            InteractionActorType::Player | InteractionActorType::Worker;
        eng::GameObject& spot = Create("Repair Spot", &made.ride->GetTransform());
        // The position is given in world space although the spot is a child of the ride, hence the
        // added `at`: for ride A it is (15, 0, -1).
        spot.GetTransform().SetPosition(at + glm::vec3(0.0f, 0.0f, -1.0f));  // inside the repair area's 4 m
        made.ride->fixingAreaTransform = &spot;
        return made;
    }

    Upkeep a;
    Upkeep b;
    MaintenanceWorkerStationController* station = nullptr;
    MaintenanceParkWorker* mechanic = nullptr;
};

TEST_F(MaintenanceWorkerTest, AMechanicRepairsABrokenRideForItsActionTimeAndComesBack)
{
    a.ride->BreakAttraction();
    // One frame is enough for the dispatch, which moves the ride from the station's list to the
    // mechanic.
    RunFrames(1);
    EXPECT_EQ(mechanic->Attraction(), a.ride);
    EXPECT_TRUE(station->BrokenAttractions().empty());
    // The walk is about 17.5 m, roughly 6 s at 3 m/s, and the work takes 3 s, so 30 s leaves ample
    // room.
    ASSERT_TRUE(RunUntil([&] { return !a.ride->IsBroken(); }, 30.0));
    EXPECT_FLOAT_EQ(a.area->Timeout(), 3.0f) << "the WorkerManager's action time, not the player's";
    EXPECT_TRUE(RunUntil([&] { return Idle(*mechanic) && AtHome(*mechanic); }, 30.0));
    EXPECT_EQ(mechanic->Attraction(), nullptr);
}

TEST_F(MaintenanceWorkerTest, ARideThatBurnsWhileItsMechanicWalksDoesNotKeepTheMechanicFromTheNextBrokenRide)
{
    a.ride->BreakAttraction();
    // After 1 s the mechanic has covered at most 3 m of its 17.5 m, so the ride burns while it is
    // still walking.
    RunFor(1.0);
    ASSERT_TRUE(In<MaintenanceWorkerFixingState>(*mechanic));
    a.ride->BurnAttraction();
    // The 2 s limit is too short to finish the walk, so the mechanic must drop the job on the way.
    ASSERT_TRUE(RunUntil([&] { return Idle(*mechanic); }, 2.0));
    EXPECT_EQ(mechanic->Attraction(), nullptr) << "a burned ride waits for its rebuild, not for a mechanic";

    b.ride->BreakAttraction();
    RunFrames(2);
    EXPECT_EQ(mechanic->Attraction(), b.ride);
    ASSERT_TRUE(RunUntil([&] { return !b.ride->IsBroken(); }, 40.0)) << "ride B is repaired";
    // Repairing ride B must leave the burned ride A untouched.
    EXPECT_TRUE(a.ride->IsBurned());
}

TEST_F(MaintenanceWorkerTest, AMechanicSentToARideRepairedMeanwhileReturnsAndForgetsIt)
{
    a.ride->BreakAttraction();
    RunFor(1.0);
    ASSERT_EQ(mechanic->Attraction(), a.ride);
    a.ride->FixingRide();  // the player was quicker
    // Becoming idle comes well before being home: 1 s is allowed for dropping the job, and the 20
    // s below are for the walk back.
    ASSERT_TRUE(RunUntil([&] { return Idle(*mechanic); }, 1.0));
    EXPECT_EQ(mechanic->Attraction(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return AtHome(*mechanic); }, 20.0));
}

TEST_F(MaintenanceWorkerTest, ARideThatBreaksWhileTheMechanicIsBusyWaitsListedAndIsServedNext)
{
    a.ride->BreakAttraction();
    RunFrames(1);
    // The only mechanic already has ride A, so ride B has to wait on the list. Breaking it twice
    // must not add a second entry.
    b.ride->BreakAttraction();
    b.ride->BreakAttraction();
    RunFrames(1);
    ASSERT_EQ(station->BrokenAttractions().size(), 1u) << "listed once";
    EXPECT_EQ(station->BrokenAttractions().front().Get(), b.ride);
    ASSERT_TRUE(RunUntil([&] { return !a.ride->IsBroken(); }, 30.0));
    // Taking ride B must follow soon after ride A is repaired, and it empties the list at the same
    // moment.
    ASSERT_TRUE(RunUntil([&] { return mechanic->Attraction() == b.ride; }, 5.0));
    EXPECT_TRUE(station->BrokenAttractions().empty());
    EXPECT_TRUE(RunUntil([&] { return !b.ride->IsBroken(); }, 40.0));
}

}  // namespace
}  // namespace workers_test
