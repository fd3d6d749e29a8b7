/*
 * Checks when the pause screen may open as the application loses focus or is paused. Opening uses
 * up an allowance, and a new one needs both EnableAd followed by 2 s of game time and a call to
 * OnPauseScreenClosed. The single test walks one long timeline, so every step relies on the state
 * left by those before it.
 */
#include "game/framework/ui/PauseScreenHelper.h"
#include "game/framework/ui/ScreenController.h"
#include "tests/game/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace ui_test {

class PauseScreenHelperTest : public UiFixture {
protected:
    PauseScreenHelperTest()
    {
        // The screen is made as one that pauses the game, which the test relies on later: while it
        // is open, the helper's 2 s wait cannot advance.
        WriteScreen("Pause", "ui_test::ScreenB", /*popUp=*/true, /*pause=*/true);
        eng::GameObject& object = Create("Interface");
        controller = &object.AddComponent<Merrowin::UI::ScreenController>();
        helper = &object.AddComponent<Merrowin::UI::PauseScreenHelper>();
        helper->screenController = controller;
        helper->pauseScreen = {"Pause"};
        RunFrames(1);
    }

    Merrowin::UI::ScreenController* controller = nullptr;
    Merrowin::UI::PauseScreenHelper* helper = nullptr;
};

TEST_F(PauseScreenHelperTest, OpensOncePerAllowanceAndNeedsBothTheReEnableAndTheClosedNotice)
{
    RunFor(1.5);
    engine.SetPause(true);
    EXPECT_EQ(controller->StackCount(), 0) << "within the first 2 s nothing opens";
    engine.SetPause(false);

    // Brings the total to about 2.1 s, just past the opening 2 s, so this loss of focus does open
    // the screen.
    RunFor(0.6);
    engine.SetFocus(false);
    EXPECT_EQ(controller->StackCount(), 1);
    engine.SetFocus(true);
    engine.SetPause(true);
    EXPECT_EQ(controller->StackCount(), 1) << "the allowance was used up";

    helper->EnableAd();
    RunFrames(300);  // the pause screen holds game time, so the 2 s never pass
    EXPECT_FALSE(helper->canShowAds);

    // Closing the screen lets game time run again, so the pending 2 s can pass. It does not stand
    // in for the closed notice, which has to be given separately.
    controller->CurrentScreen()->CloseThisScreen(true);
    RunFor(2.1);
    EXPECT_TRUE(helper->canShowAds);
    engine.SetFocus(false);
    EXPECT_EQ(controller->StackCount(), 0) << "still waiting for the closed notice";
    helper->OnPauseScreenClosed();
    // Focus is given back first, so that the next call is a new loss of focus.
    engine.SetFocus(true);
    engine.SetFocus(false);
    EXPECT_EQ(controller->StackCount(), 1);
}

}  // namespace ui_test
