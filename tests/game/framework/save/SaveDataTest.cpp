#include "engine/core/Log.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "game/framework/save/SaveData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using EntitySaveSystem::SaveData;
using EntitySaveSystem::SavedEntityData;

class SaveDataTest : public ::testing::Test {
protected:
    /// The graph as the next start of the game reads it.
    SaveData StoreAndReload(const SaveData& graph)
    {
        EXPECT_TRUE(eng::SaveStore(file, fs).Save("save_data", graph.ToSaveValue()));
        std::optional<eng::SaveValue> stored = eng::SaveStore(file, fs).Load("save_data");
        EXPECT_TRUE(stored);
        return stored ? SaveData::FromSaveValue(*stored) : SaveData();
    }

    std::shared_ptr<eng::MemoryFileSystem> fs = std::make_shared<eng::MemoryFileSystem>();
    std::filesystem::path file = "/data/save.json";
    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink{logs};
};

TEST_F(SaveDataTest, AStoredGraphComesBackWithEveryBagValueOfItsKind)
{
    SaveData graph;
    auto manager = std::make_shared<SavedEntityData>();
    manager->SetValue("firstRun", false);
    manager->SetValue("currentMission", 3);
    manager->SetValue("coins_xp", 0.1f);
    manager->SetValue("endTime", 1.0 / 3.0);
    manager->SetValue("respawnTime", std::nan(""));
    manager->SetValue("tags", R"({"a":true})");
    graph.entities["9b2f6c4e-0d1a-4c57-a9e8-1f3b5d7c9e01"] = manager;
    graph.entities["orphan"] = std::make_shared<SavedEntityData>();  // an entity that is gone keeps its empty bag
    graph.entities["orphan"]->SetValue("value", 7);
    graph.entities["noBag"] = nullptr;

    const SaveData loaded = StoreAndReload(graph);
    ASSERT_EQ(loaded.entities.size(), 3u);
    const SavedEntityData& bag = *loaded.entities.at("9b2f6c4e-0d1a-4c57-a9e8-1f3b5d7c9e01");
    EXPECT_EQ(bag.data.at("firstRun"), SavedEntityData::Value(false));
    EXPECT_EQ(bag.data.at("currentMission"), SavedEntityData::Value(3));
    EXPECT_EQ(bag.data.at("coins_xp"), SavedEntityData::Value(0.1f));
    EXPECT_EQ(bag.data.at("endTime"), SavedEntityData::Value(1.0 / 3.0));
    EXPECT_TRUE(std::isnan(std::get<double>(bag.data.at("respawnTime"))));
    EXPECT_EQ(bag.data.at("tags"), SavedEntityData::Value(std::string(R"({"a":true})")));
    EXPECT_EQ(loaded.entities.at("orphan")->GetValue("value", 0), 7);
    EXPECT_TRUE(loaded.entities.at("noBag")->data.empty());
    EXPECT_EQ(logs->Lines().size(), 0u);
}

TEST_F(SaveDataTest, AStoredGraphOfTheWrongShapeGivesWhatCanBeRead)
{
    using eng::SaveObject;
    using eng::SaveValue;
    const SaveValue stored(SaveObject{
        {"entities",
         SaveValue(SaveObject{
             {"good", SaveValue(SaveObject{
                          {"data", SaveValue(SaveObject{{"a", SaveValue(1)}, {"nested", SaveValue(SaveObject{})}})}})},
             {"noData", SaveValue(SaveObject{{"other", SaveValue(1)}})},
             {"notAnObject", SaveValue(5)},
         })},
    });
    const SaveData graph = SaveData::FromSaveValue(stored);
    ASSERT_EQ(graph.entities.size(), 1u);
    EXPECT_EQ(graph.entities.at("good")->data.size(), 1u);
    EXPECT_EQ(logs->Count(eng::log::Level::Warn), 3);

    for (const SaveValue& wrong :
         {SaveValue(3), SaveValue(SaveObject{}), SaveValue(SaveObject{{"entities", SaveValue(1)}})}) {
        EXPECT_TRUE(SaveData::FromSaveValue(wrong).entities.empty());
    }
}

}  // namespace
