// The shipped park played headless for a few seconds with the player walking: once the park runs, a frame searches
// nothing (every per-frame lookup is a registry's), and the summary's engine section says so.
#include "apps/headless/HeadlessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(SteadyFrameTest, APlayedParkSearchesNothingInItsLastSecond)
{
    eng::test::TempDir temp;
    const std::filesystem::path dir = temp.Path();
    std::ofstream(dir / "script.json") << R"([{"at": 0.5, "joystick": [0.6, 0.8]}, {"at": 2.5, "joystick": [-1, 0]},
                                             {"at": 3.5, "release": true}])";
    HeadlessOptions options;
    options.dataDir = QUORVALE_DATA_DIR;
    options.saveDir = (dir / "save").string();
    options.logPath = (dir / "log.txt").string();
    options.scriptPath = (dir / "script.json").string();
    options.seconds = 5.0;
    options.summary = true;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunHeadless(options, out, err), 0) << err.str();
    const nlohmann::json summary = nlohmann::json::parse(out.str());
    ASSERT_TRUE(summary.contains("engine")) << summary.dump();
    const nlohmann::json& engine = summary.at("engine");
    EXPECT_EQ(engine.at("framesInLastSecond"), 60);
    EXPECT_EQ(engine.at("searchesLastSecond"), 0) << summary.dump();
    // Frame times are the wall clock's: only present, never judged here.
    EXPECT_TRUE(engine.at("meanFrameMs").is_number());
    EXPECT_TRUE(engine.at("p99FrameMs").is_number());
}

}  // namespace
