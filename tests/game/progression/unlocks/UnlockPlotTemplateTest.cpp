// The buyable plot the park places: it loads cleanly from a scene line that names it, prices it and saves it under
// its own id, and a player standing in its pay area buys it.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiComponents.h"
#include "game/framework/audio/SoundComponents.h"
#include "game/framework/save/SavedEntity.h"
#include "game/framework/ui/InterfaceComponents.h"
#include "game/player/interaction/InteractionComponents.h"
#include "game/progression/unlocks/UnlockAreaComponents.h"
#include "game/progression/unlocks/UnlockModelComponents.h"
#include "game/progression/unlocks/UnlockableUIController.h"
#include "game/progression/unlocks/UnlockableUnlockController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CurrencyTransactionUnlockable.h"
#include "game/services/analytics/CustomEventsID.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"
#include "tests/game/services/FakePublisherSdk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace unlock_areas_test {
namespace {

// Sets up a data folder of its own with the real plot template and a scene of one plot, plus the
// services the plot reports to, so that the test can go through the normal scene loader.
class UnlockPlotTemplateTest : public UnlockAreaFixture {
protected:
    UnlockPlotTemplateTest()
    {
        // Twice the price of the plot, so the purchase never runs dry and must leave exactly 50.
        currencies[0]->SetAmount(100);
        // The registry has to know the component types that the template and the scene line name
        // before the loader builds from them. A component added to the template may need its
        // registration added here.
        eng::RegisterRenderComponents(registry);
        eng::ui::RegisterUiComponents(registry);
        registry.Register<eng::BoxCollider>();
        registry.Register<EntitySaveSystem::SavedEntity>();
        RegisterInteractionComponents(registry);
        RegisterUnlockModelComponents(registry);
        RegisterUnlockAreaComponents(registry);
        RegisterSoundComponents(registry);
        RegisterInterfaceComponents(registry);
        registry.Register<CustomEventsID>();
        registry.Register<CurrencyTransactionUnlockable>();
        // The clip is 480 zero samples, so it is silent; it only has to exist under the name
        // "unlock".
        eng::AudioClipsOf(engine).Add(std::make_shared<const eng::AudioClip>("unlock", 48000, std::vector<float>(480)));
        // The engine and the fixture share this fake, which lets the test read the recorded events
        // afterwards.
        eng::SetPublisherSdk(engine, sdk);
        Create("AnalyticsManager").AddComponent<AnalyticsManager>();

        std::filesystem::create_directories(data / "templates");
        std::filesystem::create_directories(data / "scenes");
        // The template is copied from the game's data and not written out here, so an edit to the
        // real plot is what gets tested. A missing template makes copy_file throw, and the test
        // fails during setup.
        std::filesystem::copy_file(std::filesystem::path(QUORVALE_DATA_DIR) / "templates" / "UnlockPlot.json",
                                   data / "templates" / "UnlockPlot.json");
        std::ofstream(data / "scenes" / "index.json") << R"({"scenes": ["Plots"]})";
        // The line the park scene uses to place one plot.
        std::ofstream(data / "scenes" / "Plots.json") << R"({"objects": [
            {"template": "UnlockPlot", "name": "First Ride Plot", "position": [-6, 0, 3],
             "components": [
               {"type": "EntitySaveSystem::SavedEntity", "id": "first_ride_plot"},
               {"type": "CustomEventsID", "id": "first_ride"},
               {"type": "UnlockableController", "costsA": [{"currencyData": "money", "value": 50}]}]}]})";
    }

    eng::test::TempDir data;
    eng::data::ComponentRegistry registry;
    std::shared_ptr<services_test::FakePublisherSdk> sdk = std::make_shared<services_test::FakePublisherSdk>();
};

TEST_F(UnlockPlotTemplateTest, ASceneLinePlacesAPricedPlotThatAPlayerStandingInItsPayAreaBuys)
{
    eng::data::SceneLoader loader(data.Path(), registry);
    ASSERT_TRUE(loader.LoadIndex());
    std::string name;
    ASSERT_TRUE(loader.BuildScene(engine, 0, name));
    // BuildScene can return true and still leave findings, so each one is turned into a failure
    // that carries its own text.
    for (const auto& found : loader.Found().Items()) {
        ADD_FAILURE() << found.ToString();
    }
    auto* unlockable = engine.FindObjectOfType<UnlockableController>();
    ASSERT_NE(unlockable, nullptr);
    EXPECT_EQ(unlockable->GetGameObject().Name(), "First Ride Plot");
    EXPECT_EQ(unlockable->GetGameObject().GetComponent<EntitySaveSystem::SavedEntity>()->Id(), "first_ride_plot");
    ASSERT_EQ(unlockable->Costs().size(), 1u);
    // The price comes from the scene line, whose component entries are applied on top of the
    // template.
    EXPECT_EQ(unlockable->Costs()[0].Value(), 50.0);
    auto* area = engine.FindObjectOfType<UnlockableUnlockController>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Unlockable(), unlockable);
    auto* labels = engine.FindObjectOfType<UnlockableUIController>();
    ASSERT_NE(labels, nullptr);
    // The looks and labels are read only after one frame, once the components have started.
    RunFrames(1);
    EXPECT_TRUE(unlockable->lockedState->ActiveSelf());
    EXPECT_FALSE(unlockable->unlockedState->ActiveSelf());
    // The price has a single entry, so the first cost block is shown and the second stays hidden.
    EXPECT_TRUE(labels->costUIs[0].state->ActiveSelf());
    EXPECT_FALSE(labels->costUIs[1].state->ActiveSelf());
    EXPECT_EQ(labels->costUIs[0].costs[0].label->text, "50");
    EXPECT_EQ(labels->costUIs[0].costs[0].icon->sprite, "money");

    MakePlayer(area->GetTransform().Position());  // standing on the pay area
    bool shownPartWay = false;                    // the label counted down while the plot was still for sale
    // At most 600 frames are run. A plot that is never bought therefore ends in the failed
    // expectations below and not in an endless loop.
    for (int frame = 0; frame < 60 * 10 && !unlockable->Unlocked(); ++frame) {
        RunFrames(1);
        // std::stod throws if the label does not begin with a number, so the text must stay
        // numeric up to and including the frame of the purchase.
        const double shown = std::stod(labels->costUIs[0].costs[0].label->text);
        // Both ends are excluded: a label that jumps straight from 50 to 0 never sets the flag,
        // and neither does the frame in which the plot unlocks.
        shownPartWay = shownPartWay || (!unlockable->Unlocked() && shown > 0.0 && shown < 50.0);
    }
    EXPECT_TRUE(shownPartWay);
    EXPECT_TRUE(unlockable->Unlocked());
    EXPECT_EQ(Money(), 50.0);
    EXPECT_FALSE(unlockable->lockedState->ActiveSelf());
    EXPECT_TRUE(unlockable->unlockedState->ActiveSelf());
    // The payment run is reported once under the id the scene line gives.
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_EQ(sdk->events[0].name, "moneyTransaction");
    const eng::EventParameters& sent = sdk->events[0].parameters;
    ASSERT_NE(sent.Find("source"), nullptr);
    // The source is the id of the CustomEventsID component, "first_ride", and not the save id
    // "first_ride_plot".
    EXPECT_EQ(*sent.Find("source"), eng::EventValue(std::string("first_ride")));
    ASSERT_NE(sent.Find("amount"), nullptr);
    EXPECT_EQ(*sent.Find("amount"), eng::EventValue(50.0));
    // The whole run must log nothing at warning level or above, apart from the two prefixes named
    // below; rfind with position 0 tests whether the line starts with the text.
    for (const auto& line : logs->Lines()) {
        // No remote flags, and no interface to fly the experience star, in this scene.
        if (line.text.rfind("Remote Configuration", 0) != 0 && line.text.rfind("[EXPUnlockReward]", 0) != 0) {
            EXPECT_LT(line.level, eng::log::Level::Warn) << line.text;
        }
    }
}

}  // namespace
}  // namespace unlock_areas_test
