// The data shipped with the game must load without a single error or warning, so that a bad edit fails CI.
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ShippedDataTest, EverySceneAndTemplateLoadsCleanly)
{
    auto logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink(logs);
    GameOptions options;
    options.dataDir = QUORVALE_DATA_DIR;
    eng::test::TempDir saveDir;
    options.saveDir = saveDir.Path();
    GameApp app(options);
    std::string error;
    ASSERT_TRUE(app.Boot(error)) << error;
    eng::data::SceneLoader& loader = app.Loader();
    for (int i = 1; i < static_cast<int>(loader.SceneNames().size()); ++i) {
        ASSERT_TRUE(app.GetEngine().LoadSceneNow(i)) << loader.SceneNames()[static_cast<std::size_t>(i)];
    }
    const std::filesystem::path templates = std::filesystem::path(QUORVALE_DATA_DIR) / "templates";
    for (const auto& entry : std::filesystem::exists(templates) ? std::filesystem::directory_iterator(templates)
                                                                 : std::filesystem::directory_iterator()) {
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
}

}  // namespace
