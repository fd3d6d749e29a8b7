// A headless run of the whole game on the shipped data plus three coins lying on the road in front of the player:
// walking over them adds exactly what they stand for to the balance.
#include "apps/headless/HeadlessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pickup_run_test {
namespace {

constexpr double kCoinValue = 5.0;
const std::vector<double> kCoinZ = {-9.5, -8.5, -7.5};  // the player starts at z -12 facing +z

class PickupRunTest : public ::testing::Test {
protected:
    PickupRunTest()
    {
        std::filesystem::copy(QUORVALE_DATA_DIR, data, std::filesystem::copy_options::recursive);
        const std::filesystem::path scene = data / "scenes" / "Game.json";
        nlohmann::json game = nlohmann::json::parse(std::ifstream(scene));
        nlohmann::json& objects = game["objects"];
        objects.push_back(nlohmann::json::parse(R"({"name": "Generators", "components": [
            {"type": "ResourceGeneratorManager", "resources": ["money", "wood", "iron", "glass"]}]})"));
        for (std::size_t i = 0; i < kCoinZ.size(); ++i) {
            nlohmann::json coin = nlohmann::json::parse(R"({"template": "MoneyPickup",
                "overrides": {"MoneyBlock": {"components": [{"type": "ResourceController",
                                                             "amount": {"currencyData": "money"}}]}}})");
            coin["name"] = "Coin " + std::to_string(i + 1);
            coin["position"] = {0.0, 0.06, kCoinZ[i]};
            coin["overrides"]["MoneyBlock"]["components"][0]["amount"]["value"] = kCoinValue;
            objects.push_back(std::move(coin));
        }
        std::ofstream(scene) << game.dump(2);
        std::ofstream(dir / "walk.json") << R"([{"at": 1.5, "walkTo": [0, -6.5]}])";
    }

    /// Six seconds of the game through the headless runner; the summary it prints.
    nlohmann::json Run(const std::string& name, bool walk)
    {
        HeadlessOptions options;
        options.dataDir = data.string();
        options.saveDir = (dir / name).string();
        options.logPath = (dir / (name + ".log")).string();
        options.seconds = 6.0;
        options.summary = true;
        if (walk) {
            options.scriptPath = (dir / "walk.json").string();
        }
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
        return nlohmann::json::parse(out.str(), nullptr, false);
    }

    /// The warnings and errors of a run's log.
    std::vector<std::string> Complaints(const std::string& name) const
    {
        std::vector<std::string> lines;
        std::ifstream log(dir / (name + ".log"));
        for (std::string line; std::getline(log, line);) {
            if (line.rfind("[warn]", 0) == 0 || line.rfind("[error]", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    eng::test::TempDir temp;
    eng::test::TempDir work;
    std::filesystem::path data = temp.Path() / "data";
    std::filesystem::path dir = work.Path();
};

TEST_F(PickupRunTest, WalkingOverTheCoinsAddsExactlyTheirSum)
{
    const nlohmann::json standing = Run("standing", false);
    const nlohmann::json walking = Run("walking", true);
    ASSERT_TRUE(standing.contains("currencies")) << standing.dump();
    ASSERT_TRUE(walking.contains("currencies")) << walking.dump();

    // Standing at the start reaches none of them; walking over them takes all three.
    const double sum = kCoinValue * static_cast<double>(kCoinZ.size());
    EXPECT_DOUBLE_EQ(walking["currencies"]["money"].get<double>(), standing["currencies"]["money"].get<double>() + sum);
    EXPECT_EQ(walking["currencies"]["wood"], standing["currencies"]["wood"]);
    EXPECT_GT(walking["player"]["position"][2].get<double>(), kCoinZ.back());
    for (const char* run : {"standing", "walking"}) {
        for (const std::string& line : Complaints(run)) {
            ADD_FAILURE() << run << ": " << line;
        }
    }
}

}  // namespace
}  // namespace pickup_run_test
