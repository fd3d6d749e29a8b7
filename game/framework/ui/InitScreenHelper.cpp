/*
 * Asks the screen controller to open the authored in-game screen once, at start.
 */
#include "game/framework/ui/InitScreenHelper.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/ui/ScreenController.h"

namespace Merrowin::UI {

void InitScreenHelper::OnStart()
{
    // An unset template ends the start without a log line, unlike the missing controller below.
    if (!inGameScreen.IsSet()) {
        return;
    }
    ScreenController* controller = screenController.Get();
    if (controller == nullptr) {
        eng::log::Warn("[InitScreenHelper] {} has no screen controller; the in-game screen stays closed",
                       GetGameObject().Name());
        return;
    }
    controller->OpenScreen(inGameScreen);
}

}  // namespace Merrowin::UI
