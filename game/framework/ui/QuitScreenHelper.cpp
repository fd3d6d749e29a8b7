#include "game/framework/ui/QuitScreenHelper.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/framework/ui/ScreenController.h"

namespace Merrowin::UI {

void QuitScreenHelper::OnUpdate()
{
    if (!quitScreen.IsSet() || !GetEngine().GetInput().GetKeyDown(eng::Key::Back)) {
        return;
    }
    ScreenController* controller = screenController.Get();
    Screen<>* current = controller != nullptr ? controller->CurrentScreen() : nullptr;
    if (current == nullptr) {
        return;
    }
    // A quit screen already closing counts as gone: the key opens a fresh one.
    if (!current->IsClosing() && quitScreen.IsOfClass(GetEngine(), current->TypeName())) {
        controller->CloseScreen(quitScreen, false);
    } else {
        controller->OpenScreen(quitScreen);
    }
}

}  // namespace Merrowin::UI
