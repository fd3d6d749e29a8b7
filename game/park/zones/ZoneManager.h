#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/util/SceneSingleton.h"

#include <vector>

class StageManager;
class UnlockableController;
class ZoneController;

/// The registry of the park's zones: when a stage has loaded it collects every active object tagged "Zone" that
/// carries a zone, in the order the scene gives them, and announces each zone's unlock.
class ZoneManager final : public SceneSingleton<ZoneManager> {
public:
    static constexpr const char* kZoneTag = "Zone";

    std::vector<eng::Ref<ZoneController>> zones;

    /// The number of registered zones that are unlocked.
    int ZonesUnlocked() const;
    /// The zone's place in the list, -1 when it is not registered.
    int GetZoneIndex(const ZoneController& zone) const;
    /// Lists the active objects tagged "Zone" and listens to their unlocks.
    void CollectZones();

    eng::Sink<void()> OnZoneUnlocked() { return onZoneUnlocked_; }

protected:
    void OnCreate() override;
    void OnManagerDestroy() override;

private:
    void Clear();

    std::vector<eng::ScopedConnection> unlocks_;
    eng::Signal<void()> onZoneUnlocked_;
    eng::ScopedConnection stageLoaded_;
    eng::ScopedConnection stageUnloaded_;
};
