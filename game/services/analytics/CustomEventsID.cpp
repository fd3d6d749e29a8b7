/*
 * Ties the unlock signal of an unlockable on the same object to an analytics event for as long as
 * the component is enabled.
 */
#include "game/services/analytics/CustomEventsID.h"

#include "engine/scene/GameObject.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/analytics/AnalyticsManager.h"

void CustomEventsID::OnEnable()
{
    if (!unlockEvent) {
        return;
    }
    auto* unlockable = GetGameObject().GetComponent<UnlockableController>();
    if (unlockable == nullptr) {
        return;
    }
    unlocked_ = unlockable->OnUnlock().Connect([this](UnlockableController&) {
        // Looked up when the unlock happens, so the manager may appear after this component was
        // enabled.
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            analytics->UnlockCustomEvent(id);
        }
    });
}

void CustomEventsID::OnDisable()
{
    unlocked_.Reset();
}
