// The park's first tutorial steps played headless on the shipped park: a new player is pointed at the first
// ride's pay area, walks there, buys the ride and takes the riders' fees from its money stack; the steps' milestones
// are saved and stay reached after a restart.
#include "apps/headless/HeadlessRunner.h"
#include "tests/support/TempDir.h"
#include "tests/support/ShippedRides.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace first_steps_run_test {

class FirstStepsRunTest : public ::testing::Test {
protected:
    /// One headless run of the shipped game on the test's save folder; the summary it prints.
    nlohmann::json Run(double seconds, const std::string& script = "")
    {
        HeadlessOptions options;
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
        std::ifstream log(dir / "log.txt");
        for (std::string line; std::getline(log, line);) {
            EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
            EXPECT_EQ(line.find("FirstStepsOnboardingController] Step"), std::string::npos)
                << "every object the steps point at is in the park: " << line;
        }
        return nlohmann::json::parse(out.str());
    }

    static bool Has(const nlohmann::json& list, const std::string& name)
    {
        return std::find(list.begin(), list.end(), name) != list.end();
    }

    eng::test::TempDir temp;
    std::filesystem::path dir = temp.Path();
};

TEST_F(FirstStepsRunTest, ANewPlayerWhoFollowsTheStepsBuysTheFirstRideAndKeepsTheMilestones)
{
    // Standing still: the first step points at the pay area and waits.
    nlohmann::json waiting = Run(2.0);
    const nlohmann::json& idle = waiting.at("tutorial");
    EXPECT_EQ(idle.at("milestone"), "First Ride Pay Area");
    EXPECT_EQ(idle.at("target"), "First Ride Pay Area");
    EXPECT_TRUE(idle.at("milestonesReached").empty());
    std::filesystem::remove_all(dir / "save");

    // Walking there passes the first step; standing there buys the ride and passes the second.
    nlohmann::json followed = Run(8.0, R"([{"at": 0.5, "walkTo": "First Ride Pay Area"}])");
    const nlohmann::json& done = followed.at("tutorial");
    EXPECT_TRUE(Has(done.at("milestonesReached"), "First Ride Pay Area")) << done.dump();
    EXPECT_TRUE(Has(done.at("milestonesReached"), "First Ride Bought")) << done.dump();
    EXPECT_EQ(done.at("milestone"), "First Money Collected") << "then the riders' fees";
    EXPECT_EQ(done.at("target"), "Money Stack");
    const nlohmann::json saved = nlohmann::json::parse(followed.at("save").at("tutorial").at("tags").get<std::string>());
    EXPECT_EQ(saved.at("First Ride Pay Area"), true);
    EXPECT_EQ(saved.at("First Ride Bought"), true);

    // A restart builds no step for what was done.
    nlohmann::json restarted = Run(2.0);
    EXPECT_EQ(restarted.at("tutorial").at("steps"), 1);
    EXPECT_EQ(restarted.at("tutorial").at("milestone"), "First Money Collected");

    // Once riders have paid into the stack, stepping on it takes their fees and ends the list, with the core loop.
    const nlohmann::json& stack = eng::test::ListedRide(restarted, "first_ride").at("moneyStack");
    nlohmann::json collect = nlohmann::json::array(
        {{{"at", 40.0}, {"walkTo", {stack[0].get<double>(), stack[2].get<double>()}}}});
    nlohmann::json collected = Run(45.0, collect.dump());
    const nlohmann::json& end = collected.at("tutorial");
    EXPECT_TRUE(Has(end.at("milestonesReached"), "First Money Collected")) << end.dump();
    EXPECT_TRUE(Has(end.at("milestonesReached"), "Initial Loop/Core Tutorial")) << end.dump();
    EXPECT_TRUE(end.at("target").is_null()) << "nothing left to point at";
    EXPECT_GT(collected.at("currencies").at("money").get<double>(), 0.0);
    EXPECT_EQ(Run(1.0).at("tutorial").at("steps"), 0);
    EXPECT_TRUE(Has(restarted.at("tutorial").at("milestonesReached"), "First Ride Bought"));
}

}  // namespace first_steps_run_test
