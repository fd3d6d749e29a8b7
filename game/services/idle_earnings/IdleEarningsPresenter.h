#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Component.h"
#include "engine/time/Task.h"
#include "game/services/idle_earnings/IdleEarningsBoxService.h"
#include "game/services/idle_earnings/IdleEarningsConfig.h"
#include "game/services/idle_earnings/IdleEarningsHelperService.h"
#include "game/services/idle_earnings/IdleEarningsRewardedVideoService.h"
#include "game/services/idle_earnings/IdleEarningsTruckService.h"
#include "game/services/idle_earnings/IdleEarningsUpgradeService.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace IdleFramework {
class CurrencyData;
}

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// One idle-earnings station: a truck that brings one material on timed trips, also while the game is closed, into
/// a storage box the player empties by walking in; an attendant beside the box; two capacity upgrades; and a
/// rewarded-video offer that runs the truck's trip twice as fast. Its state lives in the stored settings. It sits
/// under its unlockable's bought look, so it comes into being when the station is first bought, and again at every
/// start afterwards.
class IdleEarningsPresenter final : public eng::Component {
public:
    static constexpr const char* kIsUnlockedKey = "IdleEarningsIsUnlocked_";
    static constexpr const char* kTutorialKey = "IdleEarningsTutorial";

    std::shared_ptr<IdleEarningsConfig> config;
    std::shared_ptr<IdleFramework::CurrencyData> earnedCurrency;  ///< its id picks the station's resource
    eng::Ref<IdleEarningsTruckView> truckView;
    eng::Ref<IdleEarningsBoxView> boxView;
    eng::Ref<IdleEarningsHelperView> helperView;
    std::vector<eng::Ref<IdleEarningsUpgradeView>> upgradeViews;
    std::vector<eng::Ref<IdleEarningsRewardedVideoView>> rewardedViews;

    template <class V>
    void Describe(V& v)
    {
        v("config", config);
        v("earnedCurrency", earnedCurrency);
        v("truckView", truckView);
        v("boxView", boxView);
        v("helperView", helperView);
        v("upgradeViews", upgradeViews);
        v("rewardedViews", rewardedViews);
    }

    /// The resource's id, or "" without a currency.
    std::string ResourceId() const;
    bool IsUnlocked() const;
    void SetUnlocked(bool unlocked);
    /// One flag for every station: set until the first truck of any station unloads.
    bool IsTutorial() const;
    void SetTutorial(bool tutorial);
    bool IsTruckOff() const { return _truckService != nullptr && _truckService->IsOffScreen(); }
    bool HasAnyResourcesInBox() const { return _boxService != nullptr && _boxService->ResourceAmountOnBox() > 0; }
    eng::Transform* OnboardingCameraTruckTransform() const;
    eng::Transform* OnboardingCameraStorageTransform() const;
    eng::Transform* OnboardingCollectAreaTransform() const;

    void Initialize(bool sendTruckIfNotFull);
    /// The station's first wake: stores itself as unlocked, reports "itemUnlocked" and sends its truck (after the
    /// tutorial's wait while the tutorial runs).
    void Unlock();
    void SetActiveViews(bool isActive);
    void SetActiveTruckRv(bool isActive);
    /// The player walked into the box: it hands its resources over and, at the station, the truck leaves.
    void SendTruck(eng::Transform* player, glm::vec3 position);
    /// A drive ended; on arrival the truck unloads into the box.
    void BeginUnloadResources(bool toInside);
    void HandleUpgrade(IdleEarningsUpgradeType upgradeType);
    void HandleRewarded(IdleEarningRewardedVideoType type);
    void HandleEndSpeedUp(bool hasLastUsageTime, eng::WallTime lastUsageTime);

    bool IsInitialized() const { return _isInitialized; }
    bool IsUnloadingResources() const { return _isUnloadingResources; }
    /// Trips counted for the time the game was closed when this run started, and the resources they put in the box.
    long long OfflineTrips() const { return offlineTrips_; }
    int OfflineDelivered() const { return offlineDelivered_; }

    IdleEarningsTruckService* TruckService() const { return _truckService.get(); }
    IdleEarningsBoxService* BoxService() const { return _boxService.get(); }
    IdleEarningsHelperService* HelperService() const { return _helperService.get(); }
    IdleEarningsRewardedVideoService* RewardedVideoService() const { return _rewardedVideoService.get(); }

    /// A speed-up started or resumed: its duration and remaining whole seconds, and the station's resource id.
    static eng::Sink<void(int, int, const std::string&)> OnResourceRVActivated() { return onResourceRVActivated_; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool HasSettings() const;
    /// The station's stored level of a kind, adopted from its upgrade's own level when the setting is missing (the
    /// settings were lost while the save kept the upgrades).
    void AdoptMissingLevels();
    void DeliverWhileClosed();
    void StartAttendantByBox();
    void LeaveNow();
    eng::Task RunAway(std::weak_ptr<char> life);
    eng::Task RunFirstWake(std::weak_ptr<char> life);
    eng::Task RunUnload(std::weak_ptr<char> life);
    eng::Task RunSendTruck(std::weak_ptr<char> life);
    eng::Task RunBoost(std::weak_ptr<char> life, double seconds, bool offerAfter);
    void ReportUpgrade(IdleEarningsUpgradeType type, int newLevel);

    const ResourceData* _resourceData = nullptr;
    std::unique_ptr<IdleEarningsTruckService> _truckService;
    std::unique_ptr<IdleEarningsBoxService> _boxService;
    std::unique_ptr<IdleEarningsUpgradeService> _upgradeService;
    std::unique_ptr<IdleEarningsHelperService> _helperService;
    std::unique_ptr<IdleEarningsRewardedVideoService> _rewardedVideoService;
    bool _isInitialized = false;
    bool _isUnloadingResources = false;
    long long offlineTrips_ = 0;
    int offlineDelivered_ = 0;
    std::vector<eng::ScopedConnection> subscriptions_;
    std::shared_ptr<char> life_ = std::make_shared<char>();  ///< the station's delayed steps stop with it

    static inline eng::Signal<void(int, int, const std::string&)> onResourceRVActivated_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
