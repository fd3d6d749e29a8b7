// The game's main road on the shipped park: a new player walks into the first pay area, stands, and buys the first
// ride with the starting money; a restart on the same save keeps it bought and the money spent.
#include "apps/headless/HeadlessRunner.h"
#include "tests/support/ShippedRides.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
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
        options.seed = seed;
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
    std::optional<int> seed;  ///< of the runs, as --seed gives it
};

constexpr const char* kWalkIn = R"([{"at": 0.5, "walkTo": "First Ride Pay Area"}])";

TEST_F(MainRoadTest, StandingInTheFirstPayAreaBuysTheRideWithTheStartingMoney)
{
    // Standing still at the spawn buys nothing.
    nlohmann::json idle = Run(6.0);
    EXPECT_FALSE(FirstRide(idle).at("unlocked"));
    EXPECT_EQ(FirstRide(idle).at("remaining").at("money"), 20.0);
    EXPECT_EQ(idle.at("currencies").at("money"), 20.0);
    EXPECT_EQ(idle.at("playerLevel"), 1) << "the level as the screen shows it, counted from 1";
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

TEST_F(MainRoadTest, AKeeperOpensZoneTwoGathersItOutAndBuysItsRideForCustomersToRide)
{
    // Pay zone 2's gate with the starting money, then for each of its three nodes: stand at it facing it until the
    // hammer has broken it, and walk round it to pick up what it threw. A seeded run throws alike every time.
    seed = 3;
    nlohmann::json script = nlohmann::json::array({{{"at", 0.5}, {"walkTo", {-10.5, 0.0}}}});
    double at = 9.0;
    for (const auto& [x, z] : {std::pair(-24.0, -5.0), std::pair(-26.0, 1.0), std::pair(-24.0, 6.0)}) {
        script.push_back({{"at", at}, {"walkTo", {x + 1.0, z}}});
        script.push_back({{"at", at + 4.0}, {"joystick", {-1, 0}}});
        script.push_back({{"at", at + 4.15}, {"release", true}});
        at += 20.0;
        for (const auto& [dx, dz] : {std::pair(2.5, -2.5), std::pair(-2.5, -2.5), std::pair(-2.5, 2.5),
                                     std::pair(2.5, 2.5), std::pair(3.5, 0.0), std::pair(0.0, 0.0)}) {
            script.push_back({{"at", at}, {"walkTo", {x + dx, z + dz}}});
            at += 2.5;
        }
    }
    script.push_back({{"at", at}, {"walkTo", {-20.0, 0.0}}});

    auto zoneTwo = [](const nlohmann::json& summary) { return summary.at("zones").at(0); };
    nlohmann::json gathered = Run(at + 1.0, script.dump());
    ASSERT_EQ(zoneTwo(gathered).at("name"), "Zone 2 Area");
    EXPECT_EQ(zoneTwo(gathered).at("state"), "Unlocked");
    EXPECT_EQ(zoneTwo(gathered).at("nodesLeft"), 0);
    EXPECT_TRUE(zoneTwo(gathered).at("rideUnlockable"));
    EXPECT_EQ(gathered.at("currencies").at("money"), 5.0) << "the gate took 15 of the 20";
    for (const char* material : {"wood", "iron", "glass"}) {
        EXPECT_GT(gathered.at("currencies").at(material).get<double>(), 0.0) << material;
    }

    nlohmann::json restarted = Run(2.0);
    EXPECT_EQ(zoneTwo(restarted).at("state"), "Unlocked");
    EXPECT_TRUE(zoneTwo(restarted).at("rideUnlockable"));
    EXPECT_EQ(restarted.at("currencies"), gathered.at("currencies"));

    // The zone's ride is a real ride: bought with what the zone gave, customers come to ride it.
    nlohmann::json bought = Run(90.0, R"([{"at": 0.5, "walkTo": [-32.0, -0.5]}])");
    const nlohmann::json& ride = eng::test::ListedRide(bought, "zone_2_ride");
    EXPECT_EQ(ride.at("unlocked"), true) << bought.at("rides").dump();
    EXPECT_GT(ride.at("cycles").get<int>(), 0);
    EXPECT_GT(ride.at("moneyWaiting").get<double>(), 0.0);
}

}  // namespace
