/*
 * Shows how long a station's speed-up still runs. The presenter's activation signal sets the count
 * and shows the holder; OnUpdate then takes off one second at a time and hides the holder at zero.
 */
#include "game/services/idle_earnings/IdleEarningsTruckSpeedRvRemainingTimeShower.h"

#include "engine/scene/Engine.h"
#include "game/services/idle_earnings/IdleEarningsPresenter.h"
#include "game/services/idle_earnings/IdleEarningsTruckView.h"

#include <fmt/format.h>

namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::UI {

void IdleEarningsTruckSpeedRvRemainingTimeShower::OnCreate()
{
    SetObjectActive(holder.Get(), false);
    activated_ = IdleEarningsPresenter::OnResourceRVActivated().Connect(
        [this](int duration, int remaining, const std::string& id) { Activated(duration, remaining, id); });
}

void IdleEarningsTruckSpeedRvRemainingTimeShower::Activated(int duration, int remaining, const std::string& id)
{
    // The signal is shared by the stations, so those for other resources are passed over.
    if (id != resourceId) {
        return;
    }
    _currentSeconds = remaining;
    _duration = duration;
    _isActive = true;
    _lastTimeCheck = GetEngine().GetTime().GameTime();
    // The texts are written before the holder shows, so an earlier countdown's last values never
    // appear.
    Refresh();
    SetObjectActive(holder.Get(), true);
}

void IdleEarningsTruckSpeedRvRemainingTimeShower::Refresh()
{
    // With 125 of 300 seconds left the label reads "2m5s" and the fill is about 0.42.
    SetLabelText(timer.Get(), fmt::format("{}m{}s", _currentSeconds / 60, _currentSeconds % 60));
    if (eng::ui::Image* fill = fillImage.Get(); fill != nullptr && _duration > 0) {
        fill->SetFillAmount(static_cast<float>(_currentSeconds) / static_cast<float>(_duration));
    }
}

void IdleEarningsTruckSpeedRvRemainingTimeShower::OnUpdate()
{
    if (!_isActive) {
        return;
    }
    const double now = GetEngine().GetTime().GameTime();
    // Game time is compared, so the countdown stands still while game time does.
    if (now - _lastTimeCheck < 1.0) {
        return;
    }
    --_currentSeconds;
    _lastTimeCheck = now;
    Refresh();
    if (_currentSeconds <= 0) {
        _isActive = false;
        SetObjectActive(holder.Get(), false);
    }
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::UI
