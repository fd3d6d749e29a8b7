#include "game/park/zones/ZoneManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/framework/stage/StageManager.h"
#include "game/park/zones/ZoneController.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>

int ZoneManager::ZonesUnlocked() const
{
    return static_cast<int>(std::count_if(zones.begin(), zones.end(), [](const auto& zone) {
        return zone && zone->Unlocked();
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

void ZoneManager::OnCreate()
{
    if (StageManager* stages = StageManager::Instance()) {
        stageLoaded_ = stages->OnStageLoaded().Connect([this](StageManager&) { CollectZones(); });
        stageUnloaded_ = stages->OnStageUnloaded().Connect([this](StageManager&) { Clear(); });
    }
}

void ZoneManager::OnManagerDestroy() { Clear(); }

void ZoneManager::Clear()
{
    unlocks_.clear();
    zones.clear();
}

void ZoneManager::CollectZones()
{
    for (eng::GameObject* object : GetEngine().FindGameObjectsWithTag(kZoneTag)) {
        ZoneController* zone = object->GetComponent<ZoneController>();
        if (zone == nullptr) {
            continue;
        }
        zones.emplace_back(zone);
        if (UnlockableController* unlockable = zone->unlockable.Get()) {
            unlocks_.push_back(unlockable->OnUnlock().Connect([this](UnlockableController&) { onZoneUnlocked_.Emit(); }));
        }
    }
}
