/*
 * Turns a toggle's value changes into OnSelect, passing on switch-ons and dropping switch-offs.
 */
#include "game/framework/ui/TabButtonController.h"

void TabButtonController::OnCreate()
{
    if (eng::ui::Toggle* target = toggle.Get()) {
        changed_ = target->OnValueChanged().Connect([this](bool isOn) {
            if (isOn) {
                onSelect_.Emit(*this);
            }
        });
    }
}

bool TabButtonController::IsOn() const
{
    const eng::ui::Toggle* target = toggle.Get();
    return target != nullptr && target->IsOn();
}

void TabButtonController::SetIsOn(bool isOn)
{
    eng::ui::Toggle* target = toggle.Get();
    // Skipping an equal value ends the recursion when an OnSelect listener sets this tab on again.
    if (target == nullptr || target->IsOn() == isOn) {
        return;
    }
    target->SetIsOn(isOn);
}
