#pragma once

// Header only: test_support links the engine alone, and this fixture needs the game and the headless runner's
// InputScript, which game_tests links.

#include "apps/headless/InputScript.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace eng::test {

/// The whole game as the runners boot it, on a data folder of the test's own (shipped files copied in by name, the
/// scene written by the test) and a save folder of its own, with the log captured from before the game is made.
class GameScenario : public ::testing::Test {
protected:
    /// Copies shipped files or whole folders, named by their path under data/, to the same place in the test's
    /// data folder.
    void CopyShipped(std::initializer_list<std::string_view> paths)
    {
        const std::filesystem::path shipped = QUORVALE_DATA_DIR;
        for (std::string_view path : paths) {
            const std::filesystem::path to = data / path;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy(shipped / path, to, std::filesystem::copy_options::recursive);
        }
    }
    /// Copies the shipped templates of these names (data/templates/<name>.json).
    template <class Names = std::initializer_list<std::string_view>>
    void CopyShippedTemplates(const Names& names)
    {
        for (std::string_view name : names) {
            const std::string path = "templates/" + std::string(name) + ".json";
            CopyShipped({path});
        }
    }

    /// Writes a file of the test's data folder (a path under it), making its folders.
    void WriteData(const std::filesystem::path& path, std::string_view text)
    {
        std::filesystem::create_directories((data / path).parent_path());
        std::ofstream(data / path) << text;
    }
    /// The scene list of one scene, "Game", written as this JSON.
    void WriteGameScene(std::string_view sceneJson)
    {
        WriteData("scenes/index.json", R"({"scenes": ["Game"]})");
        WriteData("scenes/Game.json", sceneJson);
    }

    /// The game on the test's folders, made on first use from `options`; register the test's component types on it
    /// before Boot.
    GameApp& App()
    {
        if (!app_) {
            options.dataDir = data;
            options.saveDir = saves.Path();
            app_ = std::make_unique<GameApp>(options);
        }
        return *app_;
    }
    ::testing::AssertionResult Boot()
    {
        std::string error;
        if (!App().Boot(error)) {
            return ::testing::AssertionFailure() << error;
        }
        return ::testing::AssertionSuccess();
    }
    /// Parses `json` into `script` and runs it in the booted game from now on (InputScript::Attach).
    ::testing::AssertionResult PlayScript(const std::string& json, const std::string& source = "script")
    {
        std::string error;
        if (!script.Parse(json, source, error)) {
            return ::testing::AssertionFailure() << error;
        }
        eng::Engine& engine = App().GetEngine();
        script.Attach(engine);
        return ::testing::AssertionSuccess();
    }

    /// Fails the test for every warning or error the log caught.
    void ExpectNoWarnings() const
    {
        for (const auto& line : logs->Lines()) {
            EXPECT_LT(line.level, eng::log::Level::Warn) << line.text;
        }
    }

    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();

private:
    eng::log::ScopedSink sink_{logs};  // before the game, so that its whole life is captured

protected:
    TempDir temp;
    TempDir saves;
    std::filesystem::path data = temp.Path();
    GameOptions options;  ///< what App() makes the game with; the data and save folders are the test's
    InputScript script;

private:
    std::unique_ptr<GameApp> app_;  // last: destroyed (and saving) while the folders and the log are still there
};

}  // namespace eng::test
