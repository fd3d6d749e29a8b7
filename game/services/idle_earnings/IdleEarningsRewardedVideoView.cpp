/*
 * Connects the offer button to the view's signal while the view is enabled, and gives its
 * world-space canvas the main camera for input events.
 */
#include "game/services/idle_earnings/IdleEarningsRewardedVideoView.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Bexfield::InternalDevelopment::IdleEarnings {

void IdleEarningsRewardedVideoView::OnCreate()
{
    if (eng::ui::Canvas* target = canvas.Get()) {
        target->SetEventCamera(eng::Camera::Main(GetEngine()));
    }
}

// Connects on every enable, since OnDisable drops the connection.
void IdleEarningsRewardedVideoView::OnEnable()
{
    if (auto* button = GetGameObject().GetComponentInChildren<eng::ui::Button>()) {
        click_ = button->OnClick().Connect([this] { OnClick(); });
    }
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
