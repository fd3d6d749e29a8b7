/*
 * Lends out flying resource views and swaps the looks that show how full the box is. GetResource
 * takes from the front of the queue and GiveResourceBack appends, so views take turns. A new fill
 * level starts the shrink animation at once and changes the objects only after a delay.
 */
#include "game/services/idle_earnings/IdleEarningsBoxView.h"

#include "engine/time/Task.h"
#include "game/services/idle_earnings/IdleEarningsTruckView.h"

#include <cmath>

namespace Bexfield::InternalDevelopment::IdleEarnings {

void IdleEarningsBoxView::OnCreate()
{
    // Both ends alternately, for half the list: the middle view of an odd count never flies.
    const std::size_t count = resources.size();
    // Five views are queued as 0, 4, 1, 3.
    for (std::size_t i = 0; i < count / 2; ++i) {
        queue_.push_back(resources[i]);
        queue_.push_back(resources[count - 1 - i]);
    }
}

int IdleEarningsBoxView::FillLevel(float x)
{
    // Not-a-number needs its own test: it fails all the comparisons below and would end as level
    // 3.
    if (std::isnan(x) || x < 0.0f || x >= 0.99f) {
        return 4;
    }
    if (x == 0.0f) {
        return 0;
    }
    if (x < 0.33f) {
        return 1;
    }
    return x < 0.66f ? 2 : 3;
}

eng::GameObject* IdleEarningsBoxView::GetResource()
{
    while (!queue_.empty()) {
        // References to views destroyed while pooled are dropped here until a living one turns up.
        eng::GameObject* view = queue_.front().Get();
        queue_.pop_front();
        if (view != nullptr) {
            view->SetActive(true);
            return view;
        }
    }
    return nullptr;
}

void IdleEarningsBoxView::GiveResourceBack(eng::GameObject& view)
{
    view.SetActive(false);
    queue_.emplace_back(&view);
}

void IdleEarningsBoxView::Bounce()
{
    SetAnimatorTrigger(animator.Get(), "StorageBounce");
}

void IdleEarningsBoxView::RefreshViewOnUsedCapacity(float normalizedUsedCapacity)
{
    const int level = FillLevel(normalizedUsedCapacity);
    if (level == currentViewIndex) {
        return;
    }
    // Recorded before the delay, so a repeated request for this level is ignored and an older
    // pending swap can tell it is outdated.
    currentViewIndex = level;
    SetAnimatorTrigger(animator.Get(), "IsScalingDown");
    SwapLooksLater(life_, level);
}

eng::Task IdleEarningsBoxView::SwapLooksLater(std::weak_ptr<char> life, int level)
{
    co_await eng::DelayRealMs(300);
    if (life.expired() || currentViewIndex != level) {
        co_return;  // gone, or a newer level was asked for meanwhile: the newest one shows
    }
    ShowLevel(level);
}

void IdleEarningsBoxView::ShowLevel(int level)
{
    // All looks go off first, so an object shared by two levels ends up switched on.
    for (const IdleEarningsBoxVisualData& look : visuals) {
        for (const auto& object : look.resourceViews) {
            SetObjectActive(object.Get(), false);
        }
    }
    if (level >= 0 && static_cast<std::size_t>(level) < visuals.size()) {
        for (const auto& object : visuals[static_cast<std::size_t>(level)].resourceViews) {
            SetObjectActive(object.Get(), true);
        }
    }
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
