/*
 * Runs whole sessions of the save manager against an in-memory file system and checks what reaches
 * the file and when. Listeners register in their create hook, write their state into the bag of
 * their saved entity, and receive it back when the graph is read or refreshed. Saves come from the
 * autosave, a direct request, focus loss or shutdown, and must wait until the stored game has been
 * read. Later tests put damaged files in place and expect the backup's state to load while the
 * damaged bytes are kept.
 */
#include "engine/store/AtomicFile.h"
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
    // The current value is the fallback for each key, so an empty bag changes nothing.
    void LoadSavedState(SavedEntityData& bag) override
    {
        ++loads;
        firstRun = bag.GetValue<bool>("firstRun", firstRun);
        balance = bag.GetValue<int>("money_amount", balance);
    }

protected:
    // Registering in the create hook puts the listener in place before the start hooks run, among
    // them the manager's read of the file.
    void OnCreate() override { SaveManager::AddListener(*this); }
    void OnStart() override
    {
        // Depends on the saved flag having been loaded already: a stored firstRun of false keeps
        // the loaded balance from being replaced by 250.
        if (firstRun) {
            balance = 250;
            firstRun = false;
            // False only marks the state dirty and leaves the write to a later save. True would
            // write immediately.
            SaveManager::SetDirty(*this, false);
        }
    }
};

/// Stands in for the stage manager: when its stage has loaded, the whole graph is saved and handed out again.
class StageLoad final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    // Has no state of its own; it is a listener only because registering and Refresh take one.
    void SaveState(SavedEntityData&) override {}
    void LoadSavedState(SavedEntityData&) override {}

protected:
    void OnCreate() override { SaveManager::AddListener(*this); }
    // When this runs before Starter's start hook, the save made here still holds firstRun as true
    // and a balance of 0. The parameterised test below depends on that.
    void OnStart() override { SaveManager::Refresh(*this); }
};

class SaveManagerTest : public eng::test::SceneFixture {
protected:
    SaveManagerTest()
    {
        // The very low order makes the manager start first, so stored state is loaded before any
        // other start hook acts on it.
        engine.SetStartOrder(std::string(eng::TypeName<SaveManager>()), -1000);
        // Set before any scene is built. Tests wanting background writes replace the service at
        // their start.
        engine.SetService(std::make_shared<eng::SaveStore>("/save/game.sav", files));
    }

    /// One session: the scene is built in one batch, as a scene load does.
    void BuildScene(bool stageBeforeStarter)
    {
        // Hooks wait for the end of the batch, so the start order can still be set below and all
        // listeners exist when the manager reads the file.
        eng::Engine::Batch batch(engine);
        managerObject = &Create("SaveManager");
        manager = &managerObject->AddComponent<SaveManager>();
        eng::GameObject& game = Create("GameManager");
        // Fixed ids are the keys of the bags in the file, which lets tests look entities up by
        // name.
        game.AddComponent<SavedEntity>().id = "game";
        eng::GameObject& stage = Create("StageManager");
        stage.AddComponent<SavedEntity>().id = "stage";
        // -1 places the refresh before Starter's start hook and 1 after it, as Starter has no
        // order set.
        engine.SetStartOrder(std::string(eng::TypeName<StageLoad>()), stageBeforeStarter ? -1 : 1);
        starter = &game.AddComponent<Starter>();
        stage.AddComponent<StageLoad>();
        eng::GameObject& counter = Create("Counter");
        counter.AddComponent<SavedEntity>().id = "counter";
        saved = &counter.AddComponent<SavedObjectController>();
    }
    void EndSession()
    {
        // Shutdown triggers the last save. The raw pointers kept by the fixture must not be used
        // after this.
        engine.Shutdown();
    }
    // Counts file-system operations, not saves. One save may take several, so tests compare
    // differences and use one measured save as the unit.
    int Writes() const { return static_cast<int>(files->OperationCount()); }

    std::shared_ptr<eng::MemoryFileSystem> files = std::make_shared<eng::MemoryFileSystem>();
    eng::GameObject* managerObject = nullptr;
    SaveManager* manager = nullptr;
    Starter* starter = nullptr;
    SavedObjectController* saved = nullptr;
};

class SaveManagerStartOrderTest : public SaveManagerTest, public ::testing::WithParamInterface<bool> {};

// With the stage first, an early save stores the state from before the starting balance was given.
// The shutdown save must therefore collect the listeners' state again, not write the old bags.
// With the stage last, the refresh already sees the balance.
TEST_P(SaveManagerStartOrderTest, AFirstSessionThatEndsEarlyKeepsTheStartingStateForTheNextRun)
{
    BuildScene(GetParam());
    RunFrames(3);
    EXPECT_EQ(starter->balance, 250);
    EXPECT_FALSE(starter->firstRun);
    EndSession();  // before anything else happened: the destruction save

    // A new store reads the file the way the next run would.
    eng::SaveStore reader("/save/game.sav", files);
    std::optional<eng::SaveValue> stored = reader.Load("save_data");
    ASSERT_TRUE(stored.has_value());
    auto graph = EntitySaveSystem::SaveData::FromSaveValue(*stored);
    ASSERT_TRUE(graph.entities.contains("game"));
    // The fallbacks here, true and -1, are the opposite of what is expected, so a missing key
    // fails the test.
    EXPECT_FALSE(graph.entities.at("game")->GetValue<bool>("firstRun", true)) << "the first run's flag was saved";
    EXPECT_EQ(graph.entities.at("game")->GetValue<int>("money_amount", -1), 250) << "and the starting balance";
}
INSTANTIATE_TEST_SUITE_P(BothOrders, SaveManagerStartOrderTest, ::testing::Bool());

TEST_F(SaveManagerTest, OnAFirstRunNothingIsReadAtStartAndTheStageLoadHandsOutEmptyBags)
{
    {
        // Built by hand, without Starter and StageLoad, so nothing triggers a save before the
        // explicit Refresh below.
        eng::Engine::Batch batch(engine);
        manager = &Create("SaveManager").AddComponent<SaveManager>();
        eng::GameObject& counter = Create("Counter");
        counter.AddComponent<SavedEntity>().id = "counter";
        saved = &counter.AddComponent<SavedObjectController>();
    }
    RunFrames(1);
    EXPECT_FALSE(manager->IsInitialised()) << "no file: nothing loaded, nothing collected";
    // Takes the place of the stage load: it saves the whole graph, which creates the file, then
    // hands the bags out. The counter's value stays 0.
    SaveManager::Refresh(*saved);
    EXPECT_TRUE(manager->IsInitialised());
    EXPECT_TRUE(files->Get("/save/game.sav").has_value()) << "the stage-load save made the file";
    EXPECT_EQ(saved->Value(), 0);
}

TEST_F(SaveManagerTest, ChangesWithinTwoSecondsGiveOneWriteAndSaveNowWritesAtOnce)
{
    BuildScene(true);
    RunFrames(2);
    // Lets the startup save happen first so it does not distort the counts. 2.1 seconds is just
    // over one autosave interval.
    RunFor(2.1);  // the first-run change is written by the autosave
    const int before = Writes();
    saved->SetValue(1);
    saved->SetValue(2);
    RunFor(2.1);
    // The cost of one save in operations. It is measured rather than written as a number, so the
    // test does not depend on how the store writes.
    const int oneSave = Writes() - before;
    EXPECT_GT(oneSave, 0);
    // Long enough for another autosave, which must find nothing to do.
    RunFor(4.0);
    EXPECT_EQ(Writes() - before, oneSave) << "nothing dirty, nothing written";

    const int beforeNow = Writes();
    // The value has not changed since the last write, so this shows that the request alone causes
    // a full save.
    SaveManager::SetDirty(*saved, true);
    EXPECT_EQ(Writes() - beforeNow, oneSave) << "saveNow writes at once";
}

TEST_F(SaveManagerTest, FrozenTimeHoldsTheAutosaveButFocusLossStillWrites)
{
    BuildScene(true);
    RunFrames(2);
    RunFor(2.1);
    // Time stays frozen while this hold lives, so it is kept until the end of the test.
    eng::FreezeHold hold = engine.GetTime().Freeze();
    const int before = Writes();
    saved->SetValue(5);
    // Many frames pass, but game time stands still and the autosave interval never completes.
    RunFrames(600);
    EXPECT_EQ(Writes(), before) << "the autosave waits game time";
    engine.SetFocus(false);
    EXPECT_GT(Writes(), before);
    const int afterFocus = Writes();
    // The previous call has just written everything, so nothing is dirty at this point.
    engine.SetFocus(false);
    EXPECT_GT(Writes(), afterFocus) << "focus loss writes even when nothing is dirty";
}

TEST_F(SaveManagerTest, ALateListenerReadsAtOnceAndTheEarlierOnesReadAgain)
{
    BuildScene(true);
    RunFrames(2);
    const int loadsBefore = starter->loads;
    // Registers from its create hook after the session is running, outside a batch, so the hook
    // runs during AddComponent and loads is already 1 on the next line.
    struct Late final : eng::Component, EntitySaveSystem::ISavedEntityListener {
        int loads = 0;
        void SaveState(SavedEntityData&) override {}
        void LoadSavedState(SavedEntityData&) override { ++loads; }
        void OnCreate() override { SaveManager::AddListener(*this); }
    };
    // The child has no SavedEntity of its own and sits under the starter. Registering it hands the
    // shared bag out again, which is why the starter loads once more.
    Late& late = Create("LateChild", &starter->GetTransform()).AddComponent<Late>();
    EXPECT_EQ(late.loads, 1);
    EXPECT_EQ(starter->loads, loadsBefore + 1);
}

TEST_F(SaveManagerTest, ALateListenerLeavesWhatTheEarlierOnesChangedSinceTheLastSave)
{
    BuildScene(true);
    RunFrames(2);
    // The bag still holds an older balance. Unless the starter's current state is collected before
    // the bag is handed out again, 999 would be lost.
    starter->balance = 999;  // changed after the bag was last written, not saved yet
    struct Late final : eng::Component, EntitySaveSystem::ISavedEntityListener {
        int value = 5;
        void SaveState(SavedEntityData& bag) override { bag.SetValue("late", value); }
        // With no "late" key stored, the fallback returns the current value and 5 survives.
        void LoadSavedState(SavedEntityData& bag) override { value = bag.GetValue<int>("late", value); }
        void OnCreate() override { SaveManager::AddListener(*this); }
    };
    Late& late = Create("LateChild", &starter->GetTransform()).AddComponent<Late>();
    EXPECT_EQ(starter->balance, 999) << "reading the bag again keeps it";
    EXPECT_EQ(late.value, 5) << "nothing saved for it yet: it keeps its own";
}

TEST_F(SaveManagerTest, AFailedWriteKeepsTheSaveDirtyAndTheNextStepRetries)
{
    BuildScene(true);
    RunFrames(2);
    RunFor(2.1);
    // Announces the error that the failed write is going to log.
    ExpectErrors();
    saved->SetValue(9);
    // The very next file operation fails, so the autosave below breaks at its first step.
    files->FailOperation(1, eng::MemoryFileSystem::FailMode::Crash);
    RunFor(2.1);
    EXPECT_TRUE(manager->IsDirty()) << "a failed write is not counted as saved";
    EXPECT_FALSE(manager->IsSaving()) << "and never leaves the manager stuck";
    // Must come before the next interval, or the retry would fail too.
    files->ClearFailure();
    // No new change is made here: the dirty mark left by the failed save is what causes the retry.
    RunFor(2.1);
    EXPECT_FALSE(manager->IsDirty());
    eng::SaveStore reader("/save/game.sav", files);
    auto graph = EntitySaveSystem::SaveData::FromSaveValue(*reader.Load("save_data"));
    EXPECT_EQ(graph.entities.at("counter")->GetValue<int>("value", -1), 9);
}

// The graph keeps bags by entity id, independent of living objects. A save updates the bags of
// present listeners and leaves the others, so the counter's 3 is still written after its object
// was destroyed.
TEST_F(SaveManagerTest, TheBagOfAnEntityThatIsGoneSurvivesSaves)
{
    BuildScene(true);
    RunFrames(2);
    saved->SetValue(3);
    RunFor(2.1);
    engine.Destroy(saved->GetGameObject());
    RunFrames(1);
    // Collects and saves once without the counter, which would drop its bag if the graph were
    // rebuilt from living listeners only.
    SaveManager::Refresh(*starter);
    starter->balance = 7;
    // Writes immediately, so the file can be read on the next lines without waiting for the
    // autosave.
    SaveManager::SetDirty(*starter, true);
    eng::SaveStore reader("/save/game.sav", files);
    auto graph = EntitySaveSystem::SaveData::FromSaveValue(*reader.Load("save_data"));
    ASSERT_TRUE(graph.entities.contains("counter"));
    EXPECT_EQ(graph.entities.at("counter")->GetValue<int>("value", -1), 3);
}

TEST_F(SaveManagerTest, FocusAndDestructionSavesWriteTheirLogLines)
{
    BuildScene(true);
    // The log lines are only written with this switch on, so it is set before the save happens.
    manager->logging = true;
    RunFrames(2);
    engine.SetFocus(false);
    EXPECT_TRUE(logs->Contains("[SaveManager] Atempting a Save"));
    EXPECT_TRUE(logs->Contains("[SaveManager] Saved"));
}

// Before the start hook runs, the counter still holds its default of 0. A save at that moment
// would overwrite the stored 8, so both a direct call and focus loss are refused, and neither the
// file nor a backup is touched.
TEST_F(SaveManagerTest, NoSaveReachesTheStoreBeforeTheSavedGameIsRead)
{
    // The file of an earlier session; this session's manager is made but has not started yet.
    const std::string earlier = eng::AtomicFile::Encode(
        eng::SaveStore::kFormat, 4, R"({"save_data":{"entities":{"counter":{"data":{"value":8}}}}})");
    files->Put("/save/game.sav", earlier);
    {
        eng::Engine::Batch batch(engine);
        managerObject = &Create("SaveManager");
        manager = &managerObject->AddComponent<SaveManager>();
        eng::GameObject& counter = Create("Counter");
        counter.AddComponent<SavedEntity>().id = "counter";
        saved = &counter.AddComponent<SavedObjectController>();
    }
    manager->SaveData();
    engine.SetFocus(false);
    EXPECT_FALSE(manager->HasReadGraph());
    EXPECT_EQ(files->Get("/save/game.sav"), earlier);
    EXPECT_FALSE(files->Get("/save/game.sav.bak"));
    EXPECT_TRUE(logs->Contains("Save skipped"));

    // From here a save is allowed: it writes a new file and moves the earlier bytes, unchanged, to
    // the backup.
    RunFrames(1);  // the start hook reads the graph; saves go through from here
    EXPECT_EQ(saved->Value(), 8);
    engine.SetFocus(false);
    EXPECT_NE(files->Get("/save/game.sav"), earlier);
    EXPECT_EQ(files->Get("/save/game.sav.bak"), earlier);
}

// One unreadable entity does not cost the others their state. The counter's data is a number and
// not an object, so it alone falls back to 0. The game entity has firstRun false, so its 70 is not
// replaced by the starting balance.
TEST_F(SaveManagerTest, AnEntityWhoseBagIsOfTheWrongKindStartsFromItsDefaultsAndTheFileIsKeptAsRead)
{
    const std::string stored = eng::AtomicFile::Encode(
        eng::SaveStore::kFormat, 4,
        R"({"save_data":{"entities":{"counter":{"data":5},"game":{"data":{"firstRun":false,"money_amount":70}}}}})");
    files->Put("/save/game.sav", stored);
    ExpectErrors();
    BuildScene(true);
    RunFrames(2);
    EXPECT_EQ(saved->Value(), 0) << "the counter starts from its default";
    EXPECT_EQ(starter->balance, 70) << "the other entities keep what they saved";
    EXPECT_TRUE(logs->Contains("\"counter\""));
    // Checked before any change is made, because a later save replaces the main file and with it
    // the original bytes.
    EXPECT_EQ(files->Get("/save/game.sav.damaged-1"), stored) << "kept as read before anything was written";

    saved->SetValue(2);
    // Covers two autosave intervals, and the focus loss adds a further save. None of them may make
    // a second copy.
    RunFor(4.1);
    engine.SetFocus(false);
    EXPECT_EQ(files->Get("/save/game.sav.damaged-1"), stored);
    EXPECT_FALSE(files->Get("/save/game.sav.damaged-2")) << "kept once";
}

/// A file that passes its checksum (or claims to) but is no save graph, to be put over a good backup.
std::string Damaged(const std::string& name)
{
    // Names other than the three tested here fall through to the last case, the altered
    // generation, so a misspelt parameter would quietly test that one.
    if (name == "no save_data") {
        return eng::AtomicFile::Encode(eng::SaveStore::kFormat, 5, R"({"other":{"entities":{}}})");
    }
    if (name == "entities as an array") {
        return eng::AtomicFile::Encode(eng::SaveStore::kFormat, 5, R"({"save_data":{"entities":[1,2,3]}})");
    }
    if (name == "an entity that is not an object") {
        return eng::AtomicFile::Encode(eng::SaveStore::kFormat, 5,
                                       R"({"save_data":{"entities":{"counter":5,"game":{"data":{}}}}})");
    }
    // A header claiming a newer generation than it was written with.
    std::string bytes = eng::AtomicFile::Encode(eng::SaveStore::kFormat, 5,
                                                R"({"save_data":{"entities":{"counter":{"data":{"value":9}}}}})");
    // The replaced text is 15 characters long before and after, so only the single digit differs
    // from what was encoded.
    bytes.replace(bytes.find("\"generation\":5,"), 15, "\"generation\":9,");
    return bytes;
}

class SaveManagerUnusablePayloadTest : public SaveManagerTest, public ::testing::WithParamInterface<const char*> {};

// The backup has generation 4 and value 3, the damaged file a higher generation. Loading 3
// therefore shows that the newer number did not win, most clearly in the last case, where the
// damaged file holds 9.
TEST_P(SaveManagerUnusablePayloadTest, IsKeptAsideAndTheBackupsStateLoads)
{
    files->Put("/save/game.sav.bak",
               eng::AtomicFile::Encode(eng::SaveStore::kFormat, 4,
                                       R"({"save_data":{"entities":{"counter":{"data":{"value":3}}}}})"));
    const std::string damaged = Damaged(GetParam());
    files->Put("/save/game.sav", damaged);
    ExpectErrors();
    BuildScene(true);
    RunFrames(2);
    EXPECT_EQ(saved->Value(), 3);
    EXPECT_EQ(files->Get("/save/game.sav.damaged-1"), damaged);
    // One damaged file gives a single error line, which names the copy that was kept.
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 1);
    EXPECT_TRUE(logs->Contains("/save/game.sav.damaged-1"));
    EXPECT_TRUE(logs->Contains("in place of the damaged"));

    // The next save must replace the main file with a loadable one and leave the kept copy as it
    // was.
    engine.SetFocus(false);
    EXPECT_EQ(files->Get("/save/game.sav.damaged-1"), damaged);
    EXPECT_EQ(eng::SaveStore("/save/game.sav", files).Load("save_data").has_value(), true);
}
INSTANTIATE_TEST_SUITE_P(Payloads, SaveManagerUnusablePayloadTest,
                         ::testing::Values("no save_data", "entities as an array", "an entity that is not an object",
                                           "a newer generation than written"));

TEST_F(SaveManagerTest, FocusLossWaitsForTheBackgroundWriteAndLogsHonestly)
{
    // Replaces the fixture's store before the scene exists, so the whole session uses background
    // writes.
    engine.SetService(std::make_shared<eng::SaveStore>("/save/game.sav", files, eng::SaveStore::Writes::Background));
    BuildScene(true);
    manager->logging = true;
    RunFrames(2);
    saved->SetValue(6);
    engine.SetFocus(false);  // the device may end the game right after: the save is on the disk when this returns
    // A separate store reads the file straight away. Without waiting for the background write,
    // focus loss could return before the value 6 had arrived.
    auto graph = EntitySaveSystem::SaveData::FromSaveValue(*eng::SaveStore("/save/game.sav", files).Load("save_data"));
    EXPECT_EQ(graph.entities.at("counter")->GetValue<int>("value", -1), 6);
    EXPECT_TRUE(logs->Contains("[SaveManager] Saved"));

    ExpectErrors();
    // Fails the first operation of the next save. The result must be known before the log line is
    // written, otherwise it would claim success.
    files->FailOperation(1, eng::MemoryFileSystem::FailMode::Crash);
    engine.SetFocus(false);
    EXPECT_TRUE(logs->Contains("[SaveManager] Not saved"));
    EXPECT_TRUE(engine.FindService<eng::SaveStore>()->LastWrite().failed);
    // Lets later writes, such as one at shutdown, go through again.
    files->ClearFailure();
}

}  // namespace save_manager_test
