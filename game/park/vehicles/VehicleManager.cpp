/*
 * Runs the vehicle's cycle of away, waiting and riding from two flags and two wall-clock instants.
 * OnUpdate drives it: it first corrects both instants for a clock that went back, then ends a ride
 * that is due, then shows the vehicle again once its wait is over and enough rides are open.
 * StartVehicleTimer begins a ride and ResetVehicle puts the vehicle away. LoadSavedState rebuilds
 * the same fields from the save and caps both instants against the current time, and each change
 * of state marks the manager dirty.
 */
#include "game/park/vehicles/VehicleManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/stage/GameManager.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/park/vehicles/VehicleCharacter.h"
#include "game/player/characters/MultiCharacterPlayerController.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

namespace {

namespace chr = std::chrono;

chr::system_clock::duration Seconds(float seconds)
{
    // The value is converted as a double before the cast to clock ticks, so fractions of a second
    // count. A negative setting becomes zero, which means due at once.
    return chr::duration_cast<chr::system_clock::duration>(chr::duration<double>(std::max(0.0f, seconds)));
}

std::string Text(eng::WallTime time)
{
    return eng::FormatIso8601(time, chr::minutes(0));
}

MultiCharacterPlayerController* Player()
{
    GameManager* game = GameManager::Instance();
    return game != nullptr ? dynamic_cast<MultiCharacterPlayerController*>(game->Player()) : nullptr;
}

}  // namespace

void VehicleManager::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
    // A new game: the vehicle is away with its return already due, so it shows up with the second open ride.
    vehicleWasUsed = true;
    respawnTime = eng::WallTime{};
}

eng::WallTime VehicleManager::Now() const
{
    return GetEngine().Clock().Now();
}

int VehicleManager::RidesUnlocked() const
{
    // An assigned function replaces the ride registry completely, even when it returns 0.
    if (ridesUnlocked) {
        return ridesUnlocked();
    }
    const AttractionsManager* rides = AttractionsManager::Instance();
    return rides != nullptr ? rides->GetNumberOfAttactionsUnlocked() : 0;
}

void VehicleManager::StartVehicleTimer(const VehicleCharacter* vehicleCharacter)
{
    // A null avatar, or one of kind None or Main, leaves a ride in progress and its end time
    // untouched.
    if (vehicleCharacter == nullptr || vehicleCharacter->CharacterType() == MultiCharacterType::None ||
        vehicleCharacter->CharacterType() == MultiCharacterType::Main) {
        return;
    }
    const eng::WallTime now = Now();
    rideLength_ = Seconds(vehicleCharacter->TimeInSeconds());
    endTime = now + rideLength_;
    // vehicleWasUsed is not changed here: still false from the last showing, it keeps OnUpdate
    // from spawning the vehicle again during the ride.
    isUsingVehicle = true;
    currentCharacterType = vehicleCharacter->CharacterType();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void VehicleManager::FollowClock(eng::WallTime now)
{
    // Both instants move back by as much as the clock did. With a last reading of 100 s, a ride
    // ending at 130 s and a new reading of 40 s, the end becomes 70 s and 30 s are still left. The
    // first reading has nothing to be compared with, hence clockSeen_.
    if (clockSeen_ && now < lastNow_) {
        // The device's clock went back: what was left stays left.
        const auto back = lastNow_ - now;
        endTime -= back;
        respawnTime -= back;
        EntitySaveSystem::SaveManager::SetDirty(*this, false);
    }
    lastNow_ = now;
    clockSeen_ = true;
}

void VehicleManager::OnUpdate()
{
    const eng::WallTime now = Now();
    // Must come before the comparisons below, which would otherwise measure a clock that went back
    // against instants not yet moved.
    FollowClock(now);
    // ResetVehicle sets vehicleWasUsed, so a ride that ends after the respawn time can be followed
    // by the next showing in this same update.
    if (isUsingVehicle && now >= endTime) {
        ResetVehicle();
    }
    if (vehicleWasUsed && now >= respawnTime && RidesUnlocked() > 1) {
        SpawnVehicle(now);
    }
}

void VehicleManager::ResetVehicle()
{
    isUsingVehicle = false;
    vehicleWasUsed = true;
    currentCharacterType = MultiCharacterType::None;
    // The flags are changed whether or not there is a player, so the ride ends even when nobody
    // can be put back on foot.
    if (MultiCharacterPlayerController* player = Player()) {
        player->TryChangeCharacter(MultiCharacterType::Main);
    }
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void VehicleManager::SpawnVehicle(eng::WallTime now)
{
    vehicleWasUsed = false;
    // The wait counts from this showing, not from the end of the ride. Shown at 0 s with a timeout
    // of 120 s and ridden from 100 s to 160 s, the vehicle is due again as soon as the ride ends.
    respawnTime = now + Seconds(spawnTimeout);
    // Listeners are called after the flag and the respawn time are set, so they already see the
    // new values.
    onVehicleSpawn_.Emit();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void VehicleManager::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kIsUsingVehicleKey, isUsingVehicle);
    saveData.SetValue(kVehicleWasUsedKey, vehicleWasUsed);
    saveData.SetSerializedValue(kCurrentCharacterTypeKey, currentCharacterType);
    saveData.SetSerializedValue(kEndTimeKey, Text(endTime));
    saveData.SetSerializedValue(kRespawnTimeKey, Text(respawnTime));
}

void VehicleManager::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    const eng::WallTime now = Now();
    auto readTime = [&saveData, this](const char* key, eng::WallTime fallback) {
        const std::string text = saveData.GetSerializedValue<std::string>(key, std::string());
        // Missing and unreadable text both give the fallback, but only unreadable text is logged.
        if (text.empty()) {
            return fallback;
        }
        std::optional<eng::WallTime> time = eng::ParseIso8601(text);
        if (!time) {
            eng::log::Warn("[VehicleManager] '{}' is no date and time: {} is taken as {}", text, key, Text(fallback));
            return fallback;
        }
        return *time;
    };
    isUsingVehicle = saveData.GetValue<bool>(kIsUsingVehicleKey, false);
    vehicleWasUsed = saveData.GetValue<bool>(kVehicleWasUsedKey, true);
    currentCharacterType = saveData.GetSerializedValue<MultiCharacterType>(kCurrentCharacterTypeKey,
                                                                           MultiCharacterType::None);
    // With `now` as the fallback, a saved ride without a readable end is due to end at once.
    endTime = readTime(kEndTimeKey, now);
    // Nothing saved yet is a new game (its return is due at once); something unreadable waits a whole timeout.
    respawnTime = !saveData.data.contains(kRespawnTimeKey)
                      ? respawnTime
                      : readTime(kRespawnTimeKey, now + Seconds(spawnTimeout));

    // A clock set back while the game was closed leaves no more than a whole ride, and a whole wait, to go.
    MultiCharacterPlayerController* player = Player();
    const VehicleCharacter* vehicle = nullptr;
    if (player != nullptr) {
        for (const auto& ref : player->characters) {
            // The saved kind selects the avatar whose ride time sets the cap below; if several
            // have that kind, the last one counts.
            if (auto* avatar = dynamic_cast<const VehicleCharacter*>(ref.Get());
                avatar != nullptr && avatar->CharacterType() == currentCharacterType) {
                vehicle = avatar;
            }
        }
    }
    rideLength_ = Seconds(vehicle != nullptr ? vehicle->TimeInSeconds() : VehicleCharacter::kDefaultRideSeconds);
    // With a 60 s ride, an end saved 500 s ahead is cut to 60 s ahead. An instant already past
    // stays past, because the earlier of the two is kept.
    endTime = std::min(endTime, now + rideLength_);
    respawnTime = std::min(respawnTime, now + Seconds(spawnTimeout));
    lastNow_ = now;
    clockSeen_ = true;

    // A ride that ran out while the game was closed is resumed here too; OnUpdate then finds it
    // due and ends it through ResetVehicle.
    if (isUsingVehicle && player != nullptr) {
        player->TryChangeCharacter(currentCharacterType);
    }
}
