#pragma once

#include "engine/data/ReadContext.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}
namespace IdleFramework {
class UpgradeData;
}

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// What one station's resource delivers per level: the truck's load and the box's room, and the two upgrades that
/// raise them.
struct ResourceData {
    std::string id;                    ///< the resource's currency id ("wood", "iron", "glass")
    std::vector<int> truckCapacities;  ///< the truck's load by truck level (index = level)
    std::shared_ptr<IdleFramework::UpgradeData> truckUpgradeData;
    std::vector<int> storageCapacities;  ///< the box's room by box level
    std::shared_ptr<IdleFramework::UpgradeData> storageUpgradeData;

    template <class V>
    void Describe(V& v)
    {
        v("id", id);
        v("truckCapacities", truckCapacities);
        v("truckUpgradeData", truckUpgradeData);
        v("storageCapacities", storageCapacities);
        v("storageUpgradeData", storageUpgradeData);
    }
    void Validate(eng::data::ReadContext& context);
};

/// The tuning every idle-earnings station shares (data/records/idle_earnings.json). Seconds are real seconds unless
/// a field says game seconds.
struct IdleEarningsConfig {
    std::string id;
    std::vector<ResourceData> resourceData;
    float totalUnloadTime = 1.0f;   ///< a full truck unloads over this
    float totalCollectTime = 3.0f;  ///< the player takes the whole box over this
    int truckTravelTime = 60;       ///< a trip, away until back (game seconds while playing; wall seconds offline)
    float truckDelayToMoveAfterNonFullBox = 1.0f;        ///< game seconds the truck waits after unloading
    float truckComebackTimeThresholdOnboarding = 5.0f;  ///< trip seconds left when the drive back starts, in the tutorial
    float truckComebackTimeThreshold = 3.0f;            ///< the same afterwards
    int truckWaitTimeToOffWhenUnlocked = 3;  ///< the first station's truck stays this long for the tutorial
    int truckTimerUIActivationDelay = 1;     ///< before the trip timer shows
    int truckRvDuration = 180;               ///< a speed-up lasts this long
    int truckRvCooldownTime = 300;           ///< after a speed-up, before the offer returns
    int truckRvDailyLimit = 3;               ///< speed-ups per day; 0 for no limit
    float resourceAnimationJourneyDuration = 0.4f;  ///< one resource's arc flight
    float walkSpeed = 1.2f;                         ///< the attendant, units per second
    float resourceCheckingAnimationChance = 0.3f;   ///< the attendant stops to inspect the box at a waypoint
    float maxWaypointDistanceToSwitchNext = 0.1f;   ///< a waypoint this close counts as reached
    float runSpeed = 4.0f;
    double helperOffloadingStartTimeBeforeTruckArrive = 3.0;  ///< the attendant's offloading pose starts this early

    template <class V>
    void Describe(V& v)
    {
        v("resourceData", resourceData);
        v("totalUnloadTime", totalUnloadTime);
        v("totalCollectTime", totalCollectTime);
        v("truckTravelTime", truckTravelTime);
        v("truckDelayToMoveAfterNonFullBox", truckDelayToMoveAfterNonFullBox);
        v("truckComebackTimeThresholdOnboarding", truckComebackTimeThresholdOnboarding);
        v("truckComebackTimeThreshold", truckComebackTimeThreshold);
        v("truckWaitTimeToOffWhenUnlocked", truckWaitTimeToOffWhenUnlocked);
        v("truckTimerUIActivationDelay", truckTimerUIActivationDelay);
        v("truckRvDuration", truckRvDuration);
        v("truckRvCooldownTime", truckRvCooldownTime);
        v("truckRvDailyLimit", truckRvDailyLimit);
        v("resourceAnimationJourneyDuration", resourceAnimationJourneyDuration);
        v("walkSpeed", walkSpeed);
        v("resourceCheckingAnimationChance", resourceCheckingAnimationChance);
        v("maxWaypointDistanceToSwitchNext", maxWaypointDistanceToSwitchNext);
        v("runSpeed", runSpeed);
        v("helperOffloadingStartTimeBeforeTruckArrive", helperOffloadingStartTimeBeforeTruckArrive);
    }
    void Validate(eng::data::ReadContext& context);

    /// The entry of resource `id`, or null (logged once per id) when the record has none or has it twice: an
    /// authoring error that stops that station's set-up.
    const ResourceData* GetResourceData(std::string_view id) const;

private:
    mutable std::map<std::string, std::size_t, std::less<>> table_;  ///< index into resourceData
    mutable std::vector<std::string> duplicates_;
    mutable bool built_ = false;
};

/// The loaded configuration records, by id.
class IdleEarningsConfigs {
public:
    static constexpr const char* kFile = "idle_earnings.json";

    static IdleEarningsConfigs* Current();
    static IdleEarningsConfigs& Of(eng::Engine& engine);

    /// Reads records/idle_earnings.json; problems are logged with file, record and field. A missing file is no
    /// error (a park without stations); an unusable one gives false.
    bool Load(const std::filesystem::path& recordsDir);
    /// Adds a record made by code (tests); replaces one of the same id.
    std::shared_ptr<IdleEarningsConfig> Add(IdleEarningsConfig config);
    std::shared_ptr<IdleEarningsConfig> Find(std::string_view id) const;

private:
    std::vector<std::shared_ptr<IdleEarningsConfig>> configs_;
};

// Scenes name the record by id ("config": "stations").
bool FromJson(const nlohmann::json& json, std::shared_ptr<IdleEarningsConfig>& record,
              eng::data::ReadContext& context);
nlohmann::json ToJson(const std::shared_ptr<IdleEarningsConfig>& record);

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
