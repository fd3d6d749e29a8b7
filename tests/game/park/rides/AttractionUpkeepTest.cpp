// A ride's upkeep: the breakdown roll after a ride, the fire checks while broken, the burn, the repair at its area
// and the paid rebuild, and the flags and the rebuild price across a restart.
#include "engine/ui/Button.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/park/rides/AttractionFireUIController.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "tests/game/park/rides/UpkeepFixture.h"

#include <gtest/gtest.h>

namespace rides_test {
namespace {

// Follows a ride from working to broken, on fire and burned, and back again by repair or paid
// rebuild. Chance is taken out by fixing the rolls or by setting a probability to 100, and time is
// then run to just before or after a deadline. The fire check comes 20 seconds after a break and
// the burn 3 seconds after the fire. Rides affect one another, since none may catch fire while
// another is burned, so several tests repair a ride only to clear the way for the next step.
class AttractionUpkeepTest : public UpkeepFixture {
protected:
    // Rides break down by chance only with three zones open, so the tests start with that
    // condition already met.
    AttractionUpkeepTest() { OpenZones(3); }

    // Lists what is still to be paid, one value per currency in the order of the price, so a
    // partial payment and a change of currencies both show in one comparison.
    static std::vector<double> Owed(const AttractionReconstructionController& rebuild)
    {
        std::vector<double> values;
        for (const auto& entry : rebuild.CurrentCosts()) {
            values.push_back(entry.Value());
        }
        return values;
    }
};

TEST_F(AttractionUpkeepTest, RollFormsAtTheirEdges)
{
    // Breakdowns and fires roll [0, 1) x 100 and pass above 100 - chance: a chance of 0 never passes, one of 100
    // passes every roll but exactly 0.
    struct Row {
        const char* roll;  ///< "break" or "fire"
        float chance;
        float percent;
        bool passes;
    };
    const std::vector<Row> rows = {
        {"break", 0.0f, 99.99994f, false}, {"break", 100.0f, 0.0f, false}, {"break", 100.0f, 0.001f, true},
        {"break", 30.0f, 70.0f, false},    {"break", 30.0f, 70.01f, true}, {"fire", 0.0f, 99.99994f, false},
        {"fire", 100.0f, 0.0f, false},     {"fire", 100.0f, 0.001f, true}, {"fire", 10.0f, 90.0f, false},
        {"fire", 10.0f, 90.01f, true},
    };
    // One ride serves all rows, so each row must leave it repaired; a row that left it burned
    // would block the fires of the rows after it.
    Upkeep upkeep = MakeUpkeepRide();
    AttractionController& ride = *upkeep.ride;
    RunFrames(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.roll << " chance " << row.chance << " roll " << row.percent);
        if (std::string(row.roll) == "break") {
            ride.attractionData.brokenChance = row.chance;
            // Fixes the next random roll at the row's percentage. At chance 30 the limit is 100 -
            // 30 = 70: a roll of 70 does not pass, 70.01 does.
            Roll({row.percent});
            ride.CheckIfIsBroken();
            EXPECT_EQ(ride.IsBroken(), row.passes);
        } else {
            ride.attractionData.fireProbability = row.chance;
            // Only a broken ride is checked for fire, so the break is forced here and the roll is
            // left for the fire check.
            ride.BreakAttraction();
            Roll({row.percent});
            // Just past the first check at 20 seconds, and well short of the burn 3 seconds later,
            // so the fire can be seen by itself.
            RunFor(20.1);
            EXPECT_EQ(ride.IsOnFire(), row.passes);
            // Reaches 23.2 seconds after the break. A ride that caught fire at 20 has burned by
            // 23; one that did not is still only broken.
            RunFor(3.1);
            EXPECT_EQ(ride.IsBurned(), row.passes);
        }
        ride.FixingRide();
    }
}

TEST_F(AttractionUpkeepTest, RidesBreakAfterARideOnlyOnceThreeZonesAreOpen)
{
    // Removes one of the three zones opened by the constructor, which leaves two.
    zones->zones.pop_back();
    Upkeep upkeep = MakeUpkeepRide();
    AttractionController& ride = *upkeep.ride;
    RunFrames(1);
    RunOneRide(ride);
    EXPECT_FALSE(ride.IsBroken()) << "two zones open: no breakdown whatever the chance";

    // Back to three zones. The same ride with the same chance now breaks, so the zone count alone
    // made the difference.
    OpenZones(1);
    RunOneRide(ride);
    EXPECT_TRUE(ride.IsBroken());
    // The first, harmless ride did not count: the counter holds breakdowns, not rides run.
    EXPECT_EQ(registry->BreakCounter(), 1);
    EXPECT_TRUE(upkeep.smoke->ActiveSelf());
    EXPECT_TRUE(upkeep.area->GetGameObject().ActiveSelf()) << "the repair area shows";
    EXPECT_EQ(Lamp(ride), "Red");
    EXPECT_EQ(ride.GetAvailableSeat(), nullptr);
    EXPECT_EQ(registry->ChooseAttraction(), nullptr) << "no customer is sent to a broken ride";
}

TEST_F(AttractionUpkeepTest, TheFireChanceGrowsOnlyWithChecksThatMayRoll)
{
    Upkeep upkeep = MakeUpkeepRide();
    Upkeep other = MakeUpkeepRide("Other");
    AttractionController& ride = *upkeep.ride;
    ride.attractionData.fireProbability = 10.0f;
    ride.attractionData.fireProbabilityIncrement = 5.0f;
    RunFrames(1);
    int fires = 0;
    eng::ScopedConnection heard = ride.OnAttractionOnFire().Connect([&](AttractionController&) { ++fires; });
    ride.BreakAttraction();
    // 10 % at the first check, none at the refused second, 15 % at the third, 20 % at the fourth.
    Roll({89.9f, 84.5f, 80.5f});
    RunFor(20.1);
    EXPECT_EQ(fires, 0);
    // Burned by hand at 20.1 seconds, between two checks, and repaired at 40.1, so exactly the
    // check at 40 falls into the time when fires are refused.
    other.ride->BurnAttraction();
    RunFor(20.0);  // t = 40: refused while another ride is burned
    other.ride->FixingRide();
    RunFor(20.0);  // t = 60: 84.5 does not pass 15 %
    EXPECT_EQ(fires, 0);
    RunFor(20.0);  // t = 80: 80.5 passes 20 %
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(upkeep.fire->ActiveSelf());
    EXPECT_FALSE(upkeep.area->GetGameObject().ActiveSelf()) << "no repair while it burns";
    // The clock goes from 80.1 to 83.1, past the burn due 3 seconds after the fire.
    RunFor(3.0);
    EXPECT_TRUE(ride.IsBurned());
    EXPECT_TRUE(ride.IsBroken());
    EXPECT_TRUE(upkeep.burned->ActiveSelf());
    EXPECT_FALSE(upkeep.normal->ActiveSelf());
    EXPECT_FALSE(upkeep.fire->ActiveSelf());
    EXPECT_FALSE(upkeep.smoke->ActiveSelf());
    EXPECT_TRUE(upkeep.content->ActiveSelf()) << "the rebuild price shows";
}

TEST_F(AttractionUpkeepTest, ARepairDuringTheFireWaitLeavesTheRideUnburned)
{
    Upkeep upkeep = MakeUpkeepRide();
    AttractionController& ride = *upkeep.ride;
    ride.attractionData.fireProbability = 100.0f;
    RunFrames(1);
    ride.BreakAttraction();
    RunFor(10.0);
    // The repair comes at 10 seconds, halfway through the wait for the first fire check.
    ride.FixingRide();
    // Runs to 40 seconds, past the check at 20 and the burn at 23. The fire probability is 100, so
    // only a fire routine ended by the repair leaves the ride whole.
    RunFor(30.0);
    EXPECT_FALSE(ride.IsOnFire());
    EXPECT_FALSE(ride.IsBurned());
    EXPECT_FALSE(ride.IsBroken());
    EXPECT_TRUE(upkeep.normal->ActiveSelf());
    EXPECT_NE(ride.GetAvailableSeat(), nullptr);
    EXPECT_EQ(Lamp(ride), "Green");
}

TEST_F(AttractionUpkeepTest, TwoBreaksWithinOnePeriodRunOneFireRoutine)
{
    // Both ways to a second break are covered: breaking a ride that is already broken, and
    // breaking it again after a repair. Each must start the wait over and drop the first routine.
    for (bool repairedBetween : {false, true}) {
        SCOPED_TRACE(repairedBetween ? "repaired between" : "broken twice");
        Upkeep upkeep = MakeUpkeepRide(repairedBetween ? "Repaired" : "Twice");
        AttractionController& ride = *upkeep.ride;
        ride.attractionData.fireProbability = 100.0f;
        RunFrames(1);
        int fires = 0;
        eng::ScopedConnection heard = ride.OnAttractionOnFire().Connect([&](AttractionController&) { ++fires; });
        ride.BreakAttraction();
        RunFor(5.0);
        if (repairedBetween) {
            ride.FixingRide();
        }
        RunFor(5.0);
        ride.BreakAttraction();  // t = 10
        // The clock stands at 29.5 seconds, after the first break's deadline at 20 but before the
        // second's at 10 + 20 = 30.
        RunFor(19.5);
        EXPECT_EQ(fires, 0) << "the first break's check would have come at t = 20";
        // At 30.5 seconds the second break's check has come and the fire is lit.
        RunFor(1.0);
        EXPECT_EQ(fires, 1);
        // Long enough for two more periods; a leftover routine would raise a second fire event in
        // that time.
        RunFor(40.0);
        EXPECT_EQ(fires, 1);
        EXPECT_TRUE(ride.IsBurned());
        ride.FixingRide();  // out of the way of the next round's fire rule
    }
}

TEST_F(AttractionUpkeepTest, ABurnedRideIsNeverRoutedToAndNeverSeats)
{
    Upkeep upkeep = MakeUpkeepRide();
    Upkeep other = MakeUpkeepRide("Other");
    AttractionController& ride = *upkeep.ride;
    ride.attractionData.fireProbability = 100.0f;
    RunFrames(1);
    ride.BreakAttraction();
    // The check at 20 seconds and the burn at 23 both lie within this run.
    RunFor(23.5);
    ASSERT_TRUE(ride.IsBurned());
    EXPECT_EQ(ride.GetAvailableSeat(), nullptr);
    EXPECT_EQ(registry->ChooseAttraction(), other.ride) << "the working ride takes the customers";
    // With the second ride broken and the first burned, no ride is left to choose, and the choice
    // is null instead of a ride that cannot seat anyone.
    other.ride->BreakAttraction();
    EXPECT_EQ(registry->ChooseAttraction(), nullptr);
    // The other ride is broken, so it could burn but for the rule on burned rides. Both the
    // question and the attempt must refuse.
    EXPECT_FALSE(other.ride->CanGetOnFire()) << "no ride catches fire while another is burned";
    EXPECT_FALSE(other.ride->TrySetAttractionOnFire());
}

TEST_F(AttractionUpkeepTest, TheRepairAreaRunsOnlyForAPlayerStandingStillOnTheRideSide)
{
    Upkeep upkeep = MakeUpkeepRide();
    AttractionController& ride = *upkeep.ride;
    ride.attractionData.fireProbability = 100.0f;
    unlock_areas_test::TestPlayer player = MakePlayer();
    RunFrames(1);
    ride.BreakAttraction();
    // Standing still in range is not enough: off to the side the player must not start the repair
    // timer.
    player.MoveTo({1.5f, 0.0f, 0.0f});  // beside the area's origin
    player.StandStill();
    // Passes the fire check at 20 seconds with a probability of 100. It is refused because the
    // player is at the repair area, even though the repair itself is not advancing.
    RunFor(21.0);
    EXPECT_TRUE(ride.IsBroken()) << "beside the area the timer does not run";
    EXPECT_FALSE(ride.IsOnFire()) << "no fire while the repair area is in use";

    // The same distance of 1.5 as before but along the other axis, so direction, not distance,
    // decides whether the timer runs.
    player.MoveTo({0.0f, 0.0f, 1.5f});  // on the area's axis
    RunFor(1.0);
    EXPECT_TRUE(ride.IsBroken());
    // The repair needs more than 1.0 and at most 2.2 seconds in the right place; both sides are
    // checked.
    RunFor(1.2);
    EXPECT_FALSE(ride.IsBroken());
    EXPECT_FALSE(upkeep.area->GetGameObject().ActiveSelf());
    EXPECT_FALSE(upkeep.smoke->ActiveSelf());
    EXPECT_EQ(Lamp(ride), "Green");
    // Longer than a whole fire period, to show that the repair also ended the checks of the
    // earlier break.
    RunFor(25.0);
    EXPECT_FALSE(ride.IsOnFire());
}

TEST_F(AttractionUpkeepTest, TheRebuildCostsThePriceOfTheSeatLevelAndIsOwedAgainOnceRebuilt)
{
    Upkeep upkeep = MakeUpkeepRide();
    AttractionController& ride = *upkeep.ride;
    AttractionReconstructionController& rebuild = *upkeep.rebuild;
    RunFrames(1);
    EXPECT_EQ(Owed(rebuild), (std::vector<double>{50}));
    currencies[0]->SetAmount(30);
    // Pays 30 of the 50 due, so 20 remain and the payment counts as begun.
    EXPECT_TRUE(rebuild.TryPayAmount(30));
    EXPECT_EQ(Owed(rebuild), (std::vector<double>{20}));
    EXPECT_TRUE(rebuild.HasPaidAnything());
    // The seat level picks the rebuild price. Moving to index 1 replaces the remaining 20 with the
    // full new price of 80 and 10; the 30 already paid are not credited.
    upkeep.seats->LevelUp();
    EXPECT_EQ(rebuild.CostIndex(), 1);
    EXPECT_EQ(Owed(rebuild), (std::vector<double>{80, 10})) << "a seat level discards a partial payment";
    EXPECT_FALSE(rebuild.HasPaidAnything());

    // The burned ride rebuilt by a player standing in its rebuild area.
    ride.attractionData.fireProbability = 100.0f;
    ride.BreakAttraction();
    RunFor(23.5);
    ASSERT_TRUE(ride.IsBurned());
    ASSERT_TRUE(upkeep.content->ActiveSelf());
    EXPECT_EQ(upkeep.labels[0]->text, "80");
    EXPECT_EQ(upkeep.labels[1]->text, "10");
    // More than the price in both currencies, so the balances at the end show exactly what was
    // taken: 500 - 80 and 40 - 10.
    currencies[0]->SetAmount(500);
    currencies[1]->SetAmount(40);
    int rebuilt = 0;
    eng::ScopedConnection heard = rebuild.OnReconstruct().Connect([&] { ++rebuilt; });
    unlock_areas_test::TestPlayer player = MakePlayer(upkeep.content->GetTransform().Position());
    player.StandStill();
    // The player stays in the area the whole time, longer than the rebuild takes. It must still be
    // rebuilt and paid for only once.
    RunFor(12.0);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(ride.IsBurned());
    EXPECT_FALSE(ride.IsBroken());
    EXPECT_TRUE(upkeep.normal->ActiveSelf());
    EXPECT_FALSE(upkeep.burned->ActiveSelf());
    EXPECT_FALSE(upkeep.content->ActiveSelf());
    EXPECT_EQ(Money(), 500 - 80);
    EXPECT_EQ(Wood(), 40 - 10);
    EXPECT_EQ(Owed(rebuild), (std::vector<double>{80, 10})) << "owed again, ready for the next fire";
    EXPECT_NE(ride.GetAvailableSeat(), nullptr);
}

TEST_F(AttractionUpkeepTest, BrokenAndBurnedComeBackAfterARestartWithWhatRemainsOfTheRebuild)
{
    // One bag per ride. The ride and its rebuild controller save into the same bag, so their keys
    // must not collide.
    EntitySaveSystem::SavedEntityData brokenBag;
    EntitySaveSystem::SavedEntityData burnedBag;
    {
        Upkeep broken = MakeUpkeepRide("Broken");
        Upkeep burned = MakeUpkeepRide("Burned");
        burned.ride->attractionData.fireProbability = 100.0f;
        RunFrames(1);
        broken.ride->BreakAttraction();
        burned.ride->BreakAttraction();
        RunFor(23.5);
        ASSERT_TRUE(burned.ride->IsBurned());
        currencies[0]->SetAmount(20);
        // Pays 20 of the 50 due, so the bag has to carry the remaining 30 over the restart.
        burned.rebuild->TryPayAmount(20);
        // Repaired and broken again just before saving, so this ride is saved in the plain broken
        // state with a newly begun fire wait.
        broken.ride->FixingRide();
        broken.ride->BreakAttraction();
        for (auto [upkeep, bag] : {std::pair{&broken, &brokenBag}, std::pair{&burned, &burnedBag}}) {
            upkeep->ride->SaveState(*bag);
            upkeep->rebuild->SaveState(*bag);
            engine.Destroy(upkeep->ride->GetGameObject());
        }
        RunFrames(1);
    }
    Upkeep broken = MakeUpkeepRide("Broken");
    Upkeep burned = MakeUpkeepRide("Burned");
    // The probability is set anew because it belongs to the ride's data, which this test does not
    // expect from the bag.
    broken.ride->attractionData.fireProbability = 100.0f;
    broken.ride->LoadSavedState(brokenBag);
    broken.rebuild->LoadSavedState(brokenBag);
    burned.ride->LoadSavedState(burnedBag);  // as the park loads them: the ride's burn shows the price rows first
    burned.rebuild->LoadSavedState(burnedBag);
    RunFrames(1);

    EXPECT_TRUE(broken.ride->IsBroken());
    EXPECT_FALSE(broken.ride->IsBurned());
    EXPECT_TRUE(broken.smoke->ActiveSelf());
    EXPECT_TRUE(broken.area->GetGameObject().ActiveSelf());
    EXPECT_FALSE(broken.content->ActiveSelf());
    EXPECT_TRUE(burned.ride->IsBurned());
    EXPECT_TRUE(burned.ride->IsBroken());
    EXPECT_TRUE(burned.burned->ActiveSelf());
    EXPECT_FALSE(burned.normal->ActiveSelf());
    EXPECT_FALSE(burned.area->GetGameObject().ActiveSelf());
    EXPECT_TRUE(burned.content->ActiveSelf());
    EXPECT_EQ(Owed(*burned.rebuild), (std::vector<double>{30}));
    EXPECT_EQ(burned.labels[0]->text, "30") << "the price rows show what remains, shown before the load or not";
    // The price at seat level 0 has one currency, so the second row stays hidden.
    EXPECT_FALSE(burned.rowObjects[1]->ActiveSelf());
    EXPECT_EQ(burned.ride->GetAvailableSeat(), nullptr);

    burned.ride->FixingRide();  // so that the broken ride may catch fire
    // The wait is not saved: after the load it takes the full 20 seconds again, so there is no
    // fire at 19.5 and one at 20.5.
    RunFor(19.5);
    EXPECT_FALSE(broken.ride->IsOnFire()) << "the fire checks start over with the load";
    RunFor(1.0);
    EXPECT_TRUE(broken.ride->IsOnFire());
}

TEST_F(AttractionUpkeepTest, TheTutorialsFireAndTheTutorialSwitchedOff)
{
    OnboardingManager* tutorial = nullptr;
    eng::GameObject* button = nullptr;
    AttractionFireUIController* fireUI = nullptr;
    eng::VirtualCamera* camera = nullptr;
    {
        eng::Engine::Batch batch(engine);
        tutorial = &Create("Tutorial").AddComponent<OnboardingManager>();
        eng::GameObject& ui = Create("Fire UI");
        // The button and the camera start hidden, so that seeing either later must be the work of
        // the fire UI.
        button = &Hidden(Create("Fire Button", &ui.GetTransform()));
        camera = &Hidden(Create("Camera", &ui.GetTransform())).AddComponent<eng::VirtualCamera>();
        fireUI = &ui.AddComponent<AttractionFireUIController>();
        fireUI->content = button;
        fireUI->btn = &button->AddComponent<eng::ui::Button>();
        fireUI->vCam = camera;
    }
    Upkeep upkeep = MakeUpkeepRide();
    AttractionController& ride = *upkeep.ride;
    RunFrames(1);
    // The fire UI hears of the rides through this call, so it has to come before the first fire
    // for the button to react.
    registry->CollectAttractions();  // announces the rides to the button

    RunOneRide(ride);
    EXPECT_FALSE(ride.IsBroken()) << "the repair lesson is not reached";
    ride.BreakAttraction();  // as the lesson does
    // Starts the fire directly, with no roll and no 20-second wait. The burn still follows 3
    // seconds later.
    EXPECT_TRUE(ride.TrySetAttractionOnFire());
    EXPECT_FALSE(ride.TrySetAttractionOnFire()) << "already on fire";
    EXPECT_TRUE(button->ActiveSelf());
    RunFor(3.1);
    EXPECT_TRUE(ride.IsBurned());
    // The button outlasts the fire: it stays while the ride is burned and goes only with the
    // repair.
    EXPECT_TRUE(button->ActiveSelf());
    RunFrames(1);
    ASSERT_TRUE(fireUI->btn->Click());
    EXPECT_TRUE(camera->GetGameObject().ActiveSelf()) << "the burned ride is shown";
    EXPECT_EQ(camera->priority, AttractionFireUIController::kShowPriority);
    EXPECT_EQ(camera->follow.Get(), &ride.GetGameObject());
    // The view of the ride is temporary. After 1.6 seconds the camera is hidden and has let go of
    // the ride, so it keeps no link to it.
    RunFor(1.6);
    EXPECT_FALSE(camera->GetGameObject().ActiveSelf());
    EXPECT_EQ(camera->follow.Get(), nullptr);
    ride.FixingRide();
    EXPECT_FALSE(button->ActiveSelf());

    tutorial->ignore = true;
    EXPECT_FALSE(ride.TrySetAttractionOnFire()) << "the fire lesson counts as reached";
    // With a probability of 0 an ordinary check could never pass, so the fire at the end can come
    // only from the certain chance that applies with the tutorial ignored.
    ride.attractionData.fireProbability = 0.0f;
    RunOneRide(ride);
    ASSERT_TRUE(ride.IsBroken());
    // A tenth of the 20-second period is 2 seconds: nothing burns after 1.8, and the ride is on
    // fire after 2.1.
    RunFor(1.8);
    EXPECT_FALSE(ride.IsOnFire());
    RunFor(0.3);
    EXPECT_TRUE(ride.IsOnFire()) << "every chance is certain a tenth of the period after the break";
}

}  // namespace
}  // namespace rides_test
