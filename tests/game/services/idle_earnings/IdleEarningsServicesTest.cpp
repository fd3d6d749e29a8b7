// The station's parts where their timing and arithmetic could go wrong: a frozen game clock, an empty box, a load
// of nothing, two timer switches racing, and the box's fill looks and pool.
#include "tests/game/services/idle_earnings/IdleStationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace idle_earnings_test {
namespace {

// Adds nothing to the station fixture. The tests call single parts of the station directly and
// tell apart real time, moved by AdvanceRealTime(), and game time, which stands still while a
// FreezeHold lives.
class IdleEarningsServicesTest : public IdleStationFixture {};

TEST_F(IdleEarningsServicesTest, ATruckAskedToLeaveLaterWhileTheGameIsFrozenWaitsForTheClockToRun)
{
    settings->SetInt("IdleEarningsIsUnlocked_wood", 1);
    settings->SetInt("IdleEarningsResourceAmount_wood", 25);  // full: the truck stays at the station
    Open();
    ASSERT_FALSE(Truck().IsOffScreen());
    {
        // The hold ends with this block. The delay of 2 s runs on game time, so the 10 real
        // seconds inside it count for nothing, and the departure is stored after the clock has run
        // 2 s more.
        eng::FreezeHold frozen = engine.GetTime().Freeze();  // a pausing screen
        Truck().Move(false, 2.0f);
        EXPECT_TRUE(Truck().IsOffScreen()) << "it counts as gone at once";
        AdvanceRealTime(10.0);
        EXPECT_EQ(settings->GetString("IdleEarningsTruckOfTime_wood"), "") << "no departure while the clock stands";
    }
    RunFrames(30);
    EXPECT_EQ(settings->GetString("IdleEarningsTruckOfTime_wood"), "") << "two game seconds have not passed";
    AdvanceRealTime(2.1);
    EXPECT_NE(settings->GetString("IdleEarningsTruckOfTime_wood"), "");
}

TEST_F(IdleEarningsServicesTest, AnEmptyBoxAndAnEmptyTruckHandOverNothingWithoutStalling)
{
    // A truck that can carry nothing still makes its trip and arrives, so the unloading has to end
    // with no item to wait for.
    config.resourceData[0].truckCapacities = {0};
    settings->SetInt("IdleEarningsIsUnlocked_wood", 1);
    Open();
    presenter->SendTruck(nullptr, glm::vec3(0.0f));  // the player walks into an empty box
    EXPECT_EQ(BoxAmount(), 0);
    RunUntilUnloaded();
    EXPECT_FALSE(presenter->IsUnloadingResources()) << "a load of nothing unloads at once";
    EXPECT_EQ(BoxAmount(), 0);
    EXPECT_EQ(currencies[1]->Amount(), 0.0);
}

TEST_F(IdleEarningsServicesTest, TheLastOfTwoQuickTimerSwitchesDecides)
{
    config.truckTimerUIActivationDelay = 1;
    settings->SetInt("IdleEarningsIsUnlocked_wood", 1);
    Open();
    eng::GameObject& timer = Create("Timer");
    truck->remainingTimeUI = &timer;
    Truck().SetActiveTimer(false);  // hides after 0.5 s
    Truck().SetActiveTimer(true);   // shows after 1 s
    // 0.6 s lies between the hide due at 0.5 s and the show due at 1 s; the timer, active from the
    // start, would be off here if the second call had not overruled the first.
    AdvanceRealTime(0.6);
    EXPECT_TRUE(timer.ActiveSelf()) << "the earlier hide does not land after the later show was asked for";
    AdvanceRealTime(0.5);
    EXPECT_TRUE(timer.ActiveSelf());
    Truck().SetActiveTimer(true);
    Truck().SetActiveTimer(false);
    // 1.1 s is past both delays, so a show still pending would have switched the timer back on.
    AdvanceRealTime(1.1);
    EXPECT_FALSE(timer.ActiveSelf()) << "the later hide wins over the slower show";
}

TEST_F(IdleEarningsServicesTest, ACapacityLevelReportsWhatItCostAsAPositiveSpending)
{
    settings->SetInt("IdleEarningsIsUnlocked_wood", 1);
    Open();
    RunFrames(2);  // the pads price their level
    sdk->events.clear();
    presenter->upgradeViews[0]->LevelUp();  // level 0 cost 10 money
    const services_test::FakePublisherSdk::Call* spending = nullptr;
    const services_test::FakePublisherSdk::Call* levelReport = nullptr;
    // Keeps the last event of each name. The pointers lead into sdk->events, so nothing may add to
    // that list while they are in use.
    for (const auto& event : sdk->events) {
        spending = event.name == "moneyTransaction" ? &event : spending;
        levelReport = event.name == "itemUpgrades" ? &event : levelReport;
    }
    ASSERT_NE(spending, nullptr);
    ASSERT_NE(levelReport, nullptr);
    EXPECT_EQ(std::get<std::string>(*spending->parameters.Find("source")), "wood_delivery_capacity");
    EXPECT_DOUBLE_EQ(std::get<double>(*spending->parameters.Find("amount")), 10.0) << "the level bought, not the next";
    EXPECT_EQ(std::get<std::string>(*spending->parameters.Find("currency")), "money");
}

TEST_F(IdleEarningsServicesTest, FillLevelsFollowTheShareOfTheBox)
{
    // Shares outside 0 to 1 land on the fullest look: -1 and NaN both give 4, as 1.0 does. NaN is
    // ordered against no number, so a chain of comparisons has to leave it a defined result.
    const std::pair<float, int> rows[] = {{0.0f, 0}, {0.2f, 1}, {0.33f, 2}, {0.7f, 3}, {0.99f, 4}, {1.0f, 4},
                                          {-1.0f, 4}, {std::nanf(""), 4}};
    for (const auto& [share, level] : rows) {
        EXPECT_EQ(ie::IdleEarningsBoxView::FillLevel(share), level) << share;
    }
}

TEST_F(IdleEarningsServicesTest, ThePoolTakesBothEndsInTurnAndLeavesTheMiddleOfAnOddList)
{
    ie::IdleEarningsBoxView* view = nullptr;
    std::vector<eng::GameObject*> made;
    {
        eng::Engine::Batch batch(engine);  // the pool is filled when the box comes into being
        view = &Create("Box").AddComponent<ie::IdleEarningsBoxView>();
        for (int i = 0; i < 5; ++i) {
            made.push_back(&Create("Resource " + std::to_string(i)));
            view->resources.emplace_back(*made.back());
        }
    }
    std::vector<eng::GameObject*> taken;
    // Ends on the null pointer GetResource() gives once the pool is used up. Five resources give
    // the pairs 0 and 4, then 1 and 3; index 2 has no partner and is never handed out.
    while (eng::GameObject* next = view->GetResource()) {
        taken.push_back(next);
    }
    EXPECT_EQ(taken, (std::vector<eng::GameObject*>{made[0], made[4], made[1], made[3]}));
}

}  // namespace
}  // namespace idle_earnings_test
