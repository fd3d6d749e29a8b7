/*
 * Switches a pair of locked and unlocked objects according to one tutorial milestone. Enabling the
 * gate makes sure the tutorial knows the tag, shows the current look and then subscribes; each
 * signal runs UpdateState, which asks the tutorial again instead of remembering an answer.
 * Disabling drops the subscription.
 */
#include "game/progression/unlocks/OnboardingBasedUnlockableController.h"

#include "engine/core/Log.h"
#include "game/progression/tutorial/OnboardingManager.h"

namespace {

void ToggleActive(eng::GameObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

}  // namespace

bool OnboardingBasedUnlockableController::IsUnlocked() const
{
    const OnboardingManager* manager = OnboardingManager::Instance();
    return manager == nullptr || manager->HasReachedMilestone(milestone);
}

void OnboardingBasedUnlockableController::UpdateState(bool /*instant*/)
{
    const bool open = IsUnlocked();
    ToggleActive(lockedState.Get(), !open);
    ToggleActive(unlockedState.Get(), open);
}

void OnboardingBasedUnlockableController::OnEnable()
{
    OnboardingManager* manager = OnboardingManager::Instance();
    if (manager == nullptr) {
        eng::log::Warn("[OnboardingBasedUnlockableController] No tutorial in the scene: \"{}\" opens without waiting "
                       "for \"{}\"",
                       GetGameObject().Name(), milestone);
        UpdateState(true);
        return;
    }
    // A tag that is already set must be skipped here, since writing false would undo the reached
    // milestone.
    if (!manager->GetTag(milestone)) {
        manager->SetTag(milestone, false);  // the tutorial now keeps (and saves) the tag it is waited on for
    }
    // Refreshing on every enable catches a milestone reached while the gate was disabled and not
    // listening.
    UpdateState(true);
    milestoneReached_ = manager->MilestoneReached().Connect([this] { UpdateState(false); });
}

void OnboardingBasedUnlockableController::OnDisable()
{
    milestoneReached_.Reset();
}
