/*
 * Checks what the analytics manager sends to the publisher SDK: the name, keys, order and value
 * types of each event, how idle time is measured and when it is reported, and how the purchase
 * options are summed up at closing. Tests call the manager or let frames run, then read what the
 * fake SDK recorded. A fake game supplies the mission number and whether the player moves; tests
 * that leave it out cover the manager on its own. The summary of options is a static function and
 * is checked directly on its result.
 */
#include "engine/scene/GameObject.h"
#include "game/services/analytics/AnalyticsGameSource.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "tests/game/services/FakePublisherSdk.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace analytics_manager_test {

/// Stands in for the game manager: a mission number and a player that moves when told to.
class FakeGame final : public eng::Component, public AnalyticsGameSource {
public:
    // Differs from the 0 that is reported without a game, so an expected 7 proves that the number
    // came from here.
    int mission = 7;
    bool moving = false;
    int CurrentMissionID() const override { return mission; }
    bool IsPlayerMoving() const override { return moving; }
};

class AnalyticsManagerTest : public eng::test::SceneFixture {
protected:
    AnalyticsManagerTest()
    {
        // The SDK is installed before the manager exists, so the manager can find it from its
        // first moment.
        eng::SetPublisherSdk(engine, sdk);
        manager = &Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    }
    // Optional, and called before any frame runs. Without it the manager treats the player as
    // standing still and reports mission 0.
    void UseGame()
    {
        game = &Create("GameManager").AddComponent<FakeGame>();
        manager->SetGameSource(*game);
    }
    // Event names in sending order, for tests that check which event came first.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& call : sdk->events) {
            names.push_back(call.name);
        }
        return names;
    }

    std::shared_ptr<services_test::FakePublisherSdk> sdk = std::make_shared<services_test::FakePublisherSdk>();
    AnalyticsManager* manager = nullptr;
    FakeGame* game = nullptr;
};

using P = eng::EventParameters;
// Turns a literal into std::string, the type the sent text values have, because parameters are
// compared by type as well as value.
std::string S(const char* text)
{
    return text;
}

TEST_F(AnalyticsManagerTest, EveryEventCarriesExactlyItsKeysInOrder)
{
    UseGame();
    struct Row {
        std::function<void(AnalyticsManager&)> send;
        std::string name;
        P parameters;
        std::string logLine;  ///< "" when the event logs nothing
    };
    // Values that change on the way: the attraction's level 2 is sent as 3 while the idle earnings
    // level 4 stays 4, the host's source gains "_Manager", and a transaction of -300 is sent as
    // 300. RVAppear leaves out the resource and its amount, even when given "money", whereas
    // ShowRewarded sends both. Loading time, popup and closing events carry no missionID. With no
    // options to list, the closing event still has all its keys, with empty names and zero costs.
    const std::vector<Row> rows = {
        {[](auto& m) { m.AttractionUpgradeCustomEvent("Ride_01", "ferris_wheel", 2); },
         "itemUpgrades",
         {{"source", S("ferris_wheel")}, {"attribute", S("capacity")}, {"levelUpgrade", 3}, {"missionID", 7}},
         "[AnalyticsManager] Event Attraction Upgrade: Ride_01"},
        {[](auto& m) { m.IdleEarningsUpgradeCustomEvent("wood_delivery_capacity", 4); },
         "itemUpgrades",
         {{"source", S("wood_delivery_capacity")}, {"attribute", S("capacity")}, {"levelUpgrade", 4}, {"missionID", 7}},
         "[AnalyticsManager] Event Idle Earnings Upgrade: wood_delivery_capacity"},
        {[](auto& m) { m.UnlockCustomEvent("ride_1"); },
         "itemUnlocked",
         {{"source", S("ride_1")}, {"missionID", 7}},
         ""},
        {[](auto& m) { m.UnlockBathroomCustomEvent("Toilet_01"); },
         "itemUnlocked",
         {{"source", S("Toilet_01")}, {"missionID", 7}},
         "[AnalyticsManager] Event Unlock Bathroom: Toilet_01"},
        {[](auto& m) { m.UnlockStoreCustomEvent("Store_01"); },
         "itemUnlocked",
         {{"source", S("Store_01")}, {"missionID", 7}},
         "[AnalyticsManager] Event Unlock Store: Store_01"},
        {[](auto& m) { m.UnlockWorkerCustomEvent("Worker_01"); },
         "itemUnlocked",
         {{"source", S("Worker_01")}, {"missionID", 7}},
         "[AnalyticsManager] Event Unlock Worker: Worker_01"},
        {[](auto& m) { m.AttractionHostCustomEvent("Ride_01"); },
         "itemUnlocked",
         {{"source", S("Ride_01_Manager")}, {"missionID", 7}},
         "[AnalyticsManager] Event Unlock Manager: Ride_01_Manager "},
        {[](auto& m) { m.EntranceHostCustomEvent(""); },
         "itemUnlocked",
         {{"source", S("")}, {"missionID", 7}},
         "[AnalyticsManager] Event Unlock Entrance Host: "},
        {[](auto& m) { m.CurrencyTransactionCustomEvent(-300.0, 1250.5, "unlocks", "ride_1", "money"); },
         "moneyTransaction",
         {{"missionID", 7},
          {"amount", 300.0},
          {"balance", 1250.5},
          {"category", S("unlocks")},
          {"source", S("ride_1")},
          {"currency", S("money")}},
         "[AnalyticsManager] Event Currency Transaction: money: Delta:300, Balance:1250.5, category:unlocks, "
         "source:ride_1"},
        {[](auto& m) { m.TutorialStepCustomEvent("onboarding", 2, "buy_ride", "completed"); },
         "tutorialStep",
         {{"missionID", 7},
          {"tutorialName", S("onboarding")},
          {"stepID", 2},
          {"stepName", S("buy_ride")},
          {"stepStatus", S("completed")}},
         "[AnalyticsManager] Event Tutorial: onboarding: stepID:2, stepName:buy_ride, stepStatus:completed"},
        {[](auto& m) { m.LoadingTimeCustomEvent(2.5f); },
         "loading_time",
         {{"loadingTime", 2.5f}},
         "[AnalyticsManager] Loading Time Event: loadingTime:2.5"},
        {[](auto& m) { m.ScavengingStepCustomEvent("started", "zone_2"); },
         "scavenging_step",
         {{"missionID", 7}, {"stepStatus", S("started")}, {"scavengingZone", S("zone_2")}},
         ""},
        {[](auto& m) { m.RVAppearCustomEvent("money_bag", "money_bag", "", -1); },
         "RVAppear",
         {{"missionID", 7}, {"rvname", S("money_bag")}, {"location", S("money_bag")}},
         ""},
        {[](auto& m) { m.RVAppearCustomEvent("Finish Upgrade/Hire", "ride_1", "money", 0); },
         "RVAppear",
         {{"missionID", 7}, {"rvname", S("Finish Upgrade/Hire")}, {"location", S("ride_1")}},
         ""},
        {[](auto& m) { m.ShowRewardedCustomEvent("money_bag", "money_bag", "money", 250); },
         "ShowRewarded",
         {{"missionID", 7},
          {"rvname", S("money_bag")},
          {"resourceType", S("money")},
          {"resourceAmount", 250},
          {"location", S("money_bag")}},
         ""},
        {[](auto& m) { m.IdleResourceCollectedCustomEvent("wood", 40); },
         "idleResourceCollected",
         {{"missionID", 7}, {"currency", S("wood")}, {"amount", 40}},
         ""},
        {[](auto& m) { m.popupOpenedCustomEvent("money_bag", "walk over", "money_bag"); },
         "popupOpened",
         {{"popupName", S("money_bag")}, {"popupOpenType", S("walk over")}, {"popupLocation", S("money_bag")}},
         ""},
        {[](auto& m) { m.popupActionCustomEvent("money_bag", "ad shown", "click", "money_bag"); },
         "popupAction",
         {{"popupName", S("money_bag")},
          {"popupResult", S("ad shown")},
          {"popupOpenType", S("click")},
          {"popupLocation", S("money_bag")}},
         ""},
        {[](auto& m) { m.RideBreakCustomEvent("Carousel"); },
         "rideBreak",
         {{"missionID", 7}, {"rideName", S("Carousel")}},
         ""},
        {[](auto& m) { m.RideBurnCustomEvent("Carousel"); },
         "rideBurn",
         {{"missionID", 7}, {"rideName", S("Carousel")}},
         ""},
        {[](auto& m) { m.RideReconstructedCustomEvent("carousel"); },
         "rideReconstruct",
         {{"missionID", 7}, {"rideName", S("carousel")}},
         ""},
        {[](auto& m) { m.AppClosedCustomEvent(); },
         "appClosed",
         {{"expensiveOption", S("")},
          {"cheapOption", S("")},
          {"option3", S("")},
          {"option4", S("")},
          {"option5", S("")},
          {"cashBalance", 0.0},
          {"expensiveOptionCost", 0},
          {"cheapOptionCost", 0}},
         ""},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message; several rows share an event name, so the parameters
        // printed with it tell them apart.
        SCOPED_TRACE(row.name);
        // Emptied for each row, so that index 0 is this row's event and first log line.
        sdk->events.clear();
        logs->Clear();
        row.send(*manager);
        // Stops here on a wrong count, as the checks below read element 0.
        ASSERT_EQ(sdk->events.size(), 1u);
        EXPECT_EQ(sdk->events[0].name, row.name);
        // Keys are compared on their own first, so a missing or misplaced key shows up apart from
        // a wrong value.
        EXPECT_EQ(sdk->events[0].parameters.Keys(), row.parameters.Keys());
        EXPECT_EQ(sdk->events[0].parameters, row.parameters);  // values and their types
        // Only the first log line is compared, and rows with an empty logLine make no log check.
        if (!row.logLine.empty()) {
            ASSERT_FALSE(logs->Lines().empty());
            EXPECT_EQ(logs->Lines()[0].text, row.logLine);
        }
    }
}

// The three calls pass the mission differently: a start gives the id as an argument of its own, a
// completion puts it among the parameters, and a failure sends only the name. No game is set, so
// the ids come from the calls themselves.
TEST_F(AnalyticsManagerTest, MissionEventsGoAsProgressionEvents)
{
    manager->MissionStarted(3);
    manager->MissionCompleted(3);
    manager->MissionFailed(4);
    ASSERT_EQ(sdk->progression.size(), 3u);
    EXPECT_TRUE(sdk->events.empty());
    EXPECT_EQ(sdk->progression[0].name, "MissionStarted");
    EXPECT_EQ(sdk->progression[0].missionID, 3);
    EXPECT_EQ(sdk->progression[0].parameters, (P{{"missionName", S("Level 3")}}));
    EXPECT_EQ(sdk->progression[1].name, "MissionComplete");
    EXPECT_EQ(sdk->progression[1].parameters, (P{{"missionName", S("Level 3")}, {"missionID", 3}}));
    EXPECT_EQ(sdk->progression[2].name, "MissionFailed");
    EXPECT_EQ(sdk->progression[2].parameters, (P{{"missionName", S("Level 4")}}));
    EXPECT_TRUE(logs->Contains("[AnalyticsManager] Mission Started: 3"));
    EXPECT_TRUE(logs->Contains("[AnalyticsManager] Mission Completed: 3"));
    EXPECT_TRUE(logs->Contains("[AnalyticsManager] Mission Failed: 4"));
}

// The event goes out when the idle stretch ends, not when the limit is passed, so it can carry the
// whole length. The limit lies above 29 s, and a stretch that stays below it leaves no trace.
TEST_F(AnalyticsManagerTest, StandingStillIsReportedWhenThePlayerMovesAgain)
{
    UseGame();
    RunFor(29.0);
    game->moving = true;
    // Gives the manager frames in which to see the movement and restart its timer. Had the 29 s
    // been kept, the later report would be 74 (29 + 45.7, cut to whole seconds) and not 45.
    RunFrames(2);
    EXPECT_TRUE(sdk->events.empty());  // 29 s is not idle play

    game->moving = false;
    RunFor(45.7);
    // At time scale 0 frames still run but game time stands still. Counting these 600 frames would
    // push the reported figure above 45.
    engine.GetTime().SetTimeScale(0.0f);  // a frozen game does not count
    RunFrames(600);
    engine.GetTime().SetTimeScale(1.0f);
    // Well past the limit and still nothing sent, because the player has not moved yet.
    EXPECT_TRUE(sdk->events.empty());
    game->moving = true;
    RunFrames(3);
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_EQ(sdk->events[0].name, "PlaytimeAFK");
    // 45.7 s is cut to 45, not rounded to 46.
    EXPECT_EQ(sdk->events[0].parameters, (P{{"afk_seconds", 45}, {"missionID", 7}}));
    EXPECT_FALSE(manager->isAFK);
    EXPECT_EQ(manager->afkTimer, 0.0f);
}

// With no game set, idle time counts from the first frame. Closing sends the open stretch before
// its own event, and the shutdown that follows must not send it again, hence exactly two names.
// The 31.5 s are reported as 31.
TEST_F(AnalyticsManagerTest, WithoutAPlayerTheGameIsIdleAndClosingReportsTheStretchFirst)
{
    RunFor(31.5);
    EXPECT_TRUE(manager->isAFK);
    manager->AppClosedCustomEvent();  // as the game manager's quit hook calls it
    engine.Shutdown();
    EXPECT_EQ(Names(), (std::vector<std::string>{"PlaytimeAFK", "appClosed"}));
    EXPECT_EQ(sdk->events[0].parameters, (P{{"afk_seconds", 31}, {"missionID", 0}}));
}

// Here shutdown alone has to send the open stretch, since nothing called AppClosedCustomEvent
// before it.
TEST_F(AnalyticsManagerTest, AQuitWithoutTheCloseSummaryStillReportsTheIdleStretch)
{
    RunFor(40.5);
    engine.Shutdown();
    EXPECT_EQ(Names(), (std::vector<std::string>{"PlaytimeAFK"}));
}

TEST_F(AnalyticsManagerTest, TheCloseSummaryNamesTheCheapestAndDearestOptions)
{
    using Option = AnalyticsManager::PurchaseOption;
    // A single option fills every name. Costs are cut to whole numbers, 99.9 to 99, while the
    // balance keeps its fraction.
    const P one = AnalyticsManager::AppClosedParameters({{"ride_1", 99.9f}}, 12.5);
    EXPECT_EQ(one, (P{{"expensiveOption", S("ride_1")},
                      {"cheapOption", S("ride_1")},
                      {"option3", S("ride_1")},
                      {"option4", S("ride_1")},
                      {"option5", S("ride_1")},
                      {"cashBalance", 12.5},
                      {"expensiveOptionCost", 99},
                      {"cheapOptionCost", 99}}));

    // With two options the middle names are filled from the same pair and not left empty: A for
    // option3, B for option4 and option5. The cost 10.9 becomes 10.
    const P two = AnalyticsManager::AppClosedParameters({Option{"B", 50.0f}, Option{"A", 10.9f}}, 0.0);
    EXPECT_EQ(two, (P{{"expensiveOption", S("B")},
                      {"cheapOption", S("A")},
                      {"option3", S("A")},
                      {"option4", S("B")},
                      {"option5", S("B")},
                      {"cashBalance", 0.0},
                      {"expensiveOptionCost", 50},
                      {"cheapOptionCost", 10}}));

    // Given out of order, with "a" twice. By cost the options run e 50, d 40, c 30, b 20, a 10, so
    // option3 to option5 go from the second dearest down to the second cheapest. If the repeated
    // "a" at 99 counted, it would become the dearest and push e out of first place.
    const P five = AnalyticsManager::AppClosedParameters(
        {{"e", 50.0f}, {"a", 10.0f}, {"d", 40.0f}, {"b", 20.0f}, {"c", 30.0f}, {"a", 99.0f}}, 1.0);
    // std::get throws if the value has another type, so these lines check the type along with the
    // text.
    EXPECT_EQ(std::get<std::string>(*five.Find("expensiveOption")), "e");
    EXPECT_EQ(std::get<std::string>(*five.Find("option3")), "d");
    EXPECT_EQ(std::get<std::string>(*five.Find("option4")), "c");
    EXPECT_EQ(std::get<std::string>(*five.Find("option5")), "b");
    EXPECT_EQ(std::get<std::string>(*five.Find("cheapOption")), "a");
    EXPECT_EQ(std::get<int>(*five.Find("cheapOptionCost")), 10);  // a repeated id keeps its first cost
}

}  // namespace analytics_manager_test
