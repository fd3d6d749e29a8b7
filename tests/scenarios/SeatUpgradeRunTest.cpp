// The first ride's seat upgrade played on the shipped park: the keeper buys the ride, has the money for a seat
// (granted by the test: the park has no customers to pay it yet), stands on the seat-upgrade area and the ride
// gains a seat; a restart keeps the level and the seat.
#include "apps/headless/InputScript.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/framework/economy/IdleManager.h"
#include "game/park/rides/AttractionController.h"
#include "tests/support/TempDir.h"
#include "tests/support/ShippedRides.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>

namespace seat_upgrade_run_test {
namespace {

class SeatUpgradeRunTest : public ::testing::Test {
protected:
    /// The shipped game on the test's save folder, booted, with `script` applied every frame.
    std::unique_ptr<GameApp> Start(const std::string& script)
    {
        GameOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = saves.Path();
        auto app = std::make_unique<GameApp>(options);
        std::string error;
        EXPECT_TRUE(app->Boot(error)) << error;
        if (!script.empty()) {
            EXPECT_TRUE(input_.Parse(script, "script", error)) << error;
            eng::Engine& engine = app->GetEngine();
            engine.AddSystem(eng::FramePhase::Input, [this, &engine] { input_.Apply(engine); });
        }
        return app;
    }
    static void RunSeconds(GameApp& app, double seconds)
    {
        app.GetEngine().RunFrames(static_cast<int>(seconds * 60.0 + 0.5));
    }
    static const nlohmann::json& Seats(const nlohmann::json& summary)
    {
        for (const nlohmann::json& upgradable : summary.at("upgradables")) {
            if (upgradable.at("upgrade") == "first_ride_seats") {
                return upgradable;
            }
        }
        ADD_FAILURE() << "no seat upgrade in " << summary.dump();
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }

    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink{logs};
    eng::test::TempDir saves;

private:
    InputScript input_;
};

TEST_F(SeatUpgradeRunTest, StandingOnTheSeatUpgradeAreaOpensASeatForItsPriceAndARestartKeepsIt)
{
    {
        std::unique_ptr<GameApp> app =
            Start(R"([{"at": 0.5, "walkTo": "First Ride Pay Area"}, {"at": 9.0, "walkTo": "Seat Upgrade Pay Area"}])");
        RunSeconds(*app, 8.5);
        auto* ride = eng::test::FindFirstRide(app->GetEngine());
        ASSERT_NE(ride, nullptr);
        ASSERT_TRUE(ride->Unlocked());
        EXPECT_EQ(ride->CurrentNumOfSeats(), 2);
        nlohmann::json before = app->Summary();
        EXPECT_EQ(Seats(before).at("level"), 0);
        EXPECT_EQ(Seats(before).at("remaining").at("money"), 25.0);
        EXPECT_EQ(Seats(before).at("maxLevel"), 2);
        ASSERT_EQ(before.at("currencies").at("money"), 0.0) << "the starting money bought the ride";
        IdleFramework::IdleManager::Instance()->AddMoney(25.0);  // what customers would have paid for the seat

        RunSeconds(*app, 6.0);
        EXPECT_EQ(ride->CurrentNumOfSeats(), 3);
        const nlohmann::json after = app->Summary();
        EXPECT_EQ(after.at("currencies").at("money"), 0.0) << "the level's price taken";
        EXPECT_EQ(Seats(after).at("level"), 1);
        EXPECT_EQ(Seats(after).at("remaining").at("money"), 50.0) << "the next seat's price";
        const auto experience = [](const nlohmann::json& at) {
            return std::make_pair(at.at("playerLevel").get<int>(), at.at("playerXp").get<double>());
        };
        EXPECT_GT(experience(after), experience(before)) << "the level's experience";
        app->Quit();
    }
    {
        std::unique_ptr<GameApp> app = Start("");
        RunSeconds(*app, 2.0);
        auto* ride = eng::test::FindFirstRide(app->GetEngine());
        ASSERT_NE(ride, nullptr);
        EXPECT_EQ(ride->CurrentNumOfSeats(), 3);
        const nlohmann::json summary = app->Summary();
        EXPECT_EQ(Seats(summary).at("level"), 1);
        EXPECT_EQ(Seats(summary).at("remaining").at("money"), 50.0);
        app->Quit();
    }
    for (const auto& line : logs->Lines()) {
        EXPECT_LT(line.level, eng::log::Level::Error) << line.text;
    }
}

}  // namespace
}  // namespace seat_upgrade_run_test
