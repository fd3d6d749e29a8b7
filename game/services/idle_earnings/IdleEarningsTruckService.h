#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/time/Task.h"
#include "game/services/idle_earnings/IdleEarningsServiceBase.h"
#include "game/services/idle_earnings/IdleEarningsTruckView.h"

#include <glm/vec3.hpp>

#include <string>

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// A station's delivery truck: its trips (away for the travel time, twice as fast while boosted), its load and
/// capacity labels, its trip timer, its drive animations and sounds, and the stored time of its last departure.
class IdleEarningsTruckService final : public IdleEarningsServiceBase {
public:
    static constexpr const char* kTruckLevelKey = "IdleEarningsTruckLevel_";
    static constexpr const char* kTruckOfTimeKey = "IdleEarningsTruckOfTime_";

    IdleEarningsTruckService(const ResourceData& resourceData, std::shared_ptr<const IdleEarningsConfig> config,
                             IdleEarningsTruckView& view, bool isBoosted);

    /// One frame of the trip (`deltaTime` in game seconds); the seconds still to run.
    double UpdateTimer(float deltaTime);
    /// Drives in or out after `delay` game seconds; leaving while away, or coming in while at the station, does
    /// nothing.
    void Move(bool toInside, float delay);
    void SetActiveTimer(bool isActive);
    void SpeedUpProcess(bool isBoosted);
    /// The truck stands off-stage at once, at least the drive-back threshold from its return.
    void StartWaitingInstant();
    void SetResourceAmountToMax();
    void SetResourceAmountToZero();
    void ReduceResourceAmount();
    void UpdateCapacityUI();
    /// Wall seconds since the stored departure: 0 when none is stored or the clock stands before it.
    float GetRealTimeDifferenceSinceLastScreenOff() const;
    /// Whether a departure is stored that has not been delivered yet.
    bool HasStoredDeparture() const;
    glm::vec3 GetResourceSpawnPoint() const;
    void PlayEngineStartSound();
    void SetActiveBeepSound(bool isActive);
    void SetActiveFTUEAnimations(bool isActive);
    void CallUnlockAnimation();
    void SetLastOffScreenTime(bool toInside);
    /// Forgets the stored departure: its trip has been delivered (the truck arrived, or the time the game was closed
    /// was counted), so no later start counts it again.
    void ClearDeparture();
    void OnDriveBack();

    int TruckLevel() const;
    /// Stores the level (kept within the capacity list) and refreshes the capacity labels.
    void SetTruckLevel(int level);
    int Capacity() const;
    int LevelCount() const { return static_cast<int>(_resourceData.truckCapacities.size()); }
    std::string TruckOfDateTime() const;

    bool IsBoosted() const { return isBoosted_; }
    bool IsMoving() const { return isMoving_; }
    bool IsOffScreen() const { return isOffScreen_; }
    /// The drive running now (or last) is the one back to the station.
    bool IsDrivingIn() const { return drivingIn_; }
    double RemainingTime() const { return _remainingTruckOffTime; }
    int currentResourceAmount = 0;

    eng::Sink<void(bool)> OnTruckJourneyDone() { return onTruckJourneyDone_; }

private:
    void JourneyDone(bool toInside);
    void ShowLoad();
    void ShowProgress();
    std::string Key(const char* prefix) const { return prefix + _resourceData.id; }
    eng::Task MoveAfter(std::weak_ptr<char> life, bool toInside, float delay);
    eng::Task SwitchTimerLater(std::weak_ptr<char> life, bool isActive, unsigned generation);

    eng::Ref<IdleEarningsTruckView> _truckView;
    ResourceData _resourceData;
    double _remainingTruckOffTime = 0.0;
    bool isBoosted_ = false;
    bool isMoving_ = false;
    bool isOffScreen_ = false;
    bool drivingIn_ = false;
    unsigned timerGeneration_ = 0;  ///< the latest show or hide of the timer wins, whichever finishes its wait first
    eng::Signal<void(bool)> onTruckJourneyDone_;
    eng::ScopedConnection animationDone_;
    eng::ScopedConnection driveBackStart_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
