// The first ride's upkeep played on a copy of the shipped park whose carousel breaks down after every ride and checks
// for fire every 100 s, and whose tutorial is switched off (so every lesson counts as reached and a broken ride's
// fire checks come every tenth of its period, each one certain), with three zones open (granted by the test, as the
// gates' materials would have bought them): the carousel breaks after a ride and customers are no longer sent to it;
// the keeper repairs it at its repair spot before the fire and it runs again; left broken, it burns, stays burned
// across a restart and is rebuilt at its rebuild area for its price.
#include "apps/headless/InputScript.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/framework/economy/IdleManager.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/park/zones/ZoneController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "tests/support/ShippedDataCopy.h"
#include "tests/support/ShippedRides.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace ride_upkeep_run_test {
namespace {

class RideUpkeepRunTest : public ::testing::Test {
protected:
    /// East of the carousel's entrance: from here the way to its repair and rebuild spots is clear.
    static constexpr const char* kRoundTheCarousel = "[-2.6, 0.2]";

    RideUpkeepRunTest()
    {
        data.Edit("templates/Carousel.json", [](nlohmann::json& carousel) {
            for (nlohmann::json& component : carousel.at("components")) {
                if (component.at("type") == "AttractionController") {
                    component.at("attractionData")["brokenChance"] = 100;
                    component.at("attractionData")["fireCheckPeriod"] = 100;
                }
            }
        });
        data.Edit("scenes/Game.json", [](nlohmann::json& scene) { eng::test::SwitchTutorialOff(scene); });
    }


    void Start()
    {
        if (app) {
            app->Quit();
            app.reset();
        }
        GameOptions options;
        options.dataDir = data.Path();
        options.saveDir = saves.Path();
        app = std::make_unique<GameApp>(options);
        std::string error;
        ASSERT_TRUE(app->Boot(error)) << error;
        app->GetEngine().RunFrames(60);  // the park is loaded
        ride = eng::test::FindFirstRide(app->GetEngine());
        ASSERT_NE(ride, nullptr);
    }
    /// Walks the keeper from now on to the named objects or points ("[x, z]"), one after another every 2 s.
    void WalkTo(const std::vector<std::string>& targets)
    {
        eng::Engine& engine = app->GetEngine();
        double at = engine.GetTime().UnscaledTime() + 0.05;
        std::string events;
        for (const std::string& target : targets) {
            const std::string to = target.front() == '[' ? target : "\"" + target + "\"";
            events += (events.empty() ? "" : ", ") + std::string(R"({"at": )") + std::to_string(at) +
                      R"(, "walkTo": )" + to + "}";
            at += 2.0;
        }
        auto script = std::make_unique<InputScript>();
        std::string error;
        ASSERT_TRUE(script->Parse("[" + events + "]", "walk", error)) << error;
        script->Attach(engine);
        scripts.push_back(std::move(script));
    }
    void RunSeconds(double seconds) { app->GetEngine().RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Runs until `done` holds, at most `seconds`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && !done(); ++frame) {
            app->GetEngine().RunFrames(1);
        }
        return done();
    }
    nlohmann::json Carousel()
    {
        const nlohmann::json summary = app->Summary();
        for (const nlohmann::json& entry : summary.at("rides")) {
            if (entry.at("id") == "first_ride") {
                return entry;
            }
        }
        ADD_FAILURE() << "no first ride in " << summary.dump();
        return nlohmann::json::object();
    }
    double Money() { return app->Summary().at("currencies").at("money").get<double>(); }
    void OpenZones(int count)
    {
        for (ZoneController* zone : app->GetEngine().FindObjectsOfType<ZoneController>(true)) {
            if (UnlockableController* gate = zone->unlockable.Get(); gate != nullptr && count > 0) {
                gate->SetUnlocked(true);
                --count;
            }
        }
    }
    int QueueSize() { return ride->QueueController()->QueueSize(); }

    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink{logs};
    eng::test::ShippedDataCopy data;
    eng::test::TempDir saves;
    std::vector<std::unique_ptr<InputScript>> scripts;
    std::unique_ptr<GameApp> app;  // last: quits while the folders and the log are still there
    AttractionController* ride = nullptr;
};

TEST_F(RideUpkeepRunTest, TheCarouselBreaksAfterARideIsRepairedRunsAgainAndBurnedIsRebuiltForItsPrice)
{
    Start();
    OpenZones(3);
    WalkTo({"First Ride Pay Area"});
    ASSERT_TRUE(RunUntil([&] { return ride->Unlocked(); }, 15.0));
    ASSERT_TRUE(RunUntil([&] { return ride->IsBroken(); }, 90.0)) << "customers ride it, and it breaks";
    EXPECT_EQ(ride->CyclesRun(), 1);
    EXPECT_EQ(Carousel().at("broken"), true);
    EXPECT_EQ(AttractionsManager::Instance()->ChooseAttraction(), nullptr) << "no open ride takes customers";
    const int waiting = QueueSize();
    RunSeconds(3.0);
    EXPECT_LE(QueueSize(), waiting) << "nobody else is sent to its line";
    EXPECT_EQ(Carousel().at("riders"), 0);

    WalkTo({kRoundTheCarousel, "Repair Stand"});
    ASSERT_TRUE(RunUntil([&] { return !ride->IsBroken(); }, 9.0)) << "repaired before the fire check at 10 s";
    EXPECT_EQ(Carousel().at("broken"), false);
    WalkTo({kRoundTheCarousel, "[-6, -4]"});  // away from the repair spot, in front of the carousel
    ASSERT_TRUE(RunUntil([&] { return ride->CyclesRun() == 2; }, 90.0)) << "it runs again";
    ASSERT_TRUE(ride->IsBroken()) << "and breaks again";
    ASSERT_TRUE(RunUntil([&] { return ride->IsBurned(); }, 14.0)) << "left broken, it catches fire and burns";
    EXPECT_EQ(Carousel().at("burned"), true);
    Start();  // the restart
    EXPECT_EQ(Carousel().at("burned"), true);
    EXPECT_EQ(Carousel().at("broken"), true);

    WalkTo({kRoundTheCarousel, "[-2.9, 2.2]"});  // the riders' fees first, so that only the rebuild moves the money
    RunSeconds(6.0);
    IdleFramework::IdleManager::Instance()->AddMoney(40.0);  // enough, whatever the fees were
    const double before = Money();
    WalkTo({"Rebuild Area"});
    ASSERT_TRUE(RunUntil([&] { return !ride->IsBurned(); }, 15.0));
    EXPECT_EQ(Carousel().at("burned"), false);
    EXPECT_EQ(Carousel().at("broken"), false);
    EXPECT_EQ(Money(), before - 40.0) << "the rebuild price of the first seat level";
    for (const auto& line : logs->Lines()) {
        EXPECT_LT(line.level, eng::log::Level::Warn) << line.text;
    }
}

}  // namespace
}  // namespace ride_upkeep_run_test
