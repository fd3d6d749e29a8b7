/*
 * Builds a complete wood station on top of a test economy and takes it through play, closing and
 * reopening. The constructor installs the services, the economy, the upgrade records and a default
 * config; a test may then adjust the config before Open wires station, presenter and views
 * together. Restart destroys that tree, moves the wall clock and calls Open again, so progress
 * reaches the new station through the settings store and the economy, which both stay in place.
 */
#pragma once

#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SettingsStore.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/idle_earnings/IdleEarningsPresenter.h"
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"
#include "tests/game/progression/unlocks/UpgradableFixture.h"
#include "tests/game/services/FakePublisherSdk.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace idle_earnings_test {

namespace ie = Bexfield::InternalDevelopment::IdleEarnings;
using ie::Scripts::Unlockables::IdleEarningsUnlockableController;
using namespace std::chrono_literals;

/// A wood station built as the park builds one: its unlockable (bought), and below it the presenter with a truck
/// (no drive animation: it leaves and arrives at once), a box, an attendant on two waypoints, the two capacity
/// upgrades on the economy and the speed-up button. Settings live in memory and outlast a "restart" (the station
/// destroyed and built again), as the settings file outlasts the game; the wall clock is the fixture's.
class IdleStationFixture : public upgradable_test::UpgradableFixtureOf<economy_test::EconomyFixture> {
protected:
    IdleStationFixture()
    {
        // Both services are in place before the economy or any component is created, so code that
        // looks them up on creation finds the in-memory store and the fake SDK.
        engine.SetService(settings);
        eng::SetPublisherSdk(engine, sdk);
        BuildEconomy();
        // The records are made first because the upgrade controllers, the wood resource data and
        // the station's upgrade views all point at these same two objects.
        truckRecord = records->AddUpgrade("wood_truck_capacity", "Truck", "truck");
        boxRecord = records->AddUpgrade("wood_storage_capacity", "Box", "box");
        truckUpgrade = &AddUpgrade("wood_truck_capacity", truckRecord);
        boxUpgrade = &AddUpgrade("wood_storage_capacity", boxRecord);
        {
            eng::Engine::Batch batch(engine);
            Create("AnalyticsManager").AddComponent<AnalyticsManager>();
        }
        config.id = "stations";
        config.truckTravelTime = 60;
        config.truckDelayToMoveAfterNonFullBox = 1.0f;
        config.truckComebackTimeThreshold = 3.0f;
        config.truckComebackTimeThresholdOnboarding = 3.0f;
        config.truckRvDuration = 180;
        config.truckRvCooldownTime = 300;
        config.truckRvDailyLimit = 3;
        ie::ResourceData wood;
        wood.id = "wood";
        wood.truckCapacities = {10, 15, 20, 25};
        wood.truckUpgradeData = truckRecord;
        wood.storageCapacities = {25, 400};
        wood.storageUpgradeData = boxRecord;
        config.resourceData = {wood};
        settings->SetInt(ie::IdleEarningsPresenter::kTutorialKey, 0);  // past the first station's tutorial
    }

    // Hangs the upgrade under the saved economy object, outside the station, so a Restart leaves
    // it alone. The batch stays open until the fields are set and the manager lists the upgrade,
    // so its creation hook sees both. The id doubles as the prefix.
    IdleFramework::UpgradeController& AddUpgrade(const char* id, std::shared_ptr<IdleFramework::UpgradeData> record)
    {
        eng::Engine::Batch batch(engine);
        auto& made = Create(id, &saved->GetGameObject().GetTransform()).AddComponent<IdleFramework::UpgradeController>();
        made.id = id;
        made.prefix = id;
        made.upgradeData = record;
        made.basePrices = Prices({{"money", 10}});
        made.increaseMethod = IdleFramework::IncreaseMethod::Value;
        made.priceIncreases = Prices({{"money", 10}});
        manager->upgrades.emplace_back(made);
        return made;
    }

    /// The bought station, started (one frame run). Edits of `config` before the first call take effect.
    ie::IdleEarningsPresenter& Open()
    {
        // Done before the tree is built because the presenter receives this shared handle, not the
        // fixture's own `config` member.
        auto shared = ie::IdleEarningsConfigs::Of(engine).Add(config);
        {
            // One batch spans the whole tree: station, presenter and views refer to each other,
            // and every link must be set before any creation hook runs. The block has to close
            // before the frame below, which starts them.
            eng::Engine::Batch batch(engine);
            eng::GameObject& root = Create("Wood Station");
            station = &root.AddComponent<IdleEarningsUnlockableController>();
            station->resourceId = "wood";
            // The store decides between a purchase and a load. On a first Open it has no such key,
            // so the station is bought through Unlock; when a Restart finds the key, the station
            // is only marked as unlocked.
            if (settings->HasKey("IdleEarningsIsUnlocked_wood")) {
                station->SetUnlocked(true);  // loaded as bought
            } else {
                station->Unlock();  // bought now
            }
            eng::GameObject& body = Create("Station", &root.GetTransform());
            presenter = &body.AddComponent<ie::IdleEarningsPresenter>();
            presenter->config = shared;
            presenter->earnedCurrency = Record("wood");
            truck = &Create("Truck", &body.GetTransform()).AddComponent<ie::IdleEarningsTruckView>();
            box = &Create("Box", &body.GetTransform()).AddComponent<ie::IdleEarningsBoxView>();
            eng::GameObject& helper = Create("Attendant", &body.GetTransform());
            auto& helperView = helper.AddComponent<ie::IdleEarningsHelperView>();
            // Two points 3 units apart on the x axis, added in walking-list order: x = 0 first,
            // then x = 3.
            for (float x : {0.0f, 3.0f}) {
                eng::GameObject& point = Create("Waypoint", &body.GetTransform());
                point.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
                helperView.wayPoints.emplace_back(point);
            }
            // Each view's type must go with its own record: TruckCapacity with truckRecord,
            // BoxCapacity with boxRecord. A swapped pair would tie the truck's view to the box's
            // upgrade.
            for (auto [type, record] : {std::pair{ie::IdleEarningsUpgradeType::TruckCapacity, truckRecord},
                                        std::pair{ie::IdleEarningsUpgradeType::BoxCapacity, boxRecord}}) {
                auto& view = Create("Upgrade", &body.GetTransform()).AddComponent<ie::IdleEarningsUpgradeView>();
                view.upgradeType = type;
                view.resourceId = "wood";
                view.upgradeData = record;
                presenter->upgradeViews.emplace_back(view);
            }
            speedUp = &Create("Speed Up", &body.GetTransform()).AddComponent<ie::IdleEarningsRewardedVideoView>();
            presenter->truckView = truck;
            presenter->boxView = box;
            presenter->helperView = &helperView;
            presenter->rewardedViews.emplace_back(*speedUp);
            station->idleEarningsPresenter = presenter;
        }
        RunFrames(1);
        return *presenter;
    }

    /// The game closed and started again `closed` later on the wall clock.
    ie::IdleEarningsPresenter& Restart(std::chrono::seconds closed)
    {
        // The frame completes the destruction before the clock moves, so the old station never
        // runs with the later time. References taken from the earlier Open are no longer valid;
        // use the returned presenter and the members that Open sets again.
        engine.Destroy(station->GetGameObject());
        RunFrames(1);
        clock->Advance(closed);
        return Open();
    }

    // Truck and Box go through `presenter`, which is null until Open has run.
    ie::IdleEarningsTruckService& Truck() { return *presenter->TruckService(); }
    ie::IdleEarningsBoxService& Box() { return *presenter->BoxService(); }
    // Reads the saved amount from the store and not from the box service, so it works without an
    // open station and gives 0 when nothing has been saved.
    int BoxAmount() const { return settings->GetInt("IdleEarningsResourceAmount_wood", 0); }
    /// Runs until the truck is back and has unloaded (or `limit` game seconds).
    void RunUntilUnloaded(double limit = 120.0)
    {
        // The limit counts game time, so time has to be running: while it is frozen the end never
        // comes nearer. When the limit passes, the method simply returns, and the test's own
        // expectations have to notice.
        const double end = engine.GetTime().GameTime() + limit;
        bool arrived = false;
        while (engine.GetTime().GameTime() < end) {
            RunFrames(1);
            // Stays true once the truck has been seen on screen. Without it, a truck that is still
            // away, and therefore not unloading, would pass for finished on the first frame. A
            // truck already on screen at the call counts as arrived.
            arrived = arrived || !Truck().IsOffScreen();
            if (arrived && !presenter->IsUnloadingResources()) {
                return;
            }
        }
    }

    // The store and the SDK are created by their initialisers, so they exist by the time the
    // constructor body hands them to the engine.
    std::shared_ptr<eng::SettingsStore> settings =
        std::make_shared<eng::SettingsStore>("settings.json", std::make_shared<eng::MemoryFileSystem>());
    std::shared_ptr<services_test::FakePublisherSdk> sdk = std::make_shared<services_test::FakePublisherSdk>();
    ie::IdleEarningsConfig config;
    std::shared_ptr<IdleFramework::UpgradeData> truckRecord;
    std::shared_ptr<IdleFramework::UpgradeData> boxRecord;
    // The scene owns what these pointers refer to. The two upgrades are set once by the
    // constructor; the station and its parts are null until Open and are replaced on each Restart.
    IdleFramework::UpgradeController* truckUpgrade = nullptr;
    IdleFramework::UpgradeController* boxUpgrade = nullptr;
    IdleEarningsUnlockableController* station = nullptr;
    ie::IdleEarningsPresenter* presenter = nullptr;
    ie::IdleEarningsTruckView* truck = nullptr;
    ie::IdleEarningsBoxView* box = nullptr;
    ie::IdleEarningsRewardedVideoView* speedUp = nullptr;
};

}  // namespace idle_earnings_test
