/*
 * Keeps the list of zones for the loaded stage and relays their unlock signals as one. Stage
 * loading fills the list through CollectZones and stage unloading empties it, together with the
 * connections that belong to it. Counts and indexes are worked out from that list on request.
 */
#include "game/park/zones/ZoneManager.h"

#include "engine/core/Expects.h"
#include "engine/scene/Engine.h"
#include "game/framework/stage/StageManager.h"
#include "game/park/zones/ZoneController.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>

void ZoneManager::OnCreate()
{
    if (StageManager* stages = StageManager::Instance()) {
        stageLoaded_ = stages->OnStageLoaded().Connect([this](StageManager&) { CollectZones(); });
        stageUnloaded_ = stages->OnStageUnloaded().Connect([this](StageManager&) {
            zones.clear();
            unlocks_.clear();
        });
    }
}

void ZoneManager::CollectZones()
{
    // Both lists are emptied first, so collecting twice neither lists a zone twice nor announces
    // one unlock twice.
    zones.clear();
    unlocks_.clear();
    for (eng::GameObject* object : GetEngine().FindGameObjectsWithTag(kZoneTag)) {
        auto* zone = object->GetComponent<ZoneController>();
        if (zone == nullptr) {
            continue;
        }
        // A zone without an unlockable is still listed and takes an index; it just never triggers
        // the announcement.
        zones.emplace_back(zone);
        if (UnlockableController* unlockable = zone->unlockable.Get()) {
            unlocks_.push_back(unlockable->OnUnlock().Connect([this](UnlockableController&) { onZoneUnlocked_.Emit(); }));
        }
    }
}

int ZoneManager::ZonesUnlocked() const
{
    return static_cast<int>(std::count_if(zones.begin(), zones.end(), [](const auto& ref) {
        const ZoneController* zone = ref.Get();
        return zone != nullptr && zone->Unlocked();
    }));
}

int ZoneManager::GetZoneIndex(const ZoneController& zone) const
{
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (zones[i].Get() == &zone) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ZoneManager::SkipScavangeFromZone(int index)
{
    // The sign is tested before the cast, since -1 as an unsigned size would be huge. The -1 that
    // GetZoneIndex gives for an unlisted zone therefore breaks this precondition.
    eng::Expects(index >= 0 && static_cast<std::size_t>(index) < zones.size(),
                 "ZoneManager::SkipScavangeFromZone: no zone at that index");
    if (ZoneController* zone = zones[static_cast<std::size_t>(index)].Get()) {
        zone->SkipScavenge();
    }
}
