// The game's start-up as both runners make it: the loader scene opens the game scene, the save is read before the
// stage is made, and a new player's balances reach the save file.
#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/GameApp.h"
#include "game/framework/audio/SoundComponents.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/stage/StageComponents.h"
#include "game/framework/stage/StageManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace startup_test {

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

/// Notes when its bag is handed out and when the stage events come, from the game scene itself.
class Probe final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    void SaveState(EntitySaveSystem::SavedEntityData& /*bag*/) override {}
    void LoadSavedState(EntitySaveSystem::SavedEntityData& /*bag*/) override { Events().push_back("bags"); }

protected:
    void OnCreate() override
    {
        EntitySaveSystem::SaveManager::AddListener(*this);
        StageManager* stages = StageManager::Instance();
        ASSERT_NE(stages, nullptr);
        loaded_ = stages->OnStageLoaded().Connect([](StageManager&) { Events().push_back("stage loaded"); });
        started_ = stages->OnStageStarted().Connect([](StageManager&) { Events().push_back("stage started"); });
    }

private:
    eng::ScopedConnection loaded_;
    eng::ScopedConnection started_;
};

namespace {

/// The game flow's part of the shipped data: the loader scene, the managers of the game scene (added when the
/// scene does not hold them yet), and their start order. The park's ground and entrance come with the stage.
const char* kLoaderScene = R"({"objects": [
    {"name": "Loader", "components": [{"type": "LevelLoader", "listIndex": 1, "scenes": ["Loader", "Game"]}]}]})";
const char* kGameObjects = R"([
    {"name": "Analytics", "components": [{"type": "AnalyticsManager"}]},
    {"name": "GameManager", "components": [
        {"type": "EntitySaveSystem::SavedEntity", "id": "game_manager"},
        {"type": "GameManager", "startingCurrencies": [
            {"currencyData": "money", "value": 20}, {"currencyData": "wood", "value": 0},
            {"currencyData": "iron", "value": 0}, {"currencyData": "glass", "value": 0}]}]},
    {"name": "StageManager", "components": [
        {"type": "EntitySaveSystem::SavedEntity", "id": "stage_manager"},
        {"type": "StageManager", "stageContainer": "Park", "stages": [{"stageTemplate": "ParkStage"}],
         "transition": {"type": "StageFadeTransition", "fadeInDelay": 0.2}}]},
    {"name": "SoundManager", "components": [
        {"type": "EntitySaveSystem::SavedEntity", "id": "sound_manager"},
        {"type": "SoundManager", "_musicSource": "SoundManager/Music", "_effectsSource": "SoundManager/Effects",
         "_effectsSourceLoop": "SoundManager/Effects Loop", "_coinSound": "coin", "_coinSoundLoop": "coin_loop"}],
     "children": [
        {"name": "Music", "components": [
            {"type": "eng::AudioSource", "clip": "music", "loop": true, "playOnAwake": true, "volume": 0.4}]},
        {"name": "Effects", "components": [{"type": "eng::AudioSource", "volume": 0.8}]},
        {"name": "Effects Loop", "components": [{"type": "eng::AudioSource", "loop": true, "volume": 0.8}]}]},
    {"name": "Screen Fade", "components": [{"type": "CameraFade"}]}])";
const std::vector<std::string> kKeptFromTheScene = {"SaveManager",  "Economy",      "Park",
                                                    "Main Camera",  "StageManager", "GameManager",
                                                    "SoundManager", "Screen Fade",  "Analytics"};

bool HasObject(const nlohmann::json& objects, const std::string& name)
{
    for (const nlohmann::json& object : objects) {
        if (object.value("name", "") == name) {
            return true;
        }
    }
    return false;
}

class GameStartUpTest : public ::testing::Test {
protected:
    GameStartUpTest()
    {
        std::filesystem::copy(QUORVALE_DATA_DIR, data.Path(), std::filesystem::copy_options::recursive);
        std::ofstream(data / "scenes/Loader.json") << kLoaderScene;

        // The shipped scene's save manager, economy, stage container and camera, then the game flow's managers:
        // other parts of the scene are not this test's business.
        nlohmann::json shipped = nlohmann::json::parse(std::ifstream(data / "scenes/Game.json"));
        nlohmann::json game = {{"objects", nlohmann::json::array()}};
        nlohmann::json& objects = game["objects"];
        for (const nlohmann::json& object : shipped["objects"]) {
            const std::string name = object.value("name", "");
            if (std::find(kKeptFromTheScene.begin(), kKeptFromTheScene.end(), name) != kKeptFromTheScene.end()) {
                objects.push_back(object);
            }
        }
        for (const nlohmann::json& object : nlohmann::json::parse(kGameObjects)) {
            if (!HasObject(objects, object["name"])) {
                objects.push_back(object);
            }
        }
        objects.push_back(R"({"name": "Probe", "components": [{"type": "EntitySaveSystem::SavedEntity", "id": "probe"},
                                                         {"type": "startup_test::Probe"}]})"_json);
        std::ofstream(data / "scenes/Game.json") << game.dump(2);

        nlohmann::json order = nlohmann::json::parse(std::ifstream(data / "start_order.json"));
        order["order"]["GameManager"] = 50;
        order["order"]["StageManager"] = 100;
        std::ofstream(data / "start_order.json") << order.dump(2);
    }

    /// A game as the runners make it, booted on the data folder and the save folder of this test.
    std::unique_ptr<GameApp> Start()
    {
        Events().clear();
        GameOptions options;
        options.dataDir = data.Path();
        options.saveDir = saves.Path();
        auto app = std::make_unique<GameApp>(options);
        RegisterStageComponents(app->Registry());
        RegisterSoundComponents(app->Registry());
        app->Registry().Register<AnalyticsManager>();
        app->Registry().Register<Probe>();
        eng::AudioClipsOf(app->GetEngine()).SetDirectory(data.Path() / "sounds");
        std::string error;
        EXPECT_TRUE(app->Boot(error)) << error;
        return app;
    }

    /// The bag of an entity as the save file holds it now.
    EntitySaveSystem::SavedEntityData StoredBag(const std::string& entityId)
    {
        eng::SaveStore store(saves.Path() / "save.json");
        std::optional<eng::SaveValue> value = store.Load("save_data");
        if (!value) {
            return {};
        }
        EntitySaveSystem::SaveData graph = EntitySaveSystem::SaveData::FromSaveValue(std::move(*value));
        auto it = graph.entities.find(entityId);
        return it != graph.entities.end() ? *it->second : EntitySaveSystem::SavedEntityData{};
    }

    void ExpectNoErrors() const
    {
        for (const auto& line : logs->Lines()) {
            EXPECT_LT(line.level, eng::log::Level::Error) << line.text;
        }
    }

    eng::test::TempDir data;
    eng::test::TempDir saves;
    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink{logs};
};

TEST_F(GameStartUpTest, ANewGameSavesItsBalancesAndTheNextRunReadsTheSaveBeforeTheStageLoads)
{
    {
        std::unique_ptr<GameApp> first = Start();
        first->GetEngine().RunFrames(1);
        EXPECT_EQ(first->GetEngine().ActiveScene().BuildIndex(), 1);  // the loader opened the game scene
        first->GetEngine().RunFrames(179);                            // 3 s: the first autosave has written
        // Nothing to read on a first run: the bags are first handed out when the stage has loaded.
        EXPECT_EQ(Events(), (std::vector<std::string>{"stage loaded", "bags", "stage started"}));
        EXPECT_EQ(StoredBag("economy").GetValue<double>("money_amount", -1.0), 20.0);
        EXPECT_FALSE(StoredBag("game_manager").GetValue<bool>("firstRun", true));
        EXPECT_EQ(first->Summary()["currencies"]["money"], 20.0);
        first->Quit();
    }
    ExpectNoErrors();
    logs->Clear();

    std::unique_ptr<GameApp> second = Start();
    IdleFramework::IdleManager* idle = nullptr;
    second->GetEngine().RunFrames(180);
    idle = IdleFramework::IdleManager::Instance();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"bags", "stage loaded", "bags", "stage started"}));
    EXPECT_EQ(idle->CurrentMoney(), 20.0);
    EXPECT_FALSE(logs->Contains("[AnalyticsManager] Mission Started"));  // no second first run
    EXPECT_NE(StageManager::Instance()->CurrentStage(), nullptr);
    second->Quit();
    ExpectNoErrors();
}

TEST_F(GameStartUpTest, AFocusLossWritesTheSaveAtOnce)
{
    std::unique_ptr<GameApp> app = Start();
    app->GetEngine().RunFrames(150);
    IdleFramework::IdleManager::Instance()->AddMoney(7.0);
    app->GetEngine().RunFrames(1);  // well inside the 2 s between autosaves
    EXPECT_EQ(StoredBag("economy").GetValue<double>("money_amount", -1.0), 20.0);
    app->GetEngine().SetFocus(false);
    EXPECT_EQ(StoredBag("economy").GetValue<double>("money_amount", -1.0), 27.0);
    app->Quit();
    ExpectNoErrors();
}

}  // namespace
}  // namespace startup_test
