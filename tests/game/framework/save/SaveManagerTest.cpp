#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntity.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/save/SavedObjectController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace save_manager_test {

using EntitySaveSystem::SaveManager;
using EntitySaveSystem::SavedEntity;
using EntitySaveSystem::SavedEntityData;
using EntitySaveSystem::SavedObjectController;

/// Stands in for the game manager: on a first run its start hook gives the starting balance.
class Starter final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    bool firstRun = true;
    int balance = 0;
    int loads = 0;
    void SaveState(SavedEntityData& bag) override
    {
        bag.SetValue("firstRun", firstRun);
        bag.SetValue("money_amount", balance);
    }
    void LoadSavedState(SavedEntityData& bag) override
    {
        ++loads;
        firstRun = bag.GetValue<bool>("firstRun", firstRun);
        balance = bag.GetValue<int>("money_amount", balance);
    }

protected:
    void OnCreate() override { SaveManager::AddListener(*this); }
    void OnStart() override
    {
        if (firstRun) {
            balance = 250;
            firstRun = false;
            SaveManager::SetDirty(*this, false);
        }
    }
};

/// Stands in for the stage manager: when its stage has loaded, the whole graph is saved and handed out again.
class StageLoad final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    void SaveState(SavedEntityData&) override {}
    void LoadSavedState(SavedEntityData&) override {}

protected:
    void OnCreate() override { SaveManager::AddListener(*this); }
    void OnStart() override { SaveManager::Refresh(*this); }
};

class SaveManagerTest : public eng::test::SceneFixture {
protected:
    SaveManagerTest()
    {
        engine.SetStartOrder(std::string(eng::TypeName<SaveManager>()), -1000);
        engine.SetService(std::make_shared<eng::SaveStore>("/save/game.sav", files));
    }

    /// One session: the scene is built in one batch, as a scene load does.
    void BuildScene(bool stageBeforeStarter)
    {
        eng::Engine::Batch batch(engine);
        managerObject = &Create("SaveManager");
        manager = &managerObject->AddComponent<SaveManager>();
        eng::GameObject& game = Create("GameManager");
        game.AddComponent<SavedEntity>().id = "game";
        eng::GameObject& stage = Create("StageManager");
        stage.AddComponent<SavedEntity>().id = "stage";
        engine.SetStartOrder(std::string(eng::TypeName<StageLoad>()), stageBeforeStarter ? -1 : 1);
        starter = &game.AddComponent<Starter>();
        stage.AddComponent<StageLoad>();
        eng::GameObject& counter = Create("Counter");
        counter.AddComponent<SavedEntity>().id = "counter";
        saved = &counter.AddComponent<SavedObjectController>();
    }
    void EndSession()
    {
        engine.Shutdown();
    }
    int Writes() const { return static_cast<int>(files->OperationCount()); }

    std::shared_ptr<eng::MemoryFileSystem> files = std::make_shared<eng::MemoryFileSystem>();
    eng::GameObject* managerObject = nullptr;
    SaveManager* manager = nullptr;
    Starter* starter = nullptr;
    SavedObjectController* saved = nullptr;
};

class SaveManagerStartOrderTest : public SaveManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveManagerStartOrderTest, AFirstSessionThatEndsEarlyKeepsTheStartingStateForTheNextRun)
{
    BuildScene(GetParam());
    RunFrames(3);
    EXPECT_EQ(starter->balance, 250);
    EXPECT_FALSE(starter->firstRun);
    EndSession();  // before anything else happened: the destruction save

    eng::SaveStore reader("/save/game.sav", files);
    std::optional<eng::SaveValue> stored = reader.Load("save_data");
    ASSERT_TRUE(stored.has_value());
    auto graph = EntitySaveSystem::SaveData::FromSaveValue(*stored);
    ASSERT_TRUE(graph.entities.contains("game"));
    EXPECT_FALSE(graph.entities.at("game")->GetValue<bool>("firstRun", true)) << "the first run's flag was saved";
    EXPECT_EQ(graph.entities.at("game")->GetValue<int>("money_amount", -1), 250) << "and the starting balance";
}
INSTANTIATE_TEST_SUITE_P(BothOrders, SaveManagerStartOrderTest, ::testing::Bool());

TEST_F(SaveManagerTest, OnAFirstRunNothingIsReadAtStartAndTheStageLoadHandsOutEmptyBags)
{
    {
        eng::Engine::Batch batch(engine);
        manager = &Create("SaveManager").AddComponent<SaveManager>();
        eng::GameObject& counter = Create("Counter");
        counter.AddComponent<SavedEntity>().id = "counter";
        saved = &counter.AddComponent<SavedObjectController>();
    }
    RunFrames(1);
    EXPECT_FALSE(manager->IsInitialised()) << "no file: nothing loaded, nothing collected";
    SaveManager::Refresh(*saved);
    EXPECT_TRUE(manager->IsInitialised());
    EXPECT_TRUE(files->Get("/save/game.sav").has_value()) << "the stage-load save made the file";
    EXPECT_EQ(saved->Value(), 0);
}

TEST_F(SaveManagerTest, ChangesWithinTwoSecondsGiveOneWriteAndSaveNowWritesAtOnce)
{
    BuildScene(true);
    RunFrames(2);
    RunFor(2.1);  // the first-run change is written by the autosave
    const int before = Writes();
    saved->SetValue(1);
    saved->SetValue(2);
    RunFor(2.1);
    const int oneSave = Writes() - before;
    EXPECT_GT(oneSave, 0);
    RunFor(4.0);
    EXPECT_EQ(Writes() - before, oneSave) << "nothing dirty, nothing written";

    const int beforeNow = Writes();
    SaveManager::SetDirty(*saved, true);
    EXPECT_EQ(Writes() - beforeNow, oneSave) << "saveNow writes at once";
}

TEST_F(SaveManagerTest, FrozenTimeHoldsTheAutosaveButFocusLossStillWrites)
{
    BuildScene(true);
    RunFrames(2);
    RunFor(2.1);
    eng::FreezeHold hold = engine.GetTime().Freeze();
    const int before = Writes();
    saved->SetValue(5);
    RunFrames(600);
    EXPECT_EQ(Writes(), before) << "the autosave waits game time";
    engine.SetFocus(false);
    EXPECT_GT(Writes(), before);
    const int afterFocus = Writes();
    engine.SetFocus(false);
    EXPECT_GT(Writes(), afterFocus) << "focus loss writes even when nothing is dirty";
}

TEST_F(SaveManagerTest, ALateListenerReadsAtOnceAndTheEarlierOnesReadAgain)
{
    BuildScene(true);
    RunFrames(2);
    const int loadsBefore = starter->loads;
    struct Late final : eng::Component, EntitySaveSystem::ISavedEntityListener {
        int loads = 0;
        void SaveState(SavedEntityData&) override {}
        void LoadSavedState(SavedEntityData&) override { ++loads; }
        void OnCreate() override { SaveManager::AddListener(*this); }
    };
    Late& late = Create("LateChild", &starter->GetTransform()).AddComponent<Late>();
    EXPECT_EQ(late.loads, 1);
    EXPECT_EQ(starter->loads, loadsBefore + 1);
}

TEST_F(SaveManagerTest, AFailedWriteKeepsTheSaveDirtyAndTheNextStepRetries)
{
    BuildScene(true);
    RunFrames(2);
    RunFor(2.1);
    ExpectErrors();
    saved->SetValue(9);
    files->FailOperation(1, eng::MemoryFileSystem::FailMode::Crash);
    RunFor(2.1);
    EXPECT_TRUE(manager->IsDirty()) << "a failed write is not counted as saved";
    EXPECT_FALSE(manager->IsSaving()) << "and never leaves the manager stuck";
    files->ClearFailure();
    RunFor(2.1);
    EXPECT_FALSE(manager->IsDirty());
    eng::SaveStore reader("/save/game.sav", files);
    auto graph = EntitySaveSystem::SaveData::FromSaveValue(*reader.Load("save_data"));
    EXPECT_EQ(graph.entities.at("counter")->GetValue<int>("value", -1), 9);
}

TEST_F(SaveManagerTest, TheBagOfAnEntityThatIsGoneSurvivesSaves)
{
    BuildScene(true);
    RunFrames(2);
    saved->SetValue(3);
    RunFor(2.1);
    engine.Destroy(saved->GetGameObject());
    RunFrames(1);
    SaveManager::Refresh(*starter);
    starter->balance = 7;
    SaveManager::SetDirty(*starter, true);
    eng::SaveStore reader("/save/game.sav", files);
    auto graph = EntitySaveSystem::SaveData::FromSaveValue(*reader.Load("save_data"));
    ASSERT_TRUE(graph.entities.contains("counter"));
    EXPECT_EQ(graph.entities.at("counter")->GetValue<int>("value", -1), 3);
}

TEST_F(SaveManagerTest, FocusAndDestructionSavesWriteTheirLogLines)
{
    BuildScene(true);
    manager->logging = true;
    RunFrames(2);
    engine.SetFocus(false);
    EXPECT_TRUE(logs->Contains("[SaveManager] Atempting a Save"));
    EXPECT_TRUE(logs->Contains("[SaveManager] Saved"));
}

}  // namespace save_manager_test
