// Remote feature flags in whole-game runs: the shipped park and a park of the test's own, with "different_coin_prices"
// switched on by a stored debug group (settled when the flags' store is made, before the park exists) or served
// by the publisher's SDK stand-in (settled a frame or more after the park was made).
#include "engine/scene/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/GameApp.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/remote_config/RemoteConfigurationObjectActivator.h"
#include "game/services/remote_config/RemoteConfigurationPrefsStrings.h"
#include "tests/support/GameScenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace remote_flag_run_test {

using Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationObjectActivator;
using Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationPrefsStrings;

/// How a run gets its flag: a debug group stored by an earlier run, remote values served by the SDK, or nothing.
struct Source {
    std::optional<int> debugGroup;
    const char* served = nullptr;
};

class RemoteFlagRunTest : public eng::test::GameScenario {
protected:
    /// The shipped loader scene with the flags' debug mode on, as testers build it.
    void WriteDebugLoader()
    {
        std::ifstream in(std::filesystem::path(QUORVALE_DATA_DIR) / "scenes" / "Loader.json");
        nlohmann::json loader = nlohmann::json::parse(in);
        for (nlohmann::json& object : loader.at("objects")) {
            for (nlohmann::json& component : object["components"]) {
                if (component.at("type") == "Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationController") {
                    component["_debugMode"] = true;
                }
            }
        }
        WriteData("scenes/Loader.json", loader.dump(2));
    }

    /// A fresh save folder set up for `source`: an earlier run stores the debug group; remote values are a file.
    void Prepare(const Source& source)
    {
        ResetApp();
        std::filesystem::remove_all(saves.Path());
        std::filesystem::create_directories(saves.Path());
        if (source.debugGroup) {
            ASSERT_TRUE(Boot());
            App().GetEngine().FindService<eng::SettingsStore>()->SetInt(RemoteConfigurationPrefsStrings::CurrentDebugGroup,
                                                                        *source.debugGroup);
            App().Quit();
            ResetApp();
            std::filesystem::remove(saves.Path() / "save.json");  // the earlier run's park: the next run starts new
        }
        if (source.served != nullptr) {
            std::ofstream(saves.Path() / "remote_config.json") << source.served;
        }
    }

    /// Boots the game, lets it run `seconds` and hands the engine to `read`; the game then quits.
    template <class F>
    void Run(double seconds, F read)
    {
        ASSERT_TRUE(Boot());
        App().GetEngine().RunFrames(static_cast<int>(seconds * 60.0));
        read(App().GetEngine());
        App().Quit();
    }
};

TEST_F(RemoteFlagRunTest, TheShippedParkPricesItsFirstRideByTheFlag)
{
    CopyShipped({"scenes", "templates", "records", "services", "animators", "sounds", "start_order.json"});
    WriteDebugLoader();
    struct Row {
        Source source;
        double price;
    };
    const Row rows[] = {
        {{1, nullptr}, 15.0},  // group 1: the first feature, "different_coin_prices", on: the B list
        {{0, nullptr}, 20.0},  // group 0: every feature off
        {{std::nullopt, nullptr}, 20.0},
        // Served by the SDK half a second after it was set up: the plot was made before and read the flag then.
        {{std::nullopt, R"({"different_coin_prices": "true"})"}, 20.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "group " << row.source.debugGroup.value_or(-1) << ", served "
                                        << (row.source.served ? row.source.served : "nothing"));
        Prepare(row.source);
        Run(2.0, [&](eng::Engine& engine) {
            eng::GameObject* plot = engine.Find("First Ride Plot");
            ASSERT_NE(plot, nullptr);
            const auto* unlockable = plot->GetComponent<UnlockableController>();
            ASSERT_NE(unlockable, nullptr);
            ASSERT_EQ(unlockable->Costs().size(), 1u);
            EXPECT_EQ(unlockable->Costs().front().value, row.price);
            EXPECT_EQ(unlockable->CurrentCosts().front().value, row.price) << "what the label counts down from";
        });
    }
}

/// A park of the test's own behind the loader: a sign that only stands while the flag is on, a bench that is
/// switched off while it is on, and a seat upgrade priced by the economy test's two curve lists.
TEST_F(RemoteFlagRunTest, TheFlagSwitchesObjectsAndPriceCurvesOfThePark)
{
    CopyShipped({"records", "services", "start_order.json"});
    WriteDebugLoader();
    WriteData("scenes/index.json", R"({"scenes": ["Loader", "Game"]})");
    WriteData("scenes/Game.json", R"({"objects": [
        {"name": "Economy", "components": [
            {"type": "EntitySaveSystem::SavedEntity", "id": "economy"},
            {"type": "IdleFramework::IdleManager", "currencies": ["Economy/Money"]}],
         "children": [{"name": "Money", "components": [{"type": "IdleFramework::CurrencyController", "id": "money",
                                                         "prefix": "money", "currencyData": "money"}]}]},
        {"name": "Sale Sign", "components": [
            {"type": "Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationObjectActivator",
             "_featureId": "different_coin_prices", "_interactionType": "DestroyIfFeatureDisabled"}]},
        {"name": "Old Bench", "components": [
            {"type": "Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationObjectActivator",
             "_featureId": "different_coin_prices", "_interactionType": "DisableIfFeatureEnabled"}]},
        {"name": "Seat Upgrade", "components": [
            {"type": "IdleFramework::UpgradeController", "id": "seats", "prefix": "seats",
             "basePrices": {"prices": [{"currencyData": "money", "value": 10}]}, "increaseMethod": "Curve"},
            {"type": "Bexfield::InternalDevelopment::EconomyABTest::EconomyABTestUpgradeCurveSetter",
             "curveA": [{"keys": [{"time": 0, "value": 5}, {"time": 10, "value": 5}]}],
             "curveB": [{"keys": [{"time": 0, "value": 50}, {"time": 10, "value": 50}]}]}]}]})");
    struct Row {
        Source source;
        double fetchSeconds;
        bool sign;
        bool bench;
        double price;
    };
    const Row rows[] = {
        {{1, nullptr}, 0.5, true, false, 60.0},
        {{0, nullptr}, 0.5, false, true, 15.0},
        // Served in the frame the park is made: the activators read at start and follow it; the curve setter read
        // at creation, a frame before.
        {{std::nullopt, R"({"different_coin_prices": "1"})"}, 0.0, true, false, 15.0},
        {{std::nullopt, R"({"different_coin_prices": "yes"})"}, 0.0, false, true, 15.0},  // no flag: the default
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "group " << row.source.debugGroup.value_or(-1) << ", served "
                                        << (row.source.served ? row.source.served : "nothing"));
        options.remoteFetchSeconds = row.fetchSeconds;
        Prepare(row.source);
        Run(1.0, [&](eng::Engine& engine) {
            bool sign = false;
            const eng::GameObject* bench = nullptr;
            for (auto* activator : engine.FindObjectsOfType<RemoteConfigurationObjectActivator>(true)) {
                const eng::GameObject& object = activator->GetGameObject();
                sign = sign || object.Name() == "Sale Sign";
                bench = object.Name() == "Old Bench" ? &object : bench;
            }
            EXPECT_EQ(sign, row.sign);
            ASSERT_NE(bench, nullptr) << "switched off, not destroyed";
            EXPECT_EQ(bench->ActiveSelf(), row.bench);
            eng::GameObject* seats = engine.Find("Seat Upgrade");
            ASSERT_NE(seats, nullptr);
            const auto* upgrade = seats->GetComponent<IdleFramework::UpgradeController>();
            ASSERT_NE(upgrade, nullptr);
            ASSERT_EQ(upgrade->CurrentPrices().Prices().size(), 1u);
            EXPECT_DOUBLE_EQ(upgrade->CurrentPrices().Prices().front().value, row.price);
        });
    }
}

}  // namespace remote_flag_run_test
