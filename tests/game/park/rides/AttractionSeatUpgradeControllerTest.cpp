// A ride's seat upgrade: which levels are for sale for a ride's seats, the seats each paid level opens, and what a
// level-up awards and reports.
#include "game/framework/ui/EXPManager.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionSeatUpgradeController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/unlocks/AttractionUpgradableUIController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"
#include "tests/game/progression/unlocks/UpgradableFixture.h"
#include "tests/game/services/FakePublisherSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace upgradable_test {
namespace {

// Buys seat levels for a ride and checks how many are for sale, what each opens and what the rest
// of the game hears of it. A payment goes to the upgrade controller, which advances the shared
// level record and then has the ride open seats. The ride and its upgrade point at each other and
// are built together by one helper, which also sets the fixture's current ride. Since the level
// record outlives a single ride, a test that builds several has to reset it in between.
class AttractionSeatUpgradeControllerTest : public UpgradableFixtureOf<unlock_areas_test::UnlockAreaFixture> {
protected:
    AttractionSeatUpgradeControllerTest()
    {
        // The fake SDK is in place before the AnalyticsManager is created, so the events it
        // reports land in the fake's list, where a test can read them.
        eng::SetPublisherSdk(engine, sdk);
        BuildUpgradeEconomy();
        // Enough money for all levels of any row, so that a refused payment means nothing is for
        // sale and not that the balance ran out.
        currencies[0]->SetAmount(100000);
        eng::Engine::Batch batch(engine);
        Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    }

    /// An unlocked ride of `seatCount` seats, `open` of them open, with its seat upgrade on a child.
    AttractionSeatUpgradeController& MakeSeatRide(int seatCount, int open, int perLevel)
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Carousel");
        object.AddComponent<UnlockableController>().SetUnlocked(true);
        ride = &object.AddComponent<AttractionController>();
        ride->attractionData.id = "first_ride";
        ride->currentNumOfSeats = open;
        // Seats of a ride made earlier in the same test are destroyed by then; keeping their
        // pointers would have ActiveSeats read dead objects.
        seatObjects.clear();
        for (int i = 0; i < seatCount; ++i) {
            eng::GameObject& seat = Create("Seat " + std::to_string(i), &object.GetTransform());
            // The first `open` seat objects are switched on to agree with currentNumOfSeats, as
            // the ride is set up here by its fields and not through SetNumOfSeats.
            seat.SetActive(i < open);
            AttractionController::Seat record;
            record.seatTransform = &seat;
            record.seatPosition = &seat;
            ride->seats.push_back(record);
            seatObjects.push_back(&seat);
        }
        auto& seats = Create("Seat Upgrade", &object.GetTransform()).AddComponent<AttractionSeatUpgradeController>();
        seats.upgradeData = seatsRecord;
        seats.numOfSeatsPerLevel = perLevel;
        ride->seatUpgradeController = &seats;
        return seats;
    }

    // Counts the seat objects themselves, independently of the number the ride keeps, so a level
    // that raises the number without showing a seat is noticed.
    int ActiveSeats() const
    {
        int count = 0;
        for (const eng::GameObject* seat : seatObjects) {
            count += seat->ActiveSelf() ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<services_test::FakePublisherSdk> sdk = std::make_shared<services_test::FakePublisherSdk>();
    // Points to the ride of the latest MakeSeatRide call and is not cleared when that ride is
    // destroyed, so it must not be used again before the next call.
    AttractionController* ride = nullptr;
    std::vector<eng::GameObject*> seatObjects;
};

TEST_F(AttractionSeatUpgradeControllerTest, EachLevelForSaleOpensItsSeatsAndTheLastOneLeavesNoneClosedOrUnpaid)
{
    struct Row {
        int seats;
        int perLevel;
        std::vector<int> openAfterEachLevel;  ///< seats open after each level bought, until none is for sale
    };
    // The seat rule alone would sell a third level of the four-seat ride and a fifth of the six-seat one, each
    // opening nothing: the two seats open from the start are counted too.
    const std::vector<Row> rows = {
        {4, 1, {3, 4}},
        {5, 2, {4}},  // 5 / 2 - 1 = 1 level, whatever is still closed
        {6, 1, {3, 4, 5, 6}},
        {4, 0, {}},
    };
    // For six seats at one per level the plain rule gives 6 / 1 - 1 = 5 levels, but with two open
    // from the start only four are closed, so four levels are sold. At zero seats per level none
    // is sold.
    for (const Row& row : rows) {
        AttractionSeatUpgradeController& seats = MakeSeatRide(row.seats, 2, row.perLevel);
        // All rows share one level record, so the level goes back to 0, and the costs are then
        // worked out anew for that level; otherwise a row would begin at the level the last one
        // reached.
        upgrade->SetLevel(0);
        RunFrames(1);
        seats.ResetCosts();
        std::vector<int> opened;
        // The guard ends the loop after ten purchases. Levels that never ran out would then show
        // up as a wrong list instead of a test that hangs.
        for (int guard = 0; guard < 10 && seats.CanUpgrade(); ++guard) {
            // The amount offered is far above both the price and the balance. The payment still
            // succeeds and buys one level, as the single entry added per pass shows.
            ASSERT_TRUE(seats.TryPayAmount(1e9f));
            opened.push_back(ride->CurrentNumOfSeats());
            EXPECT_EQ(ActiveSeats(), ride->CurrentNumOfSeats()) << "a bought seat appears";
        }
        EXPECT_EQ(opened, row.openAfterEachLevel) << row.seats << " seats, " << row.perLevel << " per level";
        // The highest level for sale equals the number of levels bought, which also holds for the
        // last row, where both are 0.
        EXPECT_EQ(seats.MaxLevel(), upgrade->Level());
        // The balance is read before the refused payment, to show that a refusal takes no money.
        const double balance = currencies[0]->Amount();
        EXPECT_FALSE(seats.TryPayAmount(1e9f)) << "the last level is bought";
        EXPECT_EQ(currencies[0]->Amount(), balance);
        engine.Destroy(ride->GetGameObject());
        RunFrames(1);
    }
}

TEST_F(AttractionSeatUpgradeControllerTest, ALevelUpAwardsExperienceAndReportsTheNewCapacity)
{
    {
        eng::Engine::Batch batch(engine);
        Create("EXP").AddComponent<EXPManager>();
    }
    AttractionSeatUpgradeController& seats = MakeSeatRide(4, 2, 1);
    int levelUps = 0;
    // The level is checked inside the handler because afterwards it would be 1 in either order.
    // Listeners may thus read the new level straight away.
    eng::ScopedConnection counted = seats.OnLevelUp().Connect([&] {
        ++levelUps;
        EXPECT_EQ(upgrade->Level(), 1) << "the level is advanced before the ride hears of it";
    });
    RunFrames(1);
    // Exactly the price of the first level, so a single payment completes it, and the price then
    // moves on to 150.
    ASSERT_TRUE(seats.TryPayAmount(100.0f));
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(ride->CurrentNumOfSeats(), 3);
    EXPECT_EQ(seats.CurrentTotalCost(), 150) << "the next level's price";
    bool reported = false;
    // The SDK also collects other events, so the one for the upgrade is searched by name, and the
    // flag catches the case where it was never sent.
    for (const auto& event : sdk->events) {
        if (event.name == "itemUpgrades") {
            reported = true;
            // The record stands at level 1 after this purchase, but the event carries 2: the
            // report counts levels from one, the record from zero.
            EXPECT_EQ(event.parameters, (eng::EventParameters{{"source", std::string("first_ride")},
                                                               {"attribute", std::string("capacity")},
                                                               {"levelUpgrade", 2},
                                                               {"missionID", 0}}));
        }
    }
    EXPECT_TRUE(reported);
}

TEST_F(AttractionSeatUpgradeControllerTest, TheRideLabelsShowTheBlockingStationUntilItIsBoughtAndHideOnceNoSeatIsLeft)
{
    using Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables::IdleEarningsUnlockableController;
    IdleEarningsUnlockableController* station = nullptr;
    {
        eng::Engine::Batch batch(engine);
        station = &Create("Iron Station").AddComponent<IdleEarningsUnlockableController>();
        station->resourceId = "iron";
    }
    // Three seats with two open leave exactly one level for sale, so a single purchase reaches the
    // state where the labels hide.
    AttractionSeatUpgradeController& seats = MakeSeatRide(3, 2, 1);
    // The blocker applies to level 0 and names the iron record, the same id the station carries;
    // unlocking that station is what lifts it.
    seats.blockers = {{0, Record("iron")}};
    AttractionUpgradableUIController* labels = nullptr;
    eng::GameObject* layout = nullptr;
    eng::ui::Label* amount = nullptr;
    eng::ui::Image* icon = nullptr;
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Labels", &seats.GetTransform());
        labels = &object.AddComponent<AttractionUpgradableUIController>();
        // Price rows sit under the content object and the blocker beside it, so hiding the content
        // at the end takes the price with it but does not touch the blocker.
        labels->content = &Create("Content", &object.GetTransform());
        layout = &Create("One Currency", &labels->content.Get()->GetTransform());
        UpgradableUIController::CostUI one;
        one.state = layout;
        UpgradableUIController::Cost cost;
        cost.label = amount = &Create("Amount", &layout->GetTransform()).AddComponent<eng::ui::Label>();
        one.costs = {cost};
        labels->costUIs = {one};
        labels->BlockerUI = &Create("Blocker", &object.GetTransform());
        icon = &Create("Icon", &labels->BlockerUI.Get()->GetTransform()).AddComponent<eng::ui::Image>();
    }
    RunFrames(1);
    EXPECT_TRUE(labels->BlockerUI.Get()->ActiveSelf());
    EXPECT_EQ(icon->sprite, "iron");
    EXPECT_FALSE(layout->ActiveSelf()) << "no price while the level waits for its station";

    // No frame is run after the unlock: the labels must swap blocker and price within this call,
    // by listening to the station and not by checking each frame.
    station->Unlock();
    EXPECT_FALSE(labels->BlockerUI.Get()->ActiveSelf());
    EXPECT_TRUE(layout->ActiveSelf());
    EXPECT_EQ(amount->text, "100");

    ASSERT_TRUE(seats.TryPayAmount(100.0f));
    EXPECT_EQ(ride->CurrentNumOfSeats(), 3);
    // The seat count went from 2 to 3 of 3, so no level is left and the whole content is hidden,
    // not just the price row.
    EXPECT_FALSE(labels->content.Get()->ActiveSelf()) << "the last seat is open: nothing more to buy";
}

}  // namespace
}  // namespace upgradable_test
