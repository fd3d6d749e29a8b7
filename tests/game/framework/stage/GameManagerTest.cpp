/*
 * Plays a new game, mission progress and quitting against a save file, then checks the game
 * manager's scene lookups on a smaller scene. GameRun builds an engine with the economy, the game
 * manager and the stage manager on a given save path; a second GameRun on the same path stands for
 * the next launch. The parameterised tests repeat with the game manager starting before and after
 * the stage manager. Results are read from the live objects, the stored save, the publisher events
 * and the log.
 */
#include "engine/device/LocalPublisherSdk.h"
#include "engine/device/PublisherSdk.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/stage/GameManager.h"
#include "game/player/characters/PlayerController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "tests/game/framework/stage/StageFixture.h"
#include "tests/game/player/interaction/InteractionFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace stage_test {

/// Stands in for a zone's unlock model: anything with an OnUnlock sink.
class FakeUnlockable final : public eng::Component {
public:
    // Hands out just the connecting side; emitting stays with Unlock. Nothing is latched, so each
    // Unlock emits again, which the test of RemoveUnlockEvent relies on.
    eng::Sink<void(FakeUnlockable&)> OnUnlock() { return onUnlock_; }
    void Unlock() { onUnlock_.Emit(*this); }

private:
    eng::Signal<void(FakeUnlockable&)> onUnlock_;
};

namespace {

/// One run of the game on the fixture's save folder: the stage scene plus the economy (four currencies on the
/// saved entity "economy") and the game manager on "game", giving 20 money and 5 wood to a new player.
struct GameRun {
    GameRun(std::shared_ptr<eng::data::SceneLoader> loader, const std::filesystem::path& saveFile, int gameManagerOrder)
    {
        engine.SetService(std::move(loader));
        engine.SetService(std::make_shared<eng::SaveStore>(saveFile));
        // Lower numbers start earlier: -1000 puts the save manager ahead of both the stage manager
        // at 100 and the game manager at 50 or 150.
        engine.SetStartOrder("EntitySaveSystem::SaveManager", -1000);
        engine.SetStartOrder("GameManager", gameManagerOrder);
        engine.SetStartOrder("StageManager", 100);
        auto sdkSettings = eng::LocalPublisherSdk::Settings{};
        sdkSettings.keepInMemory = true;
        sdk = std::make_shared<eng::LocalPublisherSdk>(engine, sdkSettings);
        eng::SetPublisherSdk(engine, sdk);
        auto& records = IdleFramework::EconomyRecords::Of(engine);
        // Stays open until the constructor returns, so ids, currencies and stages are filled in
        // while the batch is still open.
        eng::Engine::Batch batch(engine);
        engine.CreateGameObject("SaveManager").AddComponent<EntitySaveSystem::SaveManager>();
        engine.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
        eng::GameObject& economy = engine.CreateGameObject("Economy");
        economy.AddComponent<EntitySaveSystem::SavedEntity>().id = "economy";
        auto& idle = economy.AddComponent<IdleFramework::IdleManager>();
        const std::array<const char*, 4> ids = {"money", "wood", "iron", "glass"};
        // The currencies are children of "Economy", which carries the saved entity. Their amounts
        // therefore land in one bag under prefixed keys, such as "money_amount" for the prefix
        // "money". The order of `ids` also fixes the index: currencies[0] is money.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto& currency = engine.CreateGameObject(ids[i], &economy.GetTransform())
                                 .AddComponent<IdleFramework::CurrencyController>();
            currency.id = ids[i];
            currency.prefix = ids[i];
            currency.currencyData = records.AddCurrency(ids[i]);
            idle.currencies.emplace_back(currency);
            currencies[i] = &currency;
        }
        eng::GameObject& game = engine.CreateGameObject("GameManager");
        game.AddComponent<EntitySaveSystem::SavedEntity>().id = "game";
        manager = &game.AddComponent<GameManager>();
        // FindCurrency looks up the records that the loop above added, so this has to follow it.
        // Iron and glass are left out on purpose: a currency with no starting amount must still be
        // saved, as 0.
        manager->startingCurrencies = {IdleFramework::CurrencyAmount(records.FindCurrency("money"), 20.0),
                                       IdleFramework::CurrencyAmount(records.FindCurrency("wood"), 5.0)};
        eng::GameObject& park = engine.CreateGameObject("Park");
        eng::GameObject& stageObject = engine.CreateGameObject("StageManager");
        stageObject.AddComponent<EntitySaveSystem::SavedEntity>().id = "stages";
        stages = &stageObject.AddComponent<StageManager>();
        stages->stageContainer = &park;
        stages->stages = {StageData{"Stage0"}};
        zone1 = &engine.CreateGameObject("Zone 1").AddComponent<FakeUnlockable>();
        zone2 = &engine.CreateGameObject("Zone 2").AddComponent<FakeUnlockable>();
    }

    // Compares whole names, and gives 0 for an event that was never sent.
    int Count(const std::string& eventName) const
    {
        int count = 0;
        for (const auto& event : sdk->Events()) {
            count += event.name == eventName ? 1 : 0;
        }
        return count;
    }

    // Declared first and so destroyed last among the members. The raw pointers below refer to
    // components created in this engine and are usable only while the run exists.
    eng::Engine engine;
    std::shared_ptr<eng::LocalPublisherSdk> sdk;
    std::array<IdleFramework::CurrencyController*, 4> currencies{};
    GameManager* manager = nullptr;
    StageManager* stages = nullptr;
    FakeUnlockable* zone1 = nullptr;
    FakeUnlockable* zone2 = nullptr;
};

class GameManagerTest : public StageFixture, public ::testing::WithParamInterface<int> {
protected:
    // Shared by every GameRun within a test, which is how a later run sees what an earlier one
    // saved.
    std::filesystem::path saveFile = saves.Path() / "save.json";
    // Counts lines, not occurrences, and matches substrings: "Mission Started: 1" would also match
    // a line for mission 10.
    int Mentions(const char* text) const
    {
        int count = 0;
        for (const auto& line : logs->Lines()) {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

// The game manager's start hook runs before the stage manager's (50) or after it (150): the new player's state
// reaches the save either way.
INSTANTIATE_TEST_SUITE_P(BothStartOrders, GameManagerTest, ::testing::Values(50, 150));

TEST_P(GameManagerTest, ANewGameStartsWithTheStartingBalancesSavedAndReportsMissionOneOnce)
{
    GameRun run(loader, saveFile, GetParam());
    run.engine.RunFrames(150);  // 2.5 s: the first autosave has written
    const EntitySaveSystem::SaveData stored = Stored();
    const EntitySaveSystem::SavedEntityData& economy = *stored.entities.at("economy");
    // The defaults in these reads differ from the expected values, -1 for numbers and true for the
    // first-run flag, so a key that was never written fails the test instead of passing by luck.
    EXPECT_EQ(economy.GetValue<double>("money_amount", -1.0), 20.0);
    EXPECT_EQ(economy.GetValue<double>("wood_amount", -1.0), 5.0);
    EXPECT_EQ(economy.GetValue<double>("iron_amount", -1.0), 0.0);
    const EntitySaveSystem::SavedEntityData& game = *stored.entities.at("game");
    EXPECT_FALSE(game.GetValue<bool>(GameManager::kFirstRunKey, true));
    EXPECT_EQ(game.GetValue<int>(GameManager::kCurrentMissionKey, -1), 1);
    EXPECT_EQ(game.GetValue<int>(GameManager::kLastMissionKey, -1), 1);
    EXPECT_EQ(Mentions("[AnalyticsManager] Mission Started: 1"), 1);
    EXPECT_EQ(run.manager->CurrentStage(), run.stages->CurrentStage()->GetComponent<StageBaseController>());
}

TEST_P(GameManagerTest, ZoneUnlocksCompleteMissionsAndTheNextRunReportsTheMissionReachedOnce)
{
    {
        // The inner scope destroys this run before `next` opens the same save file.
        GameRun run(loader, saveFile, GetParam());
        run.engine.RunFrames(2);
        run.manager->AddUnlockEvent(run.zone1);
        run.manager->AddUnlockEvent(run.zone2);
        // The type is spelled out because it cannot be deduced from nullptr.
        run.manager->AddUnlockEvent<FakeUnlockable>(nullptr);  // a zone without its model: nothing
        run.zone1->Unlock();
        run.zone2->Unlock();
        // A new game is on mission 1 and each unlock advances it by one: zone 1 gives 2, zone 2
        // gives 3.
        EXPECT_EQ(run.manager->CurrentMission(), 3);
        EXPECT_EQ(run.manager->LastMission(), 1);  // moved only when the bag is handed out
        run.manager->RemoveUnlockEvent(run.zone1);
        // The fake emits again here, so a connection left behind would move the mission to 4.
        run.zone1->Unlock();
        EXPECT_EQ(run.manager->CurrentMission(), 3);
        // Another 2.5 s, enough for an autosave to write the mission reached.
        run.engine.RunFrames(150);
        EXPECT_EQ(Stored().entities.at("game")->GetValue<int>(GameManager::kCurrentMissionKey, -1), 3);
    }
    // Keeps the log order, so the check covers sequence as well as content: a mission is reported
    // completed before the next one starts, and mission 3 is started but not completed.
    std::vector<std::string> missions;
    for (const auto& line : logs->Lines()) {
        if (line.text.starts_with("[AnalyticsManager] Mission") || line.text == "Mission Complete") {
            missions.push_back(line.text);
        }
    }
    EXPECT_EQ(missions, (std::vector<std::string>{"[AnalyticsManager] Mission Started: 1",
                                                  "[AnalyticsManager] Mission Completed: 1", "Mission Complete",
                                                  "[AnalyticsManager] Mission Started: 2",
                                                  "[AnalyticsManager] Mission Completed: 2", "Mission Complete",
                                                  "[AnalyticsManager] Mission Started: 3"}));

    // Without this, the count below would include the "Mission Started: 3" line of the first run.
    logs->Clear();
    GameRun next(loader, saveFile, GetParam());
    next.engine.RunFrames(2);
    EXPECT_EQ(next.manager->CurrentMission(), 3);
    EXPECT_EQ(Mentions("[AnalyticsManager] Mission Started: 3"), 1);
    EXPECT_EQ(next.currencies[0]->Amount(), 20.0);  // no second first run
}

TEST_P(GameManagerTest, QuittingReportsTheGameClosed)
{
    GameRun run(loader, saveFile, GetParam());
    run.engine.RunFrames(2);
    // Called explicitly, while `run` still holds the SDK, so the events sent during shutdown can
    // be counted afterwards.
    run.engine.Shutdown();
    // At least one, so a shutdown that reports closing more than once also passes.
    EXPECT_GE(run.Count("appClosed"), 1);
}

/// A game manager with no player authored, a player that moves when told to, the analytics, and two floor tiles
/// to buy, one of them switched off.
class GameManagerSceneTest : public eng::test::SceneFixture {
protected:
    GameManagerSceneTest()
    {
        // The manager is added before the player exists; sharing one batch, it is still expected
        // to find that player.
        eng::Engine::Batch batch(engine);
        analytics = &Create("AnalyticsManager").AddComponent<AnalyticsManager>();
        manager = &Create("GameManager").AddComponent<GameManager>();
        eng::GameObject& player = Create("Player");
        motor = &player.AddComponent<interaction_test::TestMotor>();
        playerController = &player.AddComponent<PlayerController>();
        playerController->motors = {motor};
        tile = &Create("Tile").AddComponent<UnlockableController>();
        eng::GameObject& hidden = Create("Hidden Tile");
        hiddenTile = &hidden.AddComponent<UnlockableController>();
        // Switched off after its component is added, so the tile exists but sits on an inactive
        // object.
        hidden.SetActive(false);
    }

    AnalyticsManager* analytics = nullptr;
    GameManager* manager = nullptr;
    interaction_test::TestMotor* motor = nullptr;
    PlayerController* playerController = nullptr;
    UnlockableController* tile = nullptr;
    UnlockableController* hiddenTile = nullptr;
};

TEST_F(GameManagerSceneTest, FindsThePlayerAtCreationAndTheIdleMeasureWatchesIt)
{
    RunFrames(1);
    EXPECT_EQ(manager->Player(), playerController);

    // Moving and standing still both last 31 s, which leaves movement as the one difference
    // between the two halves. Moving must hold the timer at 0, not merely keep it under the limit.
    motor->SetVelocity({1.0f, 0.0f, 0.0f});
    RunFor(31.0);
    EXPECT_FALSE(analytics->isAFK);
    EXPECT_FLOAT_EQ(analytics->afkTimer, 0.0f);

    motor->SetVelocity(glm::vec3(0.0f));
    RunFor(31.0);
    EXPECT_TRUE(analytics->isAFK);
}

TEST_F(GameManagerSceneTest, EverythingIsUnlockedOnlyOnceTheSwitchedOffTileIsToo)
{
    RunFrames(1);
    // With just the active tile unlocked the answer must be false, which proves that the inactive
    // one is counted.
    tile->Unlock();
    EXPECT_FALSE(manager->IsEverythingUnlocked());
    // Locked again so that UnlockAll has to unlock both tiles itself; otherwise the check on this
    // tile would pass from the earlier call.
    tile->Lock();

    manager->UnlockAll();
    EXPECT_TRUE(tile->Unlocked());
    EXPECT_TRUE(hiddenTile->Unlocked());
    EXPECT_TRUE(manager->IsEverythingUnlocked());
}

}  // namespace
}  // namespace stage_test
