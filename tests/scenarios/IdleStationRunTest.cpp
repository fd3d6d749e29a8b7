// The shipped wood delivery station played headless as a player meets it: the zone bought, the station bought with
// the purse by its plot, the game quit and started again with the device's clock an hour on; the box holds what the
// trips of that hour brought, and walking into it hands the wood to the player.
#include "apps/headless/HeadlessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class IdleStationRunTest : public ::testing::Test {
protected:
    nlohmann::json Run(std::vector<std::string> args, const std::string& script)
    {
        std::ofstream(dir / "script.json") << script;
        args.insert(args.end(), {"--summary", "--script", (dir / "script.json").string()});
        HeadlessOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = (dir / "save").string();
        options.logPath = (dir / "log.txt").string();
        std::string error;
        EXPECT_TRUE(ParseHeadlessArgs(args, options, error)) << error;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
        return out.str().empty() ? nlohmann::json() : nlohmann::json::parse(out.str());
    }
    static nlohmann::json Station(const nlohmann::json& summary, const std::string& resource)
    {
        for (const auto& station : summary["stations"]) {
            if (station["resource"] == resource) {
                return station;
            }
        }
        return {};
    }

    eng::test::TempDir temp;
    std::filesystem::path dir = temp.Path();
};

TEST_F(IdleStationRunTest, AnHourClosedFillsTheBoxWithWholeTripsAndThePlayerTakesThem)
{
    // The first ride, the coins by the entrance, zone 2's gate, the purse by the station's plot, the station.
    const nlohmann::json bought = Run({"--seconds", "62", "--time-scale", "2"}, R"([
        {"at": 0.5, "walkTo": "First Ride Pay Area"},
        {"at": 9, "walkTo": [-5, -15]}, {"at": 14, "walkTo": [0, -16.5]}, {"at": 19, "walkTo": [5, -15]},
        {"at": 24, "walkTo": [-10.5, 0]},
        {"at": 34, "walkTo": [-31.4, -8.1]}, {"at": 40, "walkTo": [-30.8, -7.4]},
        {"at": 43, "walkTo": [-32.8, -6.5]}])");
    const nlohmann::json wood = Station(bought, "wood");
    ASSERT_EQ(wood["unlocked"], true) << bought["unlockables"].dump();
    ASSERT_EQ(wood["truck"]["state"], "away") << "bought now, the truck is on its first trip";

    const nlohmann::json back = Run({"--seconds", "20", "--time-scale", "2", "--clock-offset", "3600"}, R"([
        {"at": 0.5, "walkTo": [-10.5, 0]}, {"at": 10, "walkTo": [-36, -6.9]}])");
    const nlohmann::json station = Station(back, "wood");
    EXPECT_EQ(station["offlineTrips"], 60) << "an hour of one-minute trips";
    EXPECT_EQ(station["offlineDelivered"], 15) << "the box holds 15: the rest waits for no one";
    EXPECT_EQ(station["box"]["amount"], 0) << "walking in took it all";
    EXPECT_EQ(back["currencies"]["wood"], 15.0);
    EXPECT_EQ(station["truck"]["state"], "away") << "emptied, the box sends the truck again";
}

}  // namespace
