#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/WallClock.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/util/SceneSingleton.h"
#include "game/player/characters/MultiCharacterType.h"

#include <functional>

class VehicleCharacter;

/// The park's vehicle, on the wall clock: once more than one ride is open it shows up at its boarding spot; boarded,
/// the player rides it for the vehicle's ride time and is on foot again; it shows up again `spawnTimeout` after it
/// last did, but never while it is in use or still waiting to be boarded. Ride end and return are saved, so a ride
/// goes on, or ends, across a restart.
///
/// Times are instants (UTC), saved as ISO 8601 text in UTC, so neither the device's language nor its time zone or
/// daylight saving moves them. A device clock set back never makes the ride or the wait longer than they are; a
/// clock set forward ends them no later than due.
///
/// Saved: "isUsingVehicle", "vehicleWasUsed", "currentCharacterType", "endTime", "respawnTime".
class VehicleManager final : public SceneSingleton<VehicleManager>, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kIsUsingVehicleKey = "isUsingVehicle";
    static constexpr const char* kVehicleWasUsedKey = "vehicleWasUsed";
    static constexpr const char* kCurrentCharacterTypeKey = "currentCharacterType";
    static constexpr const char* kEndTimeKey = "endTime";
    static constexpr const char* kRespawnTimeKey = "respawnTime";

    float spawnTimeout = 120.0f;  ///< seconds of wall-clock time between two showings
    bool isUsingVehicle = false;
    bool vehicleWasUsed = true;  ///< away, waiting for its return time
    MultiCharacterType currentCharacterType = MultiCharacterType::None;
    eng::WallTime endTime{};
    eng::WallTime respawnTime{};

    /// How many rides of the park are open; the vehicle shows up only with more than one. Unset, the ride registry
    /// answers (nothing is open without one).
    std::function<int()> ridesUnlocked;

    template <class V>
    void Describe(V& v)
    {
        v("spawnTimeout", spawnTimeout);
    }

    /// Starts the ride of a vehicle avatar (a kind above Main); nothing for none.
    void StartVehicleTimer(const VehicleCharacter* vehicleCharacter);
    /// The vehicle waits at its spot to be boarded.
    bool IsVehicleWaiting() const { return !vehicleWasUsed && !isUsingVehicle; }

    eng::Sink<void()> OnVehicleSpawn() { return onVehicleSpawn_; }

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    eng::WallTime Now() const;
    /// Keeps what is left of the ride and the wait when the device's clock has gone back.
    void FollowClock(eng::WallTime now);
    void ResetVehicle();
    void SpawnVehicle(eng::WallTime now);
    int RidesUnlocked() const;

    std::chrono::system_clock::duration rideLength_{};  ///< of the ride in progress
    eng::WallTime lastNow_{};
    bool clockSeen_ = false;
    eng::Signal<void()> onVehicleSpawn_;
};
