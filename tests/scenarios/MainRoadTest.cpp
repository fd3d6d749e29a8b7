// The game's main road on the shipped park: a new player walks into the first pay area, stands, and buys the first
// ride with the starting money; a restart on the same save keeps it bought and the money spent.
#include "apps/headless/HeadlessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class MainRoadTest : public ::testing::Test {
protected:
    /// One headless run of the shipped game on the test's save folder; the summary it prints.
    nlohmann::json Run(double seconds, const std::string& script = "", float timeScale = 1.0f)
    {
        HeadlessOptions options;
        options.timeScale = timeScale;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = (dir / "save").string();
        options.logPath = (dir / "log.txt").string();
        options.seconds = seconds;
        options.summary = true;
        if (!script.empty()) {
            std::ofstream(dir / "script.json") << script;
            options.scriptPath = (dir / "script.json").string();
        }
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
        // The shipped park loads and plays without a single error.
        std::ifstream log(dir / "log.txt");
        for (std::string line; std::getline(log, line);) {
            EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        }
        return nlohmann::json::parse(out.str());
    }

    static const nlohmann::json& FirstRide(const nlohmann::json& summary)
    {
        for (const nlohmann::json& unlockable : summary.at("unlockables")) {
            if (unlockable.at("name") == "First Ride Plot") {
                return unlockable;
            }
        }
        ADD_FAILURE() << "no first ride in " << summary.dump();
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }

    eng::test::TempDir temp;
    std::filesystem::path dir = temp.Path();
};

constexpr const char* kWalkIn = R"([{"at": 0.5, "walkTo": "First Ride Pay Area"}])";

TEST_F(MainRoadTest, StandingInTheFirstPayAreaBuysTheRideWithTheStartingMoney)
{
    // Standing still at the spawn buys nothing.
    nlohmann::json idle = Run(6.0);
    EXPECT_FALSE(FirstRide(idle).at("unlocked"));
    EXPECT_EQ(FirstRide(idle).at("remaining").at("money"), 20.0);
    EXPECT_EQ(idle.at("currencies").at("money"), 20.0);
    std::filesystem::remove_all(dir / "save");

    // About 1.5 s to walk there; then steps of 1 to 5 money at waits shrinking from 0.9 s pay the 20 in about 2 s.
    nlohmann::json arriving = Run(2.0, kWalkIn);
    EXPECT_FALSE(FirstRide(arriving).at("unlocked"));
    std::filesystem::remove_all(dir / "save");

    nlohmann::json bought = Run(6.0, kWalkIn);
    const nlohmann::json& ride = FirstRide(bought);
    EXPECT_TRUE(ride.at("unlocked"));
    EXPECT_EQ(ride.at("remaining").at("money"), 0.0);
    EXPECT_EQ(bought.at("currencies").at("money"), 0.0);
    const nlohmann::json& area = ride.at("payArea");
    EXPECT_NEAR(bought.at("player").at("position")[0].get<double>(), area[0].get<double>(), 1.5);
    EXPECT_NEAR(bought.at("player").at("position")[2].get<double>(), area[2].get<double>(), 1.5);

    nlohmann::json restarted = Run(3.0);
    EXPECT_TRUE(FirstRide(restarted).at("unlocked"));
    EXPECT_EQ(FirstRide(restarted).at("remaining").at("money"), 0.0);
    EXPECT_EQ(restarted.at("currencies").at("money"), 0.0);
}

TEST_F(MainRoadTest, TheMainRoadBuysTheRideAtEveryTimeScale)
{
    // The script's times are real seconds: at a raised scale the same walk and purchase happen sooner, and the walk
    // must not overshoot the pay area for the many physics steps a frame then holds.
    for (const float scale : {1.0f, 5.0f, 20.0f}) {
        SCOPED_TRACE(scale);
        std::filesystem::remove_all(dir / "save");
        nlohmann::json bought = Run(6.0, kWalkIn, scale);
        const nlohmann::json& ride = FirstRide(bought);
        EXPECT_TRUE(ride.at("unlocked"));
        EXPECT_EQ(bought.at("currencies").at("money"), 0.0);
        const nlohmann::json& area = ride.at("payArea");
        EXPECT_NEAR(bought.at("player").at("position")[0].get<double>(), area[0].get<double>(), 1.0);
        EXPECT_NEAR(bought.at("player").at("position")[2].get<double>(), area[2].get<double>(), 1.0);
        std::ifstream log(dir / "log.txt");
        for (std::string line; std::getline(log, line);) {
            EXPECT_EQ(line.find("fell behind"), std::string::npos) << line;
        }
    }
}

}  // namespace
