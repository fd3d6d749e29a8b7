/*
 * Searches for the screen on each click instead of keeping a reference, and does nothing when none
 * is found.
 */
#include "game/framework/ui/CloseButtonController.h"

#include "engine/scene/GameObject.h"
#include "game/framework/ui/Screen.h"

void CloseButtonController::Execute()
{
    if (auto* screen = GetGameObject().GetComponentInParent<Merrowin::UI::Screen<>>()) {
        screen->CloseThisScreen(false);
    }
}
