/*
 * Checks that the haptics toggle and the HapticsManager follow each other in both directions, and
 * that closing the screen ends the link. Screen, toggle and button are built in code and wired by
 * hand, without a template or a ScreenController.
 */
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/ui/SettingsScreen.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace ui_test {

class SettingsScreenTest : public eng::test::SceneFixture {
protected:
    SettingsScreenTest()
    {
        engine.SetService(std::make_shared<eng::SettingsStore>(folder.Path() / "settings.json"));
        haptics = &Create("Haptics").AddComponent<HapticsManager>();
        haptics->SetActive(false);
        // The batch stays open until the constructor returns, so the toggle and the button are
        // assigned to the screen before it ends.
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Settings Screen");
        screen = &object.AddComponent<SettingsScreen>();
        toggle = &Create("Haptics Toggle", &object.GetTransform()).AddComponent<eng::ui::Toggle>();
        close = &Create("Close Button", &object.GetTransform()).AddComponent<eng::ui::Button>();
        screen->hapticsToggle = toggle;
        screen->closeButton = close;
        screen->pause = false;
    }

    eng::test::TempDir folder;
    HapticsManager* haptics = nullptr;
    SettingsScreen* screen = nullptr;
    eng::ui::Toggle* toggle = nullptr;
    eng::ui::Button* close = nullptr;
};

TEST_F(SettingsScreenTest, TheHapticsSwitchFollowsTheManagerBothWays)
{
    EXPECT_FALSE(toggle->IsOn()) << "taken from the manager when the screen opens";

    toggle->Click();
    EXPECT_TRUE(haptics->Active());

    haptics->SetActive(false);
    EXPECT_FALSE(toggle->IsOn());

    eng::Ref<SettingsScreen> handle(screen);
    close->Click();  // no controller, no animation: the screen goes at once
    RunFrames(1);
    EXPECT_FALSE(handle);
    // There is nothing left to assert on. A subscription that outlived the screen would reach into
    // the destroyed toggle here.
    haptics->SetActive(true);  // a closed screen no longer listens
}

}  // namespace ui_test
