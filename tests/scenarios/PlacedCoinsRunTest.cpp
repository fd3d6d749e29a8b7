// The coins lying by the entrance of the shipped park, over restarts on one save folder: walking over them pays
// their sum once; on later runs they are gone and walking there pays nothing.
#include "apps/headless/HeadlessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class PlacedCoinsRunTest : public ::testing::Test {
protected:
    nlohmann::json Run(bool walk)
    {
        HeadlessOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = (dir / "save").string();
        options.logPath = (dir / "log.txt").string();
        options.seconds = 5.0;
        options.summary = true;
        if (walk) {
            // Along the row of coins, from the first to past the last, and back toward the spawn.
            std::ofstream(dir / "walk.json") << R"([{"at": 1.5, "walkTo": [-4.5, -15]},
                                                    {"at": 2.2, "walkTo": [-7.2, -15]},
                                                    {"at": 3.2, "walkTo": [0, -12]}])";
            options.scriptPath = (dir / "walk.json").string();
        }
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
        return nlohmann::json::parse(out.str(), nullptr, false);
    }

    eng::test::TempDir temp;
    std::filesystem::path dir = temp.Path();
};

TEST_F(PlacedCoinsRunTest, CoinsTakenOnceAreNotBackAfterARestart)
{
    const nlohmann::json first = Run(true);
    ASSERT_TRUE(first.contains("currencies")) << first.dump();
    EXPECT_EQ(first.at("currencies").at("money"), 35.0) << "20 to start with and three coins of 5";

    const nlohmann::json second = Run(true);
    EXPECT_EQ(second.at("currencies").at("money"), 35.0) << "the coins came back";

    const nlohmann::json third = Run(false);
    EXPECT_EQ(third.at("currencies").at("money"), 35.0);
}

}  // namespace
