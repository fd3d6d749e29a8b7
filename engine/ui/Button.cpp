/*
 * Pointer clicks and direct calls share one path, which emits only while interactable.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

bool Button::Click()
{
    if (!IsInteractable()) {
        return false;
    }
    onClick_.Emit();
    return true;
}

}  // namespace eng::ui
