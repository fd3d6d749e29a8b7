// The player's save on the shipped park, against the ways a run can end early or go wrong: nothing writes over the
// save before the run has read it, a folder that cannot be written is said once and shown in the summary, and the
// summary shows what the quit save wrote.
#include "apps/headless/HeadlessRunner.h"
#include "engine/store/SaveStore.h"
#include "game/GameApp.h"
#include "game/framework/save/SaveData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char* kWalkIn = R"([{"at": 0.5, "walkTo": "First Ride Pay Area"}])";

std::optional<std::string> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SaveSafetyTest : public ::testing::Test {
protected:
    /// One headless run of the shipped game; its summary, and its log's lines.
    nlohmann::json Run(HeadlessOptions options, const std::string& script = "")
    {
        options.dataDir = QUORVALE_DATA_DIR;
        if (options.saveDir.empty()) {
            options.saveDir = saveDir.string();
        }
        options.logPath = (dir / "log.txt").string();
        options.summary = true;
        if (!script.empty()) {
            std::ofstream(dir / "script.json") << script;
            options.scriptPath = (dir / "script.json").string();
        }
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
        log.clear();
        std::ifstream in(dir / "log.txt");
        for (std::string line; std::getline(in, line);) {
            log.push_back(line);
        }
        return nlohmann::json::parse(out.str());
    }
    int LogLinesWith(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : log) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    /// A save with progress in it: the first ride bought.
    void PlayFirstRide()
    {
        HeadlessOptions options;
        options.seconds = 6.0;
        nlohmann::json summary = Run(options, kWalkIn);
        ASSERT_EQ(summary.at("currencies").at("money"), 0.0) << "the starting money went into the first ride";
    }

    eng::test::TempDir temp;
    std::filesystem::path dir = temp.Path();
    std::filesystem::path saveDir = dir / "save";
    std::vector<std::string> log;
};

TEST_F(SaveSafetyTest, ARunThatEndsOrLosesFocusBeforeItReadTheSaveLeavesTheFileAsItWas)
{
    PlayFirstRide();
    const std::optional<std::string> saved = ReadBytes(saveDir / "save.json");
    const std::optional<std::string> backup = ReadBytes(saveDir / "save.json.bak");
    ASSERT_TRUE(saved);

    {
        SCOPED_TRACE("quit after frame 1");
        HeadlessOptions options;
        options.frames = 1;
        Run(options);
        EXPECT_EQ(ReadBytes(saveDir / "save.json"), saved);
        EXPECT_EQ(ReadBytes(saveDir / "save.json.bak"), backup);
    }
    const auto game = [this] {
        GameOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = saveDir;
        return std::make_unique<GameApp>(options);
    };
    {
        SCOPED_TRACE("focus lost in frame 2");
        std::unique_ptr<GameApp> app = game();
        std::string error;
        ASSERT_TRUE(app->Boot(error)) << error;
        eng::Engine& engine = app->GetEngine();
        std::optional<std::string> afterFocusLoss;
        engine.AddSystem(eng::FramePhase::Input, [&] {
            if (engine.GetTime().FrameCount() == 1) {  // the second frame's input, as the device reports it
                engine.SetFocus(false);
                afterFocusLoss = ReadBytes(saveDir / "save.json");
                engine.SetFocus(true);
            }
        });
        engine.RunFrames(2);
        EXPECT_EQ(afterFocusLoss, saved);
    }
    // The run above read the save and wrote it again: the same state, a newer file.
    const std::optional<std::string> resaved = ReadBytes(saveDir / "save.json");
    {
        SCOPED_TRACE("destroyed before start");
        std::unique_ptr<GameApp> app = game();
        std::string error;
        ASSERT_TRUE(app->Boot(error)) << error;
        app.reset();
        EXPECT_EQ(ReadBytes(saveDir / "save.json"), resaved);
    }

    HeadlessOptions options;
    options.seconds = 1.0;
    nlohmann::json summary = Run(options);
    EXPECT_EQ(summary.at("currencies").at("money"), 0.0) << "the next run still has the ride bought";
    EXPECT_FALSE(summary.at("save").at("first_ride_plot").empty());
}

TEST_F(SaveSafetyTest, ASaveFolderThatCannotBeWrittenIsSaidOnceAndTheSummarySaysTheLastSaveFailed)
{
    std::ofstream(dir / "in-the-way") << "a file where the save folder should be";
    HeadlessOptions options;
    options.seconds = 10.0;
    options.saveDir = (dir / "in-the-way").string();
    nlohmann::json summary = Run(options, kWalkIn);
    EXPECT_EQ(LogLinesWith("[error] [SaveStore]"), 1) << "a run of 600 frames, with saves asked for";
    EXPECT_EQ(LogLinesWith("[error] [SettingsStore]"), 1);
    EXPECT_EQ(LogLinesWith("saved in " + (dir / "in-the-way").string() + ": "), 2) << "each names the folder";
    const std::string last = summary.at("lastSave");
    EXPECT_EQ(last.rfind("failed: ", 0), 0u) << last;
}

TEST_F(SaveSafetyTest, TheSummaryShowsWhatTheQuitSaveWrote)
{
    // Ended while the pay area takes money step by step: the last steps are saved by the quit save only.
    HeadlessOptions options;
    options.seconds = 3.3;
    nlohmann::json summary = Run(options, kWalkIn);
    EXPECT_EQ(summary.at("lastSave"), "written");

    std::optional<eng::SaveValue> stored = eng::SaveStore(saveDir / "save.json").Load("save_data");
    ASSERT_TRUE(stored);
    const EntitySaveSystem::SaveData graph = EntitySaveSystem::SaveData::FromSaveValue(std::move(*stored));
    ASSERT_EQ(graph.entities.size(), summary.at("save").size());
    for (const auto& [id, bag] : graph.entities) {
        SCOPED_TRACE(id);
        const nlohmann::json& shown = summary.at("save").at(id);
        ASSERT_EQ(shown.size(), bag->data.size());
        for (const auto& [key, value] : bag->data) {
            std::visit([&, &key = key](const auto& v) { EXPECT_EQ(shown.at(key), nlohmann::json(v)) << key; }, value);
        }
    }
    EXPECT_EQ(summary.at("save").at("economy").at("money_amount"), summary.at("currencies").at("money"));
}

}  // namespace
