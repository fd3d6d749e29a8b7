/*
 * Reduces the unlock state of several watched objects to one open or closed result and mirrors it
 * in two game objects. Connections to the watched objects last from enable to disable. Enable and
 * start evaluate at once, while an unlock event starts a routine that evaluates on the next frame.
 * Listeners hear only changes of the result, so repeated evaluations are harmless.
 */
#include "game/progression/unlocks/UnlockableFeatureController.h"

#include "game/progression/unlocks/UnlockableController.h"
#include "game/framework/util/ObjectExtensions.h"

#include <algorithm>

namespace {

// An unlocked object that is inactive in the hierarchy does not count, so hiding one can close the
// feature at the next evaluation.
bool Counts(const eng::Ref<UnlockableController>& entry)
{
    const UnlockableController* unlockable = entry.Get();
    return unlockable != nullptr && unlockable->Unlocked() && unlockable->GetGameObject().ActiveInHierarchy();
}

}  // namespace

void UnlockableFeatureController::OnCreate()
{
    ObjectExtensions::ToggleActive(unlockedState.Get(), false);
}

void UnlockableFeatureController::OnEnable()
{
    // Dropping old connections first keeps one unlock from being handled twice.
    subscriptions_.clear();
    for (const eng::Ref<UnlockableController>& entry : unlockables) {
        if (UnlockableController* unlockable = entry.Get()) {
            subscriptions_.emplace_back(
                unlockable->OnUnlock().Connect([this](UnlockableController& sender) { Unlockable_OnUnlock(sender); }));
        }
    }
    Evaluate();
}

void UnlockableFeatureController::OnStart()
{
    Evaluate();
}

void UnlockableFeatureController::OnDisable()
{
    subscriptions_.clear();
}

void UnlockableFeatureController::Unlockable_OnUnlock(UnlockableController& /*sender*/)
{
    StartRoutine(EvaluateNextFrame());
}

eng::Routine UnlockableFeatureController::EvaluateNextFrame()
{
    co_await eng::NextFrame();
    Evaluate();
}

void UnlockableFeatureController::Evaluate()
{
    // An empty entry (never authored, or its object is gone) leaves the feature as it was.
    if (unlockedState.Get() == nullptr || unlockables.empty() ||
        std::any_of(unlockables.begin(), unlockables.end(), [](const auto& entry) { return entry.Get() == nullptr; })) {
        return;
    }
    // With one object unlocked and one locked, And gives false and Or gives true. The list is not
    // empty here; all_of over an empty list would be true and open the feature.
    const bool result = mode == SelectionMode::And ? std::all_of(unlockables.begin(), unlockables.end(), Counts)
                                                   : std::any_of(unlockables.begin(), unlockables.end(), Counts);
    ObjectExtensions::ToggleActive(unlockedState.Get(), result);
    ObjectExtensions::ToggleActive(lockedState.Get(), !result);
    // Compared before the overwrite and emitted after it, so a listener that reads Unlocked() sees
    // the new result. A first result of false emits nothing, because the flag starts as false.
    const bool changed = result != unlocked_;
    unlocked_ = result;
    if (changed) {
        onChange_.Emit();
    }
}
