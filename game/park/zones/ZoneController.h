#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/park/zones/ZoneState.h"

#include <string>
#include <vector>

#include "game/park/zones/ZoneAnimatorController.h"
#include "game/park/zones/ZoneResourcesController.h"
#include "game/progression/unlocks/UnlockableController.h"

/// One park zone (tagged "Zone"): bought at its gate, it reads its nodes in the background on the first payment,
/// places them once paid, opens, and lets its ride be bought once every node is gathered out. Each unlock of a zone
/// completes a mission of the game manager. Saved: "zoneState" (a zone saved while scavenging resumes ready for
/// it, and sends "started" again on its next hit).
class ZoneController final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kZoneStateKey = "zoneState";

    eng::Ref<ZoneResourcesController> zoneResources;
    eng::Ref<UnlockableController> unlockable;            ///< the zone's own price, paid at its gate
    eng::Ref<UnlockableController> attractionUnlockable;  ///< the zone's ride
    eng::Ref<ZoneAnimatorController> zoneAnimator;        ///< below the zone, found at creation; may be absent
    ZoneState zoneState = ZoneState::Locked;

    template <class V>
    void Describe(V& v)
    {
        v("zoneResources", zoneResources);
        v("unlockable", unlockable);
        v("attractionUnlockable", attractionUnlockable);
        v("zoneState", zoneState);
    }

    ZoneResourcesController* ZoneResources() const { return zoneResources.Get(); }
    ZoneState GetZoneState() const { return zoneState; }
    /// The zone's own unlockable is unlocked.
    bool Unlocked() const;
    /// The zone's ride may be bought.
    bool Completed() const;
    /// The zone's analytics id (its CustomEventsID), else its name.
    std::string AnalyticsId() const;

    void CheckIfRideIsUnlockable();
    /// Does nothing (the developer option asks it anyway).
    void SkipScavenge() {}

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void TryInitResources(ZoneState state);
    void ResourcesMade();
    void SendScavengingEvent();
    void Spent();
    void CostPaid();
    void Unlocked(UnlockableController& unlockable);
    void UnlockAnimationDone();
    void SetState(ZoneState state);

    eng::ScopedConnection resourceInit_;
    eng::ScopedConnection unlock_;
    eng::ScopedConnection costPaid_;
    eng::ScopedConnection spend_;
    eng::ScopedConnection animation_;
    std::vector<eng::ScopedConnection> nodes_;
    eng::Ref<UnlockableController> missionUnlockable_;  ///< what the game manager was handed on enable
};
