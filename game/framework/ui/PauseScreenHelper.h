#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/framework/ui/ScreenTemplate.h"

namespace Merrowin::UI {

class ScreenController;

/// Opens the pause screen when the application is paused or loses focus, at most once per allowance: the allowance
/// comes 2 s of game time after the start and after each EnableAd(), and a pause screen opened uses it up. A second
/// pause screen also needs OnPauseScreenClosed() first.
class PauseScreenHelper final : public eng::Component {
public:
    /// Seconds of game time from the start (or EnableAd) until a pause screen may open.
    static constexpr double kAllowanceDelay = 2.0;

    eng::Ref<ScreenController> screenController;
    ScreenTemplate pauseScreen;
    bool isPauseOpen = false;
    bool canShowAds = false;

    template <class V>
    void Describe(V& v)
    {
        v("screenController", screenController);
        v("pauseScreen", pauseScreen);
    }

    /// Grants the allowance again after the delay.
    void EnableAd();
    void DisableAd() { canShowAds = false; }
    void OnPauseScreenClosed() { isPauseOpen = false; }
    void OpenPause(bool pause);

protected:
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnFocus(bool hasFocus) override;

private:
    eng::Routine Allowance();
};

}  // namespace Merrowin::UI
