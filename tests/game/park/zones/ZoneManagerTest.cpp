/*
 * Takes the zone registry through a stage start and checks which zones it lists, how many count as
 * open, when an unlock is announced and when a currency counter shows. BuildPark sets up the
 * scene, and RunUntilStarted then runs frames until the stage reports its start, by which time the
 * tagged zones are registered. Tests open zones either before that point, as restored state, or
 * after it, as fresh unlocks. The last test uses neither helper and checks a counter with no
 * registry at all.
 */
#include "game/framework/ui/CurrencyView.h"
#include "game/framework/ui/CurrencyViewVisibilityController.h"
#include "game/park/zones/ZoneController.h"
#include "game/park/zones/ZoneManager.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "tests/game/framework/stage/StageFixture.h"

#include <gtest/gtest.h>

namespace zone_manager_test {

/// The stage fixture's game scene with two zones beside the park, their registry, and the wood counter that shows
/// from the second open zone on.
class ZoneManagerTest : public stage_test::StageFixture {
protected:
    void BuildPark()
    {
        Build(1);
        eng::Engine::Batch batch(engine);
        zones = &Create("ZoneManager").AddComponent<ZoneManager>();
        // The zones are made in this order, and the registry test expects it to be kept: "Zone 2"
        // has index 1.
        for (const char* name : {"Zone 1", "Zone 2"}) {
            eng::GameObject& zone = Create(name);
            zone.SetTag(ZoneManager::kZoneTag);
            unlockables.push_back(&zone.AddComponent<UnlockableController>());
            zone.AddComponent<ZoneController>().unlockable = unlockables.back();
        }
        Create("Not A Zone").AddComponent<ZoneController>();  // untagged: not registered
        eng::GameObject& counter = Create("Wood");
        content = &Create("Content", &counter.GetTransform());
        view = &counter.AddComponent<CurrencyView>();
        view->currency = std::make_shared<IdleFramework::CurrencyData>();
        view->content = content;
        auto& visibility = counter.AddComponent<CurrencyViewVisibilityController>();
        // The counter needs two open zones, so the first unlock must leave it hidden.
        visibility.zonesUnlocked = 2;
        visibility.currencyView = view;
        // Counts announcements, which lets tests tell a fresh unlock from a restored one.
        zones->OnZoneUnlocked().Connect([this] { ++announced; });
    }
    void RunUntilStarted()
    {
        // Frames run until "started" appears in the fixture's event list. The limit of 600 keeps a
        // stage that never starts from hanging the test.
        for (int i = 0; i < 600 && std::find(stage_test::Events().begin(), stage_test::Events().end(), "started") ==
                                       stage_test::Events().end();
             ++i) {
            RunFrames(1);
        }
        // Reaching the limit without the event is reported here as a failure of its own.
        ASSERT_NE(std::find(stage_test::Events().begin(), stage_test::Events().end(), "started"),
                  stage_test::Events().end());
    }

    ZoneManager* zones = nullptr;
    std::vector<UnlockableController*> unlockables;
    eng::GameObject* content = nullptr;
    CurrencyView* view = nullptr;
    int announced = 0;
};

TEST_F(ZoneManagerTest, RegistersTaggedZonesWhenTheStageLoadsAndAnnouncesEachUnlock)
{
    BuildPark();
    // Before the stage loads, the registry reports no open zone.
    EXPECT_EQ(zones->ZonesUnlocked(), 0);
    RunUntilStarted();
    ASSERT_EQ(zones->zones.size(), 2u);
    EXPECT_EQ(zones->GetZoneIndex(*unlockables[1]->GetGameObject().GetComponent<ZoneController>()), 1);
    // A ZoneController without the tag is not in the registry, so its index is -1.
    EXPECT_EQ(zones->GetZoneIndex(*engine.Find("Not A Zone")->GetComponent<ZoneController>()), -1);
    unlockables[0]->Unlock();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(zones->ZonesUnlocked(), 1);
}

TEST_F(ZoneManagerTest, ACounterWithThresholdTwoShowsWhenTheSecondZoneUnlocks)
{
    BuildPark();
    RunUntilStarted();
    EXPECT_FALSE(content->ActiveSelf()) << "checked when the stage started, with no zone open";
    unlockables[0]->Unlock();
    EXPECT_FALSE(content->ActiveSelf());
    unlockables[1]->Unlock();
    EXPECT_TRUE(content->ActiveSelf());
}

TEST_F(ZoneManagerTest, ACounterShowsAtStageStartWhenEnoughZonesAreAlreadyOpen)
{
    BuildPark();
    // Both zones are open before the stage starts, so the check at the start must find 2 of the 2
    // zones needed.
    unlockables[0]->SetUnlocked(true);  // as a save hands them back
    unlockables[1]->SetUnlocked(true);
    // Hidden by hand, so that finding it active later proves the start check showed it.
    content->SetActive(false);
    RunUntilStarted();
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_EQ(announced, 0) << "restored zones are not announced";
}

TEST_F(ZoneManagerTest, WithoutARegistryNoZoneCountsAsOpen)
{
    eng::GameObject& counter = Create("Glass");
    eng::GameObject& shown = Create("Content", &counter.GetTransform());
    auto& glass = counter.AddComponent<CurrencyView>();
    glass.currency = std::make_shared<IdleFramework::CurrencyData>();
    glass.content = &shown;
    auto& visibility = counter.AddComponent<CurrencyViewVisibilityController>();
    visibility.zonesUnlocked = 1;
    visibility.currencyView = &glass;
    RunFrames(1);
    // No stage starts in this test, so the check is called directly.
    visibility.CheckVisibility();
    EXPECT_EQ(ZoneManager::Instance(), nullptr);
    EXPECT_FALSE(shown.ActiveSelf());
    // With no registry the count is 0: that is below a threshold of 1 and hides the counter, but
    // it meets a threshold of 0 and shows it.
    visibility.zonesUnlocked = 0;
    visibility.CheckVisibility();
    EXPECT_TRUE(shown.ActiveSelf());
}

}  // namespace zone_manager_test
