// What unlockables report to analytics on their own: the unlock through their analytics id, and the purchases open
// to the player in the game-close summary.
#include "engine/scene/GameObject.h"
#include "game/framework/economy/LevelController.h"
#include "game/progression/unlocks/LevelBasedUnlockableController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/progression/unlocks/UnlockableFeatureController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CustomEventsID.h"
#include "tests/game/framework/economy/EconomyFixture.h"
#include "tests/game/services/FakePublisherSdk.h"

#include <gtest/gtest.h>

#include <string>

namespace unlock_reports_test {

using P = eng::EventParameters;

// Gives the economy a player level and an analytics manager, then lets each test build its own
// plots with Plot(). Unlock events are read straight from the fake SDK as plots are bought, while
// the close summary is asked for through Closing() and weighs the plots against the player's level
// and what each still costs.
class UnlockReportsTest : public economy_test::EconomyFixture {
protected:
    UnlockReportsTest()
    {
        eng::SetPublisherSdk(engine, sdk);
        BuildEconomy();
        eng::Engine::Batch batch(engine);
        level = &Create("Player Level", &manager->GetTransform()).AddComponent<IdleFramework::LevelController>();
        manager->playerLevel = level;
        Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    }

    // Tests name just the fields that differ from these defaults, in the order declared here, as
    // designated initializers require.
    struct Options {
        double price = 30.0;
        int gateLevel = -1;  ///< -1: no level gate below it
        bool unlockEvent = false;
        // Has an effect only together with a gateLevel of 0 or more, since the feature is put on
        // the gate object.
        bool withFeature = false;
    };
    /// A plot with its analytics id, optionally with a level gate (and a feature beside the gate) below it.
    UnlockableController& Plot(const std::string& id, Options options)
    {
        // Holds the new objects back until the function returns, so id, price and gate level are
        // set before they come into being.
        eng::Engine::Batch batch(engine);
        eng::GameObject& plot = Create(id);
        auto& ids = plot.AddComponent<CustomEventsID>();
        ids.id = id;
        ids.unlockEvent = options.unlockEvent;
        auto& unlockable = plot.AddComponent<UnlockableController>();
        unlockable.costsA = {IdleFramework::CurrencyAmount(Record("money"), options.price)};
        if (options.gateLevel >= 0) {
            eng::GameObject& gateObject = Create("Gate", &plot.GetTransform());
            gateObject.AddComponent<LevelBasedUnlockableController>().requiredLevel = options.gateLevel;
            if (options.withFeature) {
                lastFeature = &gateObject.AddComponent<UnlockableFeatureController>();
            }
        }
        return unlockable;
    }
    // Clears earlier events first, so the one event expected is the summary itself. If none came,
    // the check fails and an empty set is returned, which keeps back() off an empty list.
    P Closing()
    {
        sdk->events.clear();
        AnalyticsManager::Instance()->AppClosedCustomEvent();
        EXPECT_EQ(sdk->events.size(), 1u);
        return sdk->events.empty() ? P{} : sdk->events.back().parameters;
    }
    // A missing key yields "(absent)", so a comparison fails with a readable text instead of
    // following a null pointer.
    static std::string Text(const P& parameters, const char* key)
    {
        const auto* value = parameters.Find(key);
        return value != nullptr ? std::get<std::string>(*value) : "(absent)";
    }

    std::shared_ptr<services_test::FakePublisherSdk> sdk = std::make_shared<services_test::FakePublisherSdk>();
    IdleFramework::LevelController* level = nullptr;
    UnlockableFeatureController* lastFeature = nullptr;
};

TEST_F(UnlockReportsTest, AnIdThatReportsUnlocksSendsItemUnlockedOnceWhenItsObjectIsBought)
{
    UnlockableController& reported = Plot("first_ride", {.unlockEvent = true});
    UnlockableController& silent = Plot("second_ride", {});
    reported.Unlock();
    // The object is bought already, so this second call must add no event.
    reported.Unlock();
    silent.Unlock();
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_EQ(sdk->events[0].name, "itemUnlocked");
    EXPECT_EQ(sdk->events[0].parameters, (P{{"source", std::string("first_ride")}, {"missionID", 0}}));

    UnlockableController& off = Plot("third_ride", {.unlockEvent = true});
    off.GetGameObject().GetComponent<CustomEventsID>()->SetEnabled(false);
    off.Unlock();
    EXPECT_EQ(sdk->events.size(), 1u) << "a switched-off id reports nothing";
}

TEST_F(UnlockReportsTest, TheCloseSummaryListsWhatThePlayerCouldBuyNow)
{
    // Level 2 meets gates 0 and 2 but not 3. Two plots qualify, at 40 and 15. Each of the others
    // fails one condition and costs less than 15, so if one slipped in it would show up as
    // cheapOption.
    level->SetLevelBruteForce(2);
    Plot("gate_reached", {.price = 40.0, .gateLevel = 2});
    Plot("cheap_reached", {.price = 15.0, .gateLevel = 0});
    Plot("gate_ahead", {.price = 5.0, .gateLevel = 3});
    Plot("no_gate", {.price = 1.0});
    Plot("free", {.price = 0.0, .gateLevel = 0});
    Plot("bought", {.price = 2.0, .gateLevel = 0}).Unlock();
    Plot("not_offered", {.price = 3.0, .gateLevel = 0}).Unlockable(false);
    Plot("feature_closed", {.price = 4.0, .gateLevel = 0, .withFeature = true});
    ASSERT_NE(lastFeature, nullptr);
    sdk->events.clear();

    const P summary = Closing();
    EXPECT_EQ(Text(summary, "cheapOption"), "cheap_reached");
    EXPECT_EQ(Text(summary, "expensiveOption"), "gate_reached");
    // With two candidates there is no third to name, and the cheap one is repeated.
    EXPECT_EQ(Text(summary, "option3"), "cheap_reached");
    EXPECT_EQ(std::get<int>(*summary.Find("expensiveOptionCost")), 40);
    EXPECT_EQ(std::get<int>(*summary.Find("cheapOptionCost")), 15);

    // The remaining cost is what counts: part of the dear one paid, it becomes the cheaper.
    currencies[0]->SetAmount(100.0);
    // Pays 30 of the 40, leaving 10 against the 15 of cheap_reached; the 100 money set above
    // covers it.
    auto* dear = engine.Find("gate_reached")->GetComponent<UnlockableController>();
    ASSERT_TRUE(dear->TryPayAmount(30.0f));
    const P later = Closing();
    EXPECT_EQ(Text(later, "cheapOption"), "gate_reached");
    EXPECT_EQ(std::get<int>(*later.Find("cheapOptionCost")), 10);
}

}  // namespace unlock_reports_test
