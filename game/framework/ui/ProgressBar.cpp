/*
 * Keeps the target apart from the value on display: SetValue records the target, then either jumps
 * to it or lets a tween move `currentValue`, and UpdateState carries each step to the widgets.
 */
#include "game/framework/ui/ProgressBar.h"

#include "engine/tween/Tweens.h"
#include "game/framework/util/ObjectExtensions.h"

eng::Promise<void> ProgressBar::SetValue(float newValue, bool instant)
{
    eng::Promise<void> reached;
    value = newValue;
    // Stopped before either branch, or the earlier tween would go on overwriting `currentValue`.
    tween_.Kill(false);
    if (instant) {
        currentValue = newValue;
        UpdateState();
        return eng::Promise<void>::Resolved();
    }
    // The time is fixed, not the speed: 0.2 to 0.8 and 0.2 to 0.3 both take 0.3 s.
    tween_ = eng::TweensOf(GetEngine())
                 .To([this] { return currentValue; },
                     [this](float shown) {
                         currentValue = shown;
                         UpdateState();
                     },
                     newValue, kDuration)
                 .SetLink(*this)
                 .OnComplete([reached] { reached.Resolve(); });
    return reached;
}

void ProgressBar::SetActive(bool newActive, bool /*instant*/)
{
    if (newActive == active) {
        return;
    }
    active = newActive;
    UpdateState();
}

void ProgressBar::UpdateState()
{
    // Only the content is switched; the slider and fill are still written while it is hidden, so
    // they are current when it shows.
    ObjectExtensions::ToggleActive(content.Get(), active && ActiveSelf());
    if (eng::ui::Slider* bar = slider.Get()) {
        bar->SetValue(currentValue);
    }
    if (eng::ui::Image* image = fill.Get()) {
        image->SetFillAmount(currentValue);
    }
}
