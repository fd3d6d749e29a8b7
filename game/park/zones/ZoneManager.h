#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/util/SceneSingleton.h"

#include <vector>

class ZoneController;

/// The played stage's zones, in the order the scene holds them: it counts the unlocked ones for the rest of the
/// game and announces each zone unlock.
class ZoneManager final : public SceneSingleton<ZoneManager> {
public:
    static constexpr const char* kZoneTag = "Zone";

    std::vector<eng::Ref<ZoneController>> zones;

    template <class V>
    void Describe(V& /*v*/)
    {
    }

    /// The zones whose own unlockable is unlocked.
    int ZonesUnlocked() const;
    /// -1 when the zone is not listed.
    int GetZoneIndex(const ZoneController& zone) const;
    void SkipScavangeFromZone(int index);
    /// Lists the active objects tagged "Zone" and listens to their unlocks.
    void CollectZones();

    eng::Sink<void()> OnZoneUnlocked() { return onZoneUnlocked_; }

protected:
    void OnCreate() override;

private:
    eng::ScopedConnection stageLoaded_;
    eng::ScopedConnection stageUnloaded_;
    std::vector<eng::ScopedConnection> unlocks_;
    eng::Signal<void()> onZoneUnlocked_;
};
