/*
 * Drives the stage manager through whole engine frames and checks what it loads, starts, unloads,
 * saves and logs. The scene is built first, the first frame then runs the start hooks that load
 * the opening stage, and later calls to LoadStage swap it. Evidence comes from one shared event
 * list, in which the manager's own events and the stage roots' operations appear in the order they
 * happened, so a test that looks at a later step clears the list first. Saved positions have to be
 * in the store before the first frame, because the opening stage is chosen from them.
 */
#include "game/framework/stage/CameraFade.h"
#include "game/framework/stage/StageFadeTransition.h"
#include "tests/game/framework/stage/StageFixture.h"

#include <gtest/gtest.h>

namespace stage_test {
namespace {

using Strings = std::vector<std::string>;

class StageManagerTest : public StageFixture {};

// With no transition nothing waits between loading and starting, so a single frame is enough for
// all four events. The manager's event precedes the root's matching operation both times.
TEST_F(StageManagerTest, WithoutATransitionTheStageLoadsAndStartsInsideTheStartHook)
{
    Build();
    RunFrames(1);
    // The root subscribed while it was made, so it hears the load that follows at once.
    EXPECT_EQ(Events(), (Strings{"loaded", "Stage0 loaded", "started", "Stage0 started"}));
    ASSERT_NE(stages->CurrentStage(), nullptr);
    EXPECT_EQ(stages->CurrentStage()->GetTransform().Parent(), &park->GetTransform());
    EXPECT_EQ(stages->CurrentStage()->GetComponent<StageBaseController>()->GetStageState(), StageState::Started);
    EXPECT_FALSE(stages->Loading());
    EXPECT_TRUE(logs->Contains("[AnalyticsManager] Loading Time Event: loadingTime:"));
}

// The screen stays fully black for the 1 s delay, then clears over 0.3 s, and the stage starts
// only when that fade has ended. The checks fall at about 0.95 s (black), 1.15 s (half clear) and
// 1.35 s (clear, started).
TEST_F(StageManagerTest, TheFadeKeepsTheScreenBlackForItsDelayAndTheStageStartsAfterTheFadeIn)
{
    auto fade = std::make_shared<StageFadeTransition>();
    fade->fadeInDelay = 1.0f;
    Build(3, fade);
    RunFrames(1);
    CameraFade* screen = CameraFade::Instance();
    ASSERT_NE(screen, nullptr);
    // Loading is finished behind the black screen, but Loading() stays true until the stage has
    // started.
    EXPECT_EQ(Events(), (Strings{"loaded", "Stage0 loaded"}));
    EXPECT_EQ(screen->Opacity(), 1.0f);
    EXPECT_TRUE(stages->Loading());

    RunFor(0.95);
    EXPECT_EQ(screen->Opacity(), 1.0f);
    RunFor(0.2);  // into the 0.3 s fade
    EXPECT_GT(screen->Opacity(), 0.0f);
    EXPECT_LT(screen->Opacity(), 1.0f);
    EXPECT_EQ(Events().size(), 2u);

    RunFor(0.2);
    EXPECT_EQ(Events(), (Strings{"loaded", "Stage0 loaded", "started", "Stage0 started"}));
    EXPECT_EQ(screen->Opacity(), 0.0f);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(stages->Loading());
}

// The current index keeps the requested position, while the played index is the position brought
// into the list. With three stages, 5 gives 5 mod 3 = 2, so Stage2 plays while 5 is kept as the
// current index.
TEST_F(StageManagerTest, LoadingAStagePastTheListWrapsWhenLoopingAndPlaysNothingOtherwise)
{
    Build();
    RunFrames(1);
    EntitySaveSystem::SaveManager::Refresh(*stages);  // as the game manager does when the stage has loaded
    Events().clear();

    stages->LoadStage(5);
    EXPECT_EQ(Events(),
              (Strings{"unloaded", "Stage0 unloaded", "loaded", "Stage2 loaded", "started", "Stage2 started"}));
    EXPECT_EQ(stages->CurrentStageIndex(), 5);
    EXPECT_EQ(stages->PlayedStageIndex(), 2);
    // Losing focus is what gets the indices written to the store, so it has to come before the
    // stored graph is read.
    engine.SetFocus(false);
    const EntitySaveSystem::SaveData stored = Stored();
    const EntitySaveSystem::SavedEntityData& saved = *stored.entities.at("stages");
    // The fallback of -1 differs from both expected values, so a key that was never saved fails
    // the check instead of passing by chance.
    EXPECT_EQ(saved.GetValue<int>(StageManager::kCurrentStageIndexKey, -1), 5);
    EXPECT_EQ(saved.GetValue<int>(StageManager::kPlayedStageIndexKey, -1), 2);

    stages->LoadStage(-1);  // wraps from the end too
    EXPECT_EQ(stages->PlayedStageIndex(), 2);

    ExpectErrors();
    // Without looping, the old stage is still unloaded before the position is found to be out of
    // range. The manager is then left with no current stage and with Loading() true, since no
    // start follows to end the load.
    stages->loopStages = false;
    Events().clear();
    stages->LoadStage(5);
    EXPECT_EQ(Events(), (Strings{"unloaded", "Stage2 unloaded"}));
    EXPECT_EQ(stages->CurrentStage(), nullptr);
    EXPECT_TRUE(stages->Loading());
    EXPECT_TRUE(logs->Contains("[StageManager] No stage to play at position 5 of 3 stages"));
}

// The saved indices decide the stage once, at the start. A later hand-out of saved data must not
// move the manager off the stage being played, or its indices would disagree with the stage in the
// scene.
TEST_F(StageManagerTest, TheSavedStageIsPlayedAndLaterHandOutsDoNotMoveIt)
{
    EntitySaveSystem::SavedEntityData bag;
    bag.SetValue(StageManager::kCurrentStageIndexKey, 4);
    bag.SetValue(StageManager::kPlayedStageIndexKey, 1);
    // Stored before the scene is built, so that the save manager finds the graph when it starts.
    Store("stages", bag);
    Build();
    RunFrames(1);
    ASSERT_NE(stages->CurrentStage(), nullptr);
    EXPECT_EQ(stages->CurrentStage()->Name(), "Stage1");

    // Changes the live bag in memory to 2 and hands it out again; the played index has to stay at
    // 1.
    EntitySaveSystem::SaveManager::Instance()->SavedData().entities.at("stages")->SetValue(
        StageManager::kPlayedStageIndexKey, 2);
    EntitySaveSystem::SaveManager::Refresh(*stages);
    EXPECT_EQ(stages->PlayedStageIndex(), 1);
    EXPECT_EQ(stages->CurrentStageIndex(), 4);
}

// A saved played index is clamped, not wrapped: 7 with three stages gives the last one, Stage2,
// where wrapping would give 7 mod 3 = 1. A current index past the end is legal, so 9 is kept, but
// a negative one becomes 0.
TEST_F(StageManagerTest, ASavedStageIndexOutsideTheListIsClampedWithAWarning)
{
    struct Row {
        int current;
        int played;
        const char* expectedStage;
        int expectedCurrent;
        const char* warnedKey;
    };
    // Each row has just one bad value, which is why exactly one warning is expected. In the second
    // row 9 causes none, and only the 7 is reported.
    for (Row row : {Row{0, -3, "Stage0", 0, "played_stage_index"}, Row{9, 7, "Stage2", 9, "played_stage_index"},
                    Row{-5, 1, "Stage1", 0, "current_stage_index"}}) {
        // Every row gets its own engine and save folder, so no saved index carries over from the
        // row before. The folder is declared before the engine and therefore outlives it.
        eng::test::TempDir otherSaves;
        eng::Engine run;
        run.SetService(loader);
        run.SetService(std::make_shared<eng::SaveStore>(otherSaves.Path() / "save.json"));
        run.SetStartOrder("EntitySaveSystem::SaveManager", -1000);
        EntitySaveSystem::SavedEntityData bag;
        bag.SetValue(StageManager::kCurrentStageIndexKey, row.current);
        bag.SetValue(StageManager::kPlayedStageIndexKey, row.played);
        EntitySaveSystem::SaveData graph;
        graph.entities["stages"] = std::make_shared<EntitySaveSystem::SavedEntityData>(bag);
        run.FindService<eng::SaveStore>()->Save("save_data", graph.ToSaveValue());
        StageManager* manager = nullptr;
        {
            // The batch closes before the first frame, so the container and the stage list are set
            // by the time the manager starts.
            eng::Engine::Batch batch(run);
            run.CreateGameObject("SaveManager").AddComponent<EntitySaveSystem::SaveManager>();
            eng::GameObject& container = run.CreateGameObject("Park");
            eng::GameObject& object = run.CreateGameObject("StageManager");
            object.AddComponent<EntitySaveSystem::SavedEntity>().id = "stages";
            manager = &object.AddComponent<StageManager>();
            manager->stageContainer = &container;
            manager->stages = {StageData{"Stage0"}, StageData{"Stage1"}, StageData{"Stage2"}};
        }
        // Drops messages from building this scene and from earlier rows, so that the count below
        // covers this run alone.
        logs->Clear();
        run.RunFrames(1);
        ASSERT_NE(manager->CurrentStage(), nullptr) << row.played;
        EXPECT_EQ(manager->CurrentStage()->Name(), row.expectedStage);
        EXPECT_EQ(manager->CurrentStageIndex(), row.expectedCurrent);
        EXPECT_TRUE(logs->Contains(std::string("[StageManager] Saved \"") + row.warnedKey)) << row.played;
        EXPECT_EQ(logs->Count(eng::log::Level::Warn), 1);
    }
}

// An empty list has no position to wrap to, so even index 0 fails. The fade must still clear the
// screen, otherwise the player would be left looking at black, while Loading() stays true because
// no stage ever started.
TEST_F(StageManagerTest, WithNoStageToPlayTheScreenIsClearedAndTheReasonLogged)
{
    ExpectErrors();
    Build(0, std::make_shared<StageFadeTransition>());
    RunFrames(1);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(stages->Loading());
    EXPECT_EQ(CameraFade::Instance()->Opacity(), 0.0f);
    EXPECT_TRUE(logs->Contains("[StageManager] No stage to play at position 0 of 0 stages"));
}

// The leftover sits two levels down, below a holder tagged EditorOnly. The holder itself is kept
// and only its child goes. No frame is run, so the removal has happened by the time the batch
// closes.
TEST_F(StageManagerTest, AStageLeftInTheContainerIsRemovedAtCreation)
{
    eng::GameObject* holder = nullptr;
    eng::GameObject* leftover = nullptr;
    {
        eng::Engine::Batch batch(engine);
        park = &Create("Park");
        holder = &Create("Layout", &park->GetTransform());
        holder->SetTag("EditorOnly");
        leftover = &Create("Stage Being Laid Out", &holder->GetTransform());
        stages = &Create("StageManager").AddComponent<StageManager>();
        stages->stageContainer = park;
    }
    EXPECT_TRUE(leftover->IsDestroyed());
    EXPECT_FALSE(holder->IsDestroyed());
}

}  // namespace
}  // namespace stage_test
