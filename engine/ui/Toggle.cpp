/*
 * Holds the on/off state; Click checks interactability and goes through SetIsOn, which updates the
 * graphic before notifying, so listeners see both in step.
 */
#include "engine/ui/Toggle.h"

namespace eng::ui {

void Toggle::SetIsOn(bool value, bool notify)
{
    if (isOn_ == value) {
        return;
    }
    isOn_ = value;
    ShowGraphic();
    if (notify) {
        onValueChanged_.Emit(isOn_);
    }
}

bool Toggle::Click()
{
    if (!IsInteractable()) {
        return false;
    }
    SetIsOn(!isOn_);
    return true;
}

void Toggle::ShowGraphic()
{
    if (Graphic* mark = graphic.Get()) {
        mark->SetEnabled(isOn_);
    }
}

}  // namespace eng::ui
