/*
 * Loads the economy scene from files through the scene loader and checks that the result is wired
 * up. The fixture lays out a temporary data directory with the records, a scene index and one
 * scene built from the JSON text below, and registers the component types the loader has to create
 * by name. The test then loads records, index and scene in that order, and follows the references
 * from the manager to its currencies and the player level, ending with gains that must reach the
 * objects behind them.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/EconomyComponents.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/LevelController.h"
#include "game/framework/economy/LevelModifierController.h"
#include "game/framework/save/SavedEntity.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace economy_test {

/// The park's economy as the game scene authors it.
constexpr const char* kParkEconomy = R"({
  "name": "Economy",
  "components": [
    { "type": "EntitySaveSystem::SavedEntity", "id": "economy" },
    {
      "type": "IdleFramework::IdleManager",
      "playerLevel": "Economy/Player Level",
      "currencies": ["Economy/Money", "Economy/Wood", "Economy/Iron", "Economy/Glass"]
    }
  ],
  "children": [
    { "name": "Money", "components": [{ "type": "IdleFramework::CurrencyController", "id": "money", "prefix": "money", "currencyData": "money" }] },
    { "name": "Wood", "components": [{ "type": "IdleFramework::CurrencyController", "id": "wood", "prefix": "wood", "currencyData": "wood" }] },
    { "name": "Iron", "components": [{ "type": "IdleFramework::CurrencyController", "id": "iron", "prefix": "iron", "currencyData": "iron" }] },
    { "name": "Glass", "components": [{ "type": "IdleFramework::CurrencyController", "id": "glass", "prefix": "glass", "currencyData": "glass" }] },
    {
      "name": "Player Level",
      "components": [
        {
          "type": "IdleFramework::LevelController",
          "id": "player",
          "prefix": "player",
          "levelModifier": "Economy/Player Level/Experience Needed",
          "modifiers": ["Economy/Player Level/Experience Needed"]
        }
      ],
      "children": [
        {
          "name": "Experience Needed",
          "components": [
            {
              "type": "IdleFramework::LevelModifierController",
              "id": "experience_needed",
              "level": "Economy/Player Level",
              "baseModifier": 10,
              "increaseMethod": "Value",
              "modifierIncrease": 5
            }
          ]
        }
      ]
    }
  ]
})";

class EconomySceneTest : public eng::test::SceneFixture {
protected:
    EconomySceneTest()
    {
        namespace fs = std::filesystem;
        fs::create_directories(dir.Path() / "scenes");
        // Without a recursive option this creates the target directory and copies the files
        // directly inside `records`, leaving out what subdirectories hold.
        fs::copy(fs::path(QUORVALE_DATA_DIR) / "records", dir.Path() / "records");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a loader can read it.
        std::ofstream(dir.Path() / "scenes" / "index.json") << R"({"scenes": ["Economy"]})";
        // `parse` throws on malformed text, so a slip in the JSON above fails in the constructor
        // rather than as a missing component later.
        nlohmann::json scene = {{"objects", nlohmann::json::array({nlohmann::json::parse(kParkEconomy)})}};
        std::ofstream(dir.Path() / "scenes" / "Economy.json") << scene.dump(2);
        RegisterEconomyComponents(registry);
        registry.Register<EntitySaveSystem::SavedEntity>();
    }

    eng::test::TempDir dir;
    eng::data::ComponentRegistry registry;
};

TEST_F(EconomySceneTest, TheParkEconomyLoadsWiredUp)
{
    ASSERT_TRUE(LoadEconomyRecords(engine, dir.Path()));
    eng::data::SceneLoader loader(dir.Path(), registry);
    ASSERT_TRUE(loader.LoadIndex());
    loader.Install(engine);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    // The streamed part is evaluated only when the expectation fails, so `front()` is not reached
    // on an empty list.
    EXPECT_TRUE(loader.Found().Empty()) << loader.Found().Items().front().ToString();
    RunFrames(1);

    IdleFramework::IdleManager* manager = IdleFramework::IdleManager::Instance();
    ASSERT_NE(manager, nullptr);
    const char* ids[] = {"money", "wood", "iron", "glass"};
    for (std::size_t i = 0; i < 4; ++i) {
        // An assertion, since the lines below dereference the entry.
        ASSERT_NE(manager->Currencies()[i].Get(), nullptr) << ids[i];
        EXPECT_EQ(manager->Currencies()[i]->Id(), ids[i]);
        EXPECT_EQ(manager->Currencies()[i]->GetCurrencyData()->Id(), ids[i]);
        EXPECT_EQ(manager->Currencies()[i]->Amount(), 0.0);
    }
    IdleFramework::LevelController* level = manager->PlayerLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->CurrentLevel(), 0);
    EXPECT_FLOAT_EQ(level->CurrentLevelXp(), 10.0f);
    EXPECT_NE(level->GetModifier("experience_needed"), nullptr);
    // Ten points meet the need of level 0 exactly and raise the level to 1, where the need is 10 +
    // 5 = 15.
    level->AddXp(10);
    EXPECT_FLOAT_EQ(level->CurrentLevelXp(), 15.0f);

    manager->AddMoney(20);
    // Read from the currency's record instead of the controller, so the gain has to arrive in the
    // data the controller refers to.
    EXPECT_EQ(manager->MainCurrency()->GetCurrencyData()->Amount(), 20.0);
}

}  // namespace economy_test
