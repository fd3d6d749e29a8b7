// The data shipped with the game must load without a single error or warning, so that a bad edit fails CI.
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/framework/save/SavedEntity.h"
#include "game/player/carrying/GatherableBaseController.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Boots the real game on the shipped data with a fresh save folder, then builds content through
// the scene loader: the scenes and top-level templates in one test, the zones' node groups in the
// other. Problems surface in two places, the loader's own list of findings and the captured log,
// so both are read once the loading is done.
TEST(ShippedDataTest, EverySceneAndTemplateLoadsCleanly)
{
    auto logs = std::make_shared<eng::log::MemorySink>();
    // Installed ahead of the app so that lines logged during boot are captured too.
    eng::log::ScopedSink sink(logs);
    GameOptions options;
    options.dataDir = QUORVALE_DATA_DIR;
    eng::test::TempDir saveDir;
    options.saveDir = saveDir.Path();
    GameApp app(options);
    std::string error;
    ASSERT_TRUE(app.Boot(error)) << error;
    eng::data::SceneLoader& loader = app.Loader();
    // Index 0 is left out; with three scene names this loads 1 and 2. The cast keeps the
    // comparison signed.
    for (int i = 1; i < static_cast<int>(loader.SceneNames().size()); ++i) {
        ASSERT_TRUE(app.GetEngine().LoadSceneNow(i)) << loader.SceneNames()[static_cast<std::size_t>(i)];
    }
    const std::filesystem::path templates = std::filesystem::path(QUORVALE_DATA_DIR) / "templates";
    // A default-constructed iterator is the end iterator, so a missing folder gives no passes
    // instead of an exception. The walk doesn't enter subfolders.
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

// The node groups of the zones build cleanly, and no two nodes of the park share a saved id: nodes with one id would
// share one saved bag and overwrite each other's progress.
TEST(ShippedDataTest, EveryZoneNodeGroupLoadsCleanlyAndEachNodeSavesUnderItsOwnId)
{
    auto logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink(logs);
    GameOptions options;
    options.dataDir = QUORVALE_DATA_DIR;
    eng::test::TempDir saves;
    options.saveDir = saves.Path();
    GameApp app(options);
    std::string error;
    ASSERT_TRUE(app.Boot(error)) << error;
    const std::filesystem::path groups = std::filesystem::path(QUORVALE_DATA_DIR) / "templates" / "Gatherables";
    std::set<std::string> ids;
    int nodes = 0;
    // Unlike the template walk above, a missing folder throws here and fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(groups)) {
        eng::GameObject* group =
            app.Loader().Instantiate(app.GetEngine(), "Gatherables/" + entry.path().stem().string());
        ASSERT_NE(group, nullptr) << entry.path();
        for (auto* node : group->GetComponentsInChildren<GatherableBaseController>(true)) {
            auto* entity = node->GetGameObject().GetComponent<EntitySaveSystem::SavedEntity>();
            ASSERT_NE(entity, nullptr) << node->GetGameObject().Name();
            // The set spans all groups, so an id repeated in another file fails as well; insert
            // returns false in second for a duplicate.
            EXPECT_TRUE(ids.insert(entity->Id()).second) << entity->Id() << " in " << entry.path();
            ++nodes;
        }
    }
    // Without nodes the id checks would pass having compared nothing.
    EXPECT_GT(nodes, 0);
    for (const auto& d : app.Loader().Found().Items()) {
        ADD_FAILURE() << d.ToString();
    }
    for (const auto& line : logs->Lines()) {
        EXPECT_LT(line.level, eng::log::Level::Warn) << line.text;
    }
}

}  // namespace
