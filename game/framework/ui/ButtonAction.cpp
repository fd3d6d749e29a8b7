/*
 * Connects Execute to the button's click on enable, keeping a button it had to look up for later
 * enables.
 */
#include "game/framework/ui/ButtonAction.h"

#include "engine/scene/GameObject.h"

void ButtonAction::OnEnable()
{
    // A reference that reports itself stale is not replaced by the object's own button.
    if (!button && !button.IsStale()) {
        button = GetGameObject().GetComponent<eng::ui::Button>();
    }
    if (eng::ui::Button* target = button.Get()) {
        clicked_ = target->OnClick().Connect([this] { Execute(); });
    }
}
