/*
 * Forwards the unlock of a watched unlockable to analytics. The target is settled at creation,
 * connected on enable and released on disable, while the id component and the manager are looked
 * up only when the unlock fires.
 */
#include "game/services/analytics/WorkerCustomEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CustomEventsID.h"

void WorkerCustomEvent::OnCreate()
{
    // A target set beforehand wins; the object's own unlockable is only the fallback.
    if (!unlockable) {
        unlockable = GetGameObject().GetComponent<UnlockableController>();
    }
}

void WorkerCustomEvent::OnEnable()
{
    UnlockableController* watched = unlockable.Get();
    if (watched == nullptr) {
        eng::log::Warn("[WorkerCustomEvent] {}: no unlockable to report", GetGameObject().Name());
        return;
    }
    unlocked_ = watched->OnUnlock().Connect([this](UnlockableController&) {
        const CustomEventsID* id = eventsID.Get();
        AnalyticsManager* analytics = AnalyticsManager::Instance();
        if (id == nullptr || analytics == nullptr) {
            return;
        }
        analytics->UnlockCustomEvent(id->ID());
    });
}

void WorkerCustomEvent::OnDisable()
{
    unlocked_.Reset();
}
