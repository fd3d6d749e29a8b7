// The data shipped with the game must load without a single error or warning, so that a bad edit fails CI.
#include "engine/core/Log.h"
#include "game/GameApp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ShippedDataTest, EverySceneAndTemplateLoadsCleanly)
{
    auto logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink(logs);
    GameOptions options;
    options.dataDir = QUORVALE_DATA_DIR;
    options.saveDir = std::filesystem::temp_directory_path() / "quorvale-shipped-data-test";
    GameApp app(options);
    std::string error;
    ASSERT_TRUE(app.Boot(error)) << error;
    eng::data::SceneLoader& loader = app.Loader();
    for (int i = 1; i < static_cast<int>(loader.SceneNames().size()); ++i) {
        ASSERT_TRUE(app.GetEngine().LoadSceneNow(i)) << loader.SceneNames()[static_cast<std::size_t>(i)];
    }
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUORVALE_DATA_DIR) / "templates")) {
        if (entry.path().extension() == ".json") {
            EXPECT_NE(loader.Instantiate(app.GetEngine(), entry.path().stem().string()), nullptr) << entry.path();
        }
    }
    for (const auto& d : loader.Found().Items()) {
        ADD_FAILURE() << d.ToString();
    }
    for (const auto& line : logs->Lines()) {
        EXPECT_LT(line.level, eng::log::Level::Warn) << line.text;
    }
    std::filesystem::remove_all(options.saveDir);
}

}  // namespace
