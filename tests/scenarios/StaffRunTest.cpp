// Half an hour of a park with staff, played on a copy of the shipped park whose tutorial is switched off: the
// carousel, the food cart and the rest room are open, one worker of each kind is hired, the keeper stands still at
// the entrance and customers come and go, half of them to the cart. The carousel is broken now and then, as the
// repair lesson does (its fire checks come seldom, so a mechanic can be in time), and the rest room is used up every
// few minutes.
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/park/zones/ZoneController.h"
#include "game/park/workers/Worker.h"
#include "game/park/workers/WorkerStates.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "tests/support/ShippedDataCopy.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace staff_run_test {
namespace {

class StaffRunTest : public ::testing::Test {
protected:
    static constexpr float kTimeScale = 10.0f;  // a frame is a sixth of a game second: the half hour stays quick

    StaffRunTest()
    {
        data.Edit("templates/Carousel.json", [](nlohmann::json& carousel) {
            for (nlohmann::json& component : carousel.at("components")) {
                if (component.at("type") == "AttractionController") {
                    component.at("attractionData")["fireCheckPeriod"] = 100000;
                }
            }
        });
        data.Edit("scenes/Game.json", [](nlohmann::json& scene) {
            eng::test::SwitchTutorialOff(scene);
            for (nlohmann::json& object : scene.at("objects")) {  // every other rider eats, the rest use the rest room
                if (!object.contains("components")) {
                    continue;
                }
                for (nlohmann::json& component : object["components"]) {
                    if (component.at("type") == "StoreManager") {
                        component["chanceToGoToStore"] = 50;
                    }
                }
            }
        });
        // The cart's and the rest room's counters serve whoever stands at them, as the carousel's does, so the
        // park runs while the keeper stands still.
        for (const char* path : {"templates/FoodCart.json", "templates/RestRoom.json"}) {
            data.Edit(path, [](nlohmann::json& plot) { ServeCustomersAtCounters(plot); });
        }
    }

    static void ServeCustomersAtCounters(nlohmann::json& plot)
    {
        eng::test::ForEachObject(plot, [](nlohmann::json& object) {
            if (object.contains("type") && object["type"] == "InteractionTrigger" && object.contains("controller") &&
                object["controller"].get<std::string>().ends_with("Counter")) {
                object["actorType"] = 5;  // the player and customers
            }
        });
    }

    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink{logs};
    eng::test::ShippedDataCopy data;
    eng::test::TempDir saves;
    std::unique_ptr<GameApp> app;  // last: quits while the folders and the log are still there
};

/// The longest stretch, in game seconds, that something held without a break.
struct Stretch {
    double since = -1.0;
    double longest = 0.0;
    int times = 0;
    void Update(bool holds, double now)
    {
        if (holds && since < 0.0) {
            since = now;
            ++times;
        } else if (!holds && since >= 0.0) {
            since = -1.0;
        }
        if (since >= 0.0) {
            longest = std::max(longest, now - since);
        }
    }
};

TEST_F(StaffRunTest, InHalfAnHourTheCartIsRefilledTheRestRoomCleanedTheRideRepairedAndNoWorkerIsStuck)
{
    GameOptions options;
    options.dataDir = data.Path();
    options.saveDir = saves.Path();
    options.seed = 7;
    options.timeScale = kTimeScale;
    app = std::make_unique<GameApp>(options);
    std::string error;
    ASSERT_TRUE(app->Boot(error)) << error;
    eng::Engine& engine = app->GetEngine();
    engine.RunFrames(30);

    // The keeper bought the carousel, the cart, the rest room and the three stations.
    // A second zone is open, so that serving takes the cart's stock.
    ZoneController* zone = engine.FindObjectOfType<ZoneController>(true);
    ASSERT_NE(zone, nullptr);
    zone->unlockable.Get()->Unlock();
    for (const char* name : {"First Ride Plot", "Food Cart Plot", "Rest Room Plot", "Food Staff", "Cleaners", "Mechanics"}) {
        eng::GameObject* object = engine.Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* unlockable = object->GetComponent<UnlockableController>();
        ASSERT_NE(unlockable, nullptr) << name;
        unlockable->Unlock();
    }
    engine.RunFrames(30);
    auto* ride = engine.Find("First Ride Plot")->GetComponentInChildren<AttractionController>();
    auto* cart = engine.Find("Food Cart Plot")->GetComponentInChildren<StoreController>();
    auto* restRoom = engine.Find("Rest Room Plot")->GetComponentInChildren<ToiletController>();
    ASSERT_TRUE(ride != nullptr && cart != nullptr && restRoom != nullptr);
    ASSERT_NE(cart->StorageController(), nullptr);
    const std::vector<Worker*> workers = engine.FindObjectsOfType<Worker>();
    ASSERT_EQ(workers.size(), 3u);

    Stretch empty;
    Stretch dirty;
    Stretch broken;
    std::map<const Worker*, std::pair<const State*, double>> stateSince;
    double longestBusyState = 0.0;
    std::string longestBusyName;
    int breaks = 0;
    double nextBreak = 60.0;
    double nextDirt = 100.0;
    double lastTime = -1.0;
    const double start = engine.GetTime().GameTime();
    while (engine.GetTime().GameTime() - start < 30.0 * 60.0) {
        engine.RunFrames(1);
        const double now = engine.GetTime().GameTime() - start;
        if (now == lastTime) {
            continue;
        }
        lastTime = now;
        if (now >= nextBreak && !ride->IsBroken()) {
            ride->BreakAttraction();
            ++breaks;
            nextBreak = now + 240.0;
        }
        if (now >= nextDirt && restRoom->IsClean()) {  // used up, as five visitors would
            EntitySaveSystem::SavedEntityData uses;
            uses.SetValue(ToiletController::kIsCleanKey, false);
            uses.SetValue(ToiletController::kCurrentNumOfUsesKey, restRoom->numOfUses);
            restRoom->LoadSavedState(uses);
            nextDirt = now + 180.0;
        }
        empty.Update(!cart->StorageController()->HasStock(), now);
        dirty.Update(!restRoom->IsClean(), now);
        broken.Update(ride->IsBroken(), now);
        for (const Worker* worker : workers) {
            const State* state = worker->GetStateMachine()->CurrentState();
            auto& [seen, since] = stateSince[worker];
            if (state != seen) {
                seen = state;
                since = now;
            }
            if (state != nullptr && typeid(*state) != typeid(WorkerIdleState) && now - since > longestBusyState) {
                longestBusyState = now - since;
                longestBusyName = worker->GetGameObject().Name() + " in " + typeid(*state).name();
            }
        }
    }
    RecordProperty("cartEmptied", empty.times);
    RecordProperty("restRoomDirtied", dirty.times);
    EXPECT_GT(empty.times, 0) << "customers ate the cart empty";
    EXPECT_LT(empty.longest, 60.0) << "the cart stayed empty";
    EXPECT_GT(dirty.times, 0) << "the rest room got dirty";
    EXPECT_LT(dirty.longest, 60.0) << "the rest room stayed dirty";
    EXPECT_GE(breaks, 5);
    EXPECT_FALSE(ride->IsBurned());
    EXPECT_LT(broken.longest, 60.0) << "the carousel stayed broken";
    EXPECT_LT(longestBusyState, 60.0) << longestBusyName;
    const nlohmann::json summary = app->Summary();
    ASSERT_TRUE(summary.contains("workers"));
    for (const char* kind : {"store", "cleaning", "maintenance"}) {
        EXPECT_EQ(summary["workers"][kind]["hired"], 1) << kind;
    }
}

}  // namespace
}  // namespace staff_run_test
