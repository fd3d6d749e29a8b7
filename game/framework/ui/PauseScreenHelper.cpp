/*
 * Guards the pause screen with two flags: `canShowAds`, granted by a timed routine, and
 * `isPauseOpen`, held until OnPauseScreenClosed. Losing focus and being paused both lead to
 * OpenPause, which checks the flags; returning to the game opens nothing.
 */
#include "game/framework/ui/PauseScreenHelper.h"

#include "game/framework/ui/ScreenController.h"

namespace Merrowin::UI {

void PauseScreenHelper::OnStart()
{
    StartRoutine(Allowance());
}

void PauseScreenHelper::EnableAd()
{
    StartRoutine(Allowance());
}

eng::Routine PauseScreenHelper::Allowance()
{
    co_await eng::WaitSeconds(kAllowanceDelay);  // game time: no allowance accrues while the game is frozen
    canShowAds = true;
}

void PauseScreenHelper::OnPause(bool paused)
{
    if (paused) {
        OpenPause(true);
    }
}

void PauseScreenHelper::OnFocus(bool hasFocus)
{
    if (!hasFocus) {
        OpenPause(true);
    }
}

void PauseScreenHelper::OpenPause(bool pause)
{
    ScreenController* controller = screenController.Get();
    if (!pauseScreen.IsSet() || controller == nullptr || !pause || isPauseOpen || !canShowAds) {
        return;
    }
    // Both flags change before the screen opens, so a pause and a focus loss arriving together
    // open one screen, not two.
    isPauseOpen = true;
    canShowAds = false;
    controller->OpenScreen(pauseScreen);
}

}  // namespace Merrowin::UI
