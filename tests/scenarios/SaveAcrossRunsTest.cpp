// Two runs of the game on one save folder: the second starts from what the first saved.
#include "game/GameApp.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace save_across_runs_test {

/// Counts the runs of the game it has seen: a saved value that changes in every run.
class RunCounter final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    int runs = 0;
    void SaveState(EntitySaveSystem::SavedEntityData& bag) override { bag.SetValue("runs", runs); }
    void LoadSavedState(EntitySaveSystem::SavedEntityData& bag) override { runs = bag.GetValue<int>("runs", runs); }

protected:
    void OnCreate() override { EntitySaveSystem::SaveManager::AddListener(*this); }
    void OnStart() override
    {
        EntitySaveSystem::SaveManager::Refresh(*this);  // as the stage load does
        ++runs;
        EntitySaveSystem::SaveManager::SetDirty(*this, false);
    }
};

class SaveAcrossRunsTest : public ::testing::Test {
protected:
    SaveAcrossRunsTest()
    {
        std::filesystem::create_directories(data / "scenes");
        std::filesystem::copy_file(std::filesystem::path(QUORVALE_DATA_DIR) / "start_order.json",
                                   data / "start_order.json");
        std::filesystem::copy(std::filesystem::path(QUORVALE_DATA_DIR) / "records", data / "records");
        std::ofstream(data / "scenes" / "index.json") << R"({"scenes": ["Game"]})";
        std::ofstream(data / "scenes" / "Game.json") << R"({"objects": [
            {"name": "SaveManager", "components": [{"type": "EntitySaveSystem::SaveManager"}]},
            {"name": "Counter", "components": [{"type": "EntitySaveSystem::SavedEntity", "id": "counter"},
                                               {"type": "save_across_runs_test::RunCounter"}]}]})";
    }

    /// One run of the game as the runners make it, 3 s long, ended as a device ends it.
    nlohmann::json Run()
    {
        GameOptions options;
        options.dataDir = data;
        options.saveDir = saves.Path();
        GameApp app(options);
        app.Registry().Register<RunCounter>();
        std::string error;
        EXPECT_TRUE(app.Boot(error)) << error;
        app.GetEngine().RunFrames(180);
        app.Quit();
        return app.Summary();
    }

    eng::test::TempDir temp;
    eng::test::TempDir saves;
    std::filesystem::path data = temp.Path();
};

TEST_F(SaveAcrossRunsTest, TheSecondRunShowsWhatTheFirstSaved)
{
    nlohmann::json first = Run();
    EXPECT_EQ(first["save"]["counter"]["runs"], 1);
    EXPECT_TRUE(std::filesystem::exists(saves.Path() / "save.json"));
    nlohmann::json second = Run();
    EXPECT_EQ(second["save"]["counter"]["runs"], 2);
}

}  // namespace save_across_runs_test
