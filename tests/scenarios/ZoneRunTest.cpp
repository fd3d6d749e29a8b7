// A zone of the shipped park on its way from locked to offering its ride, with a restart of the game at each state:
// every state comes back as it was left (a zone left while scavenging comes back ready for it).
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/IdleManager.h"
#include "game/park/zones/ZoneController.h"
#include "game/park/zones/ZoneResourcesController.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/GatherableInStatesController.h"
#include "game/player/carrying/GathererController.h"
#include "game/framework/economy/LevelController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "engine/render/WorldLabel.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace zone_run_test {
namespace {

class ZoneRunTest : public ::testing::Test {
protected:
    /// A run of the shipped game on the test's save folder, a second in.
    void Start()
    {
        if (app) {
            app->Quit();
            app.reset();
        }
        GameOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = saves.Path();
        app = std::make_unique<GameApp>(options);
        std::string error;
        ASSERT_TRUE(app->Boot(error)) << error;
        app->GetEngine().RunFrames(60);
        zone = nullptr;
        for (ZoneController* candidate : app->GetEngine().FindObjectsOfType<ZoneController>()) {
            if (candidate->GetGameObject().Name() == "Zone 2 Area") {
                zone = candidate;
            }
        }
        ASSERT_NE(zone, nullptr);
    }

    std::vector<GatherableInStatesController*> Nodes() const
    {
        std::vector<GatherableInStatesController*> nodes;
        for (const auto& ref : zone->ZoneResources()->Gatherables()) {
            if (auto* node = dynamic_cast<GatherableInStatesController*>(ref.Get())) {
                nodes.push_back(node);
            }
        }
        return nodes;
    }

    /// Every pick-up lying about reaches the player's balance, as the collector credits it.
    void CollectEverything()
    {
        app->GetEngine().RunFrames(30);  // the node throws one pick-up after the other
        for (CollectibleController* pickup : app->GetEngine().FindObjectsOfType<CollectibleController>()) {
            if (ResourceController* block = pickup->resource.Get(); block != nullptr && !block->IsCredited()) {
                block->AddToCurrency();
            }
        }
    }

    GathererController& Gatherer() { return *app->GetEngine().FindObjectOfType<GathererController>(); }

    int AnalyticsLines(const std::string& needle) const
    {
        std::ifstream file(saves.Path() / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(file, line);) {
            count += line.find(needle) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink{logs};
    eng::test::TempDir saves;
    std::unique_ptr<GameApp> app;
    ZoneController* zone = nullptr;
};

TEST_F(ZoneRunTest, EachStateFromLockedToOfferingItsRideComesBackAfterARestart)
{
    Start();
    EXPECT_EQ(zone->GetZoneState(), ZoneState::Locked);
    EXPECT_FALSE(zone->Unlocked());
    EXPECT_TRUE(Nodes().empty());
    EXPECT_FALSE(zone->attractionUnlockable->IsUnlockable());
    Start();
    EXPECT_EQ(zone->GetZoneState(), ZoneState::Locked);

    // A first payment: the nodes are read, not placed, while the zone is only partly paid.
    app->GetEngine().FindObjectOfType<IdleFramework::IdleManager>()->MainCurrency()->SetAmount(100.0);
    ASSERT_TRUE(zone->unlockable->TryPayAmount(5.0f));
    EXPECT_EQ(zone->GetZoneState(), ZoneState::Loading);
    app->GetEngine().RunFrames(10);
    EXPECT_TRUE(zone->ZoneResources()->IsTemplateLoaded());
    EXPECT_TRUE(Nodes().empty());
    Start();
    EXPECT_EQ(zone->GetZoneState(), ZoneState::Loading);
    EXPECT_TRUE(zone->ZoneResources()->isLoading);
    EXPECT_TRUE(Nodes().empty());

    // Paid: open, its nodes standing.
    ASSERT_TRUE(zone->unlockable->TryPayAmount(100.0f));
    EXPECT_EQ(zone->GetZoneState(), ZoneState::ReadyForScavenge);
    EXPECT_TRUE(zone->Unlocked());
    ASSERT_EQ(Nodes().size(), 3u);
    Start();
    EXPECT_EQ(zone->GetZoneState(), ZoneState::ReadyForScavenge);
    EXPECT_TRUE(zone->Unlocked());
    ASSERT_EQ(Nodes().size(), 3u);

    // The first hit starts the scavenging; a restart comes back ready for it, with the damage kept.
    GatherableInStatesController* first = Nodes().front();
    first->ResourceHit(Gatherer(), 1);
    first->ResourceHit(Gatherer(), 1);
    EXPECT_EQ(zone->GetZoneState(), ZoneState::Scavenging);
    EXPECT_EQ(AnalyticsLines("\"started\""), 1);
    CollectEverything();
    Start();
    EXPECT_EQ(zone->GetZoneState(), ZoneState::ReadyForScavenge);
    ASSERT_EQ(Nodes().size(), 3u);
    EXPECT_FLOAT_EQ(Nodes().front()->numOfResourcesCollected, 2.0f);
    EXPECT_FALSE(zone->attractionUnlockable->IsUnlockable());

    // Every node gathered out and its pick-ups collected: the ride may be bought.
    for (GatherableInStatesController* node : Nodes()) {
        while (!node->IsDead()) {
            node->ResourceHit(Gatherer(), 1);
        }
    }
    EXPECT_EQ(AnalyticsLines("\"started\""), 2) << "sent again after the restart";
    EXPECT_FALSE(zone->attractionUnlockable->IsUnlockable()) << "pick-ups still lie about";
    CollectEverything();
    EXPECT_EQ(zone->GetZoneState(), ZoneState::Unlocked);
    EXPECT_TRUE(zone->attractionUnlockable->IsUnlockable());
    EXPECT_EQ(AnalyticsLines("\"completed\""), 1);
    Start();
    EXPECT_EQ(zone->GetZoneState(), ZoneState::Unlocked);
    EXPECT_TRUE(zone->attractionUnlockable->IsUnlockable());
    EXPECT_TRUE(Nodes().empty()) << "a scavenged zone makes no nodes";

    for (const auto& line : logs->Lines()) {
        EXPECT_LT(line.level, eng::log::Level::Error) << line.text;
    }
    app->Quit();
}

TEST_F(ZoneRunTest, AZonePaidInOneStepKeepsOneSetOfNodes)
{
    Start();
    app->GetEngine().FindObjectOfType<IdleFramework::IdleManager>()->MainCurrency()->SetAmount(100.0);
    // One step starts the background read and completes the price: the nodes are made at once.
    ASSERT_TRUE(zone->unlockable->TryPayAmount(100.0f));
    EXPECT_TRUE(zone->ZoneResources()->isLoading);
    EXPECT_EQ(Nodes().size(), 3u);
    app->GetEngine().RunFrames(30);  // the read finishes afterwards
    zone->ZoneResources()->InitResources();
    EXPECT_EQ(Nodes().size(), 3u);
    EXPECT_EQ(app->GetEngine().FindObjectsOfType<GatherableInStatesController>(true).size(), 3u);
    app->Quit();
}

// Zone 3's gate is the park's level gate: its pay area stands behind a "Level 2" sign until the player reaches it,
// and stays open in the next run.
TEST_F(ZoneRunTest, ZoneThreesGateWaitsBehindItsLevelSignUntilTheSecondLevel)
{
    // Under the gate, found whether active or not.
    auto part = [this](const std::string& path) -> eng::GameObject* {
        eng::GameObject* gate = app->GetEngine().Find("Park Stage/Zones/Zone 3/Zone 3 Area/Gate");
        eng::Transform* found = gate != nullptr ? gate->GetTransform().Find("Locked/" + path) : nullptr;
        return found != nullptr ? &found->GetGameObject() : nullptr;
    };
    Start();
    eng::GameObject* payArea = part("Pay Area");
    eng::GameObject* sign = part("Level Sign");
    ASSERT_NE(payArea, nullptr);
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(payArea->ActiveSelf());
    EXPECT_TRUE(sign->ActiveSelf());
    auto* board = part("Level Sign/Board")->GetComponent<eng::WorldLabel>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text, "Level 2");
    eng::GameObject* otherGate = app->GetEngine().Find("Park Stage/Zones/Zone 2/Zone 2 Area/Gate/Locked/Pay Area");
    ASSERT_NE(otherGate, nullptr);
    EXPECT_TRUE(otherGate->ActiveSelf()) << "the other gates are not level gates";

    app->GetEngine().FindObjectOfType<IdleFramework::IdleManager>()->PlayerLevel()->LevelUp();
    EXPECT_TRUE(payArea->ActiveSelf());
    EXPECT_FALSE(sign->ActiveSelf());
    Start();
    EXPECT_TRUE(part("Pay Area")->ActiveSelf());
    EXPECT_FALSE(part("Level Sign")->ActiveSelf());
    app->Quit();
}

}  // namespace
}  // namespace zone_run_test
