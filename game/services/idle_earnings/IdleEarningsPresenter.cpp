/*
 * Runs one idle-earnings station: a truck brings a resource, a box stores it, the player empties
 * the box, and upgrades and a rewarded speed-up change the pace. OnStart decides between restoring
 * a bought station and waking a new one; Initialize then builds the services and connects their
 * signals to the handlers here. From then on OnUpdate starts the drive back, the finished journey
 * leads to RunUnload, and the truck leaves again or stays beside a full box until SendTruck or a
 * box upgrade releases it. Coroutines share _isUnloadingResources and stop when life_ has expired.
 */
#include "game/services/idle_earnings/IdleEarningsPresenter.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/SettingsStore.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/idle_earnings/IdleEarningsTime.h"
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"

#include <algorithm>
#include <cmath>

namespace Bexfield::InternalDevelopment::IdleEarnings {

using Scripts::Unlockables::IdleEarningsUnlockableController;

// The id doubles as the suffix of the station's settings keys, which keeps stations apart in the
// store. Without a currency it is empty.
std::string IdleEarningsPresenter::ResourceId() const
{
    return earnedCurrency != nullptr ? earnedCurrency->Id() : std::string();
}

bool IdleEarningsPresenter::HasSettings() const
{
    return GetEngine().FindService<eng::SettingsStore>() != nullptr;
}

bool IdleEarningsPresenter::IsUnlocked() const
{
    const auto* settings = GetEngine().FindService<eng::SettingsStore>();
    return settings != nullptr && settings->GetInt(kIsUnlockedKey + ResourceId(), 0) == 1;
}

void IdleEarningsPresenter::SetUnlocked(bool unlocked)
{
    if (auto* settings = GetEngine().FindService<eng::SettingsStore>()) {
        settings->SetInt(kIsUnlockedKey + ResourceId(), unlocked ? 1 : 0);
    }
}

// The key carries no resource id, so all stations share one tutorial: the first unload at any of
// them ends it for the rest. A missing key or a missing store counts as still in the tutorial.
bool IdleEarningsPresenter::IsTutorial() const
{
    const auto* settings = GetEngine().FindService<eng::SettingsStore>();
    return settings == nullptr || settings->GetInt(kTutorialKey, 1) == 1;
}

void IdleEarningsPresenter::SetTutorial(bool tutorial)
{
    if (auto* settings = GetEngine().FindService<eng::SettingsStore>()) {
        settings->SetInt(kTutorialKey, tutorial ? 1 : 0);
    }
}

eng::Transform* IdleEarningsPresenter::OnboardingCameraTruckTransform() const
{
    IdleEarningsTruckView* view = truckView.Get();
    return view != nullptr ? &view->GetTransform() : nullptr;
}

eng::Transform* IdleEarningsPresenter::OnboardingCameraStorageTransform() const
{
    IdleEarningsBoxView* view = boxView.Get();
    return view != nullptr ? &view->GetTransform() : nullptr;
}

eng::Transform* IdleEarningsPresenter::OnboardingCollectAreaTransform() const
{
    IdleEarningsBoxView* view = boxView.Get();
    eng::GameObject* zone = view != nullptr ? view->collectZoneTransformCached.Get() : nullptr;
    return zone != nullptr ? &zone->GetTransform() : nullptr;
}

// Each early return leaves _isInitialized false, which keeps OnUpdate and HandleUpgrade from
// touching services that do not exist. The settings store is checked first because
// AdoptMissingLevels uses it without a test of its own.
void IdleEarningsPresenter::OnStart()
{
    const std::string id = ResourceId();
    if (!HasSettings()) {
        eng::log::Error("[IdleEarningsPresenter] {}: no settings store; the {} station stays idle",
                        GetGameObject().Name(), id);
        return;
    }
    if (config == nullptr) {
        eng::log::Error("[IdleEarningsPresenter] {}: no configuration; the {} station stays idle", GetGameObject().Name(),
                        id);
        return;
    }
    _resourceData = config->GetResourceData(id);
    if (_resourceData == nullptr) {
        return;  // logged by the configuration
    }
    if (IsUnlocked()) {
        Initialize(true);
        return;
    }
    // The settings can be lost while the save keeps the bought station (they are two files). A station bought in
    // an earlier run is restored then, not woken a second time.
    const auto* station = GetGameObject().GetComponentInParent<IdleEarningsUnlockableController>(true);
    if (station != nullptr && station->Unlocked() && !station->UnlockedThisRun()) {
        eng::log::Warn("[IdleEarningsPresenter] The {} station was bought in an earlier run but its stored state is "
                       "missing; it starts again from an empty box without a second first wake",
                       id);
        SetUnlocked(true);
        Initialize(true);
        return;
    }
    Unlock();
}

void IdleEarningsPresenter::OnDestroy()
{
    // The life token goes first, so a coroutine still waiting finds it expired and ends without
    // reaching for the services released below. The subscriptions go before the services too,
    // because their handlers call into this object.
    life_.reset();
    subscriptions_.clear();
    _rewardedVideoService.reset();
    _helperService.reset();
    _upgradeService.reset();
    _boxService.reset();
    _truckService.reset();
    _isInitialized = false;
}

void IdleEarningsPresenter::Unlock()
{
    // The flag is stored before the set-up, so the next start takes the restoring path in OnStart
    // instead of waking the station again.
    SetUnlocked(true);
    // False skips the delivery for time away: a station just bought has no absence to be paid for,
    // and its first departure is started below.
    Initialize(false);
    if (!_isInitialized) {
        return;
    }
    SetActiveViews(true);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->UnlockCustomEvent(ResourceId() + "_delivery_helper");
    }
    if (!IsTutorial()) {
        // No player is involved in this first departure, hence the null transform; the call serves
        // to get the truck moving.
        SendTruck(nullptr, glm::vec3(0.0f));
        return;
    }
    RunFirstWake(life_);
}

eng::Task IdleEarningsPresenter::RunFirstWake(std::weak_ptr<char> life)
{
    _truckService->SetActiveTimer(false);
    _truckService->SetActiveFTUEAnimations(true);
    if (_helperService) {
        _helperService->Wave();
    }
    _truckService->CallUnlockAnimation();
    _boxService->Bounce();
    // The configured seconds become real milliseconds, 3 giving 3000, so the wait also runs out
    // while the game clock stands still. If the truck has gone off screen by then, SendTruck
    // leaves it alone.
    co_await eng::DelayRealMs(config->truckWaitTimeToOffWhenUnlocked * 1000.0);
    if (life.expired()) {
        co_return;
    }
    SendTruck(nullptr, glm::vec3(0.0f));
}

// Fills in level keys that are absent from the settings although the upgrade controllers still
// hold a level, for instance after the settings were lost. With no key and an upgrade at level 2,
// 2 is written; an existing key is never overwritten, and level 0 has nothing to restore. It runs
// before the truck and box services are built.
void IdleEarningsPresenter::AdoptMissingLevels()
{
    auto* settings = GetEngine().FindService<eng::SettingsStore>();
    for (const auto& ref : upgradeViews) {
        const IdleEarningsUpgradeView* view = ref.Get();
        const IdleFramework::UpgradeController* upgrade = view != nullptr ? view->UpgradeController() : nullptr;
        if (upgrade == nullptr || upgrade->Level() <= 0) {
            continue;
        }
        const std::string key = (view->upgradeType == IdleEarningsUpgradeType::TruckCapacity
                                     ? IdleEarningsTruckService::kTruckLevelKey
                                     : IdleEarningsBoxService::kBoxLevelKey) +
                                ResourceId();
        if (!settings->HasKey(key)) {
            settings->SetInt(key, upgrade->Level());
        }
    }
}

void IdleEarningsPresenter::Initialize(bool sendTruckIfNotFull)
{
    if (_resourceData == nullptr || truckView.Get() == nullptr || boxView.Get() == nullptr) {
        eng::log::Error("[IdleEarningsPresenter] {}: a station needs its configuration entry, truck and box; it stays "
                        "idle",
                        GetGameObject().Name());
        return;
    }
    AdoptMissingLevels();
    const std::string id = ResourceId();
    // This service comes first because the time of the last speed-up is read from it, and the
    // truck service needs the resulting flag when it is constructed.
    _rewardedVideoService = std::make_unique<IdleEarningsRewardedVideoService>(rewardedViews, config, id, GetEngine(),
                                                                              [this] { return IsTruckOff(); });

    const std::optional<eng::WallTime> lastBoost = IdleEarningsTime::Parse(
        _rewardedVideoService->GetLastUsageTime(IdleEarningRewardedVideoType::TruckSpeed));
    // With a duration of 180, a boost used 100 seconds ago is resumed and one used 200 seconds ago
    // is over. The -1 for an absent or unreadable time fails the same range test as a clock set
    // back.
    const double sinceBoost =
        lastBoost ? IdleEarningsTime::SecondsBetween(*lastBoost, IdleEarningsTime::Now(GetEngine())) : -1.0;
    // A clock set back before the boost resumes nothing.
    const bool boosted = lastBoost.has_value() && sinceBoost >= 0.0 && sinceBoost < config->truckRvDuration;
    HandleEndSpeedUp(boosted, lastBoost.value_or(eng::WallTime{}));

    _truckService = std::make_unique<IdleEarningsTruckService>(*_resourceData, config, *truckView, boosted);
    _boxService = std::make_unique<IdleEarningsBoxService>(*_resourceData, config, *boxView);
    _upgradeService = std::make_unique<IdleEarningsUpgradeService>(upgradeViews, config, GetEngine());
    if (IdleEarningsHelperView* helper = helperView.Get()) {
        _helperService =
            std::make_unique<IdleEarningsHelperService>(config, *helper, boxView->GetTransform().Position());
    }

    // Old connections are dropped before new ones are made, so a repeated set-up could not handle
    // one signal twice. All are in place before the branches below set the truck moving.
    subscriptions_.clear();
    subscriptions_.emplace_back(
        _boxService->OnPlayerCollision().Connect([this](eng::Transform* player, glm::vec3 position) {
            SendTruck(player, position);
        }));
    subscriptions_.emplace_back(
        _truckService->OnTruckJourneyDone().Connect([this](bool toInside) { BeginUnloadResources(toInside); }));
    subscriptions_.emplace_back(
        _upgradeService->OnUpgradeHappen().Connect([this](IdleEarningsUpgradeType type) { HandleUpgrade(type); }));
    subscriptions_.emplace_back(_rewardedVideoService->OnRewardedGranted().Connect(
        [this](IdleEarningRewardedVideoType type) { HandleRewarded(type); }));

    if (boosted) {
        _truckService->SpeedUpProcess(true);
    }
    // Levels count from 0: with 5 levels the last is 4, and 4 + 1 >= 5 takes the upgrade off
    // offer.
    if (_truckService->TruckLevel() + 1 >= _truckService->LevelCount()) {
        _upgradeService->DisableUpgradeUI(IdleEarningsUpgradeType::TruckCapacity);
    }
    if (_boxService->BoxLevel() + 1 >= _boxService->LevelCount()) {
        _upgradeService->DisableUpgradeUI(IdleEarningsUpgradeType::BoxCapacity);
    }

    // A truck already off screen resumes its wait there. Otherwise it stands at the station with
    // nothing loaded, and the time away is settled only when the caller asks for it.
    if (_truckService->IsOffScreen()) {
        RunAway(life_);
    } else {
        _truckService->SetResourceAmountToZero();
        _truckService->SetActiveTimer(false);
        SetActiveTruckRv(false);
        if (sendTruckIfNotFull) {
            DeliverWhileClosed();
        }
    }
    // Set last, so upgrade events and frame updates are ignored until the whole station stands.
    _isInitialized = true;
}

eng::Task IdleEarningsPresenter::RunAway(std::weak_ptr<char> life)
{
    SetActiveTruckRv(true);
    co_await eng::DelayRealMs(50);
    if (life.expired()) {
        co_return;
    }
    _truckService->StartWaitingInstant();
    _truckService->SetResourceAmountToMax();
    if (_helperService) {
        if (_boxService->ResourceAmountOnBox() < 1) {
            _helperService->SwitchWalkFromIdle();
        } else {
            // The 1 only means "not empty": Wait tests whether the amount is above 0 and does not
            // use its size.
            _helperService->Wait(false, 1);
        }
    }
}

void IdleEarningsPresenter::DeliverWhileClosed()
{
    // Remembered from before the delivery, so the end of the method can tell a box that was full
    // all along, whose attendant is already in the full pose, from one that these trips filled.
    const bool wasFull = _boxService->IsFull();
    if (!wasFull) {
        const double elapsed = _truckService->GetRealTimeDifferenceSinceLastScreenOff();
        // Only whole trips count: 605.9 seconds at 60 a trip give 10. A negative difference gives
        // no positive count, so the loop below then brings nothing.
        const long long trips = static_cast<long long>(std::floor(elapsed)) / config->truckTravelTime;
        const long long load = _truckService->Capacity();
        const long long room = std::max(0, _boxService->Capacity() - _boxService->ResourceAmountOnBox());
        // However far the clock moved on, the box takes no more than its room (and nothing overflows on the way).
        const long long brought = load <= 0 ? 0 : (trips >= (room + load - 1) / load ? room : trips * load);
        const glm::vec3 from = _truckService->GetResourceSpawnPoint();
        int moved = 0;
        while (moved < brought && !_boxService->IsFull()) {
            _boxService->GetResourceFromTruck(from);
            ++moved;
        }
        offlineTrips_ = trips;
        offlineDelivered_ = moved;
        _truckService->ClearDeparture();  // counted: the next start counts from the next departure
        if (trips > 0) {
            eng::log::Info("[IdleEarningsPresenter] {}: {} trips while the game was closed brought {}", ResourceId(),
                           trips, moved);
        }
    } else {
        _truckService->ClearDeparture();  // it stayed: nothing travelled
        _boxService->SetActiveCapacityFullUI(true);
        if (_helperService) {
            _helperService->Wait(true, 0);
        }
    }
    // With room left the truck sets off on its next trip at once; beside a full box it stays until
    // the player collects or the box grows.
    if (!_boxService->IsFull()) {
        if (_helperService) {
            _helperService->SwitchWalkFromIdle();
        }
        LeaveNow();
    } else {
        _boxService->SetActiveCapacityFullUI(true);
        if (!wasFull && _helperService) {
            _helperService->Wait(true, 0);
        }
    }
    _boxService->RefreshFill();
}

void IdleEarningsPresenter::LeaveNow()
{
    _truckService->Move(false, 0.0f);
    SetActiveTruckRv(true);  // after the truck is on its way: the offer is only for a travelling truck
}

void IdleEarningsPresenter::OnUpdate()
{
    if (!_isInitialized) {
        return;
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    if (_helperService) {
        _helperService->HandleWalk(dt, _boxService->IsFull(), _boxService->ResourceAmountOnBox());
    }
    // The trip timer advances only while the truck is off screen; the attendant above walks either
    // way.
    if (!_truckService->IsOffScreen()) {
        return;
    }
    const double remaining = _truckService->UpdateTimer(dt);
    // The drive back starts while the timer still has this much left. With the defaults that is 3
    // seconds, 5 in the tutorial, and twice as much during a speed-up: 6 or 10.
    double threshold = IsTutorial() ? config->truckComebackTimeThresholdOnboarding : config->truckComebackTimeThreshold;
    if (_truckService->IsBoosted()) {
        threshold *= 2.0;
    }
    // The remaining time stays under the threshold for many frames; the IsMoving test keeps the
    // drive back from being started again in each of them.
    if (remaining <= threshold && !_truckService->IsMoving()) {
        SetActiveTruckRv(true);
        _truckService->Move(true, 0.0f);
        if (_helperService) {
            // Called in the same frame as the truck's start, since OverridePath stamps the time
            // from which the attendant judges how near the truck is.
            _helperService->OverridePath();
        }
    }
}

// Both ends of a trip arrive here. After the way out the truck is loaded again and, being off
// screen, goes no further; after the way in the unloading begins.
void IdleEarningsPresenter::BeginUnloadResources(bool toInside)
{
    if (!toInside) {
        _truckService->SetResourceAmountToMax();
    }
    if (_truckService->IsOffScreen()) {
        return;
    }
    RunUnload(life_);
}

eng::Task IdleEarningsPresenter::RunUnload(std::weak_ptr<char> life)
{
    SetTutorial(false);
    _truckService->SetActiveFTUEAnimations(false);
    SetActiveTruckRv(false);
    // While this is set, RunSendTruck holds back a departure the player asked for, so the truck
    // does not leave in the middle of unloading.
    _isUnloadingResources = true;
    // The load is read once, so a truck upgrade bought during the unloading counts from the next
    // trip.
    const int capacity = _truckService->Capacity();
    // A load of 0 would divide by nothing: it unloads at once.
    const double step =
        capacity > 0 ? std::max(1.0, std::nearbyint(config->totalUnloadTime * 1000.0 / capacity)) : 1.0;
    eng::Engine& engine = GetEngine();
    if (!_boxService->IsFull()) {
        co_await eng::DelayRealMs(500);
        if (life.expired()) {
            co_return;
        }
    }
    // The room is tested before each unit. With room for 5 and a load of 8, five units are moved
    // and the loop ends.
    for (int carried = 0; !_boxService->IsFull() && carried < capacity; ++carried) {
        if (_truckService->IsOffScreen()) {  // an upgrade sent it meanwhile
            // The flag has to fall on this way out as well, or RunSendTruck would wait for ever.
            _isUnloadingResources = false;
            co_return;
        }
        _boxService->GetResourceFromTruck(_truckService->GetResourceSpawnPoint());
        _truckService->ReduceResourceAmount();
        // The delays run on real time, so a stopped game clock would not hold the unloading by
        // itself; this loop checks the time scale every 50 ms and goes on once it is above 0.
        do {
            co_await eng::DelayRealMs(50);  // and on, while the game clock stands still
            if (life.expired()) {
                co_return;
            }
        } while (engine.GetTime().TimeScale() <= 0.0f);
        co_await eng::DelayRealMs(step);
        if (life.expired()) {
            co_return;
        }
    }
    co_await eng::DelayRealMs(step);
    if (life.expired()) {
        co_return;
    }
    _boxService->RefreshFill();
    // Whatever did not fit into the box is not kept for later: the truck counts as empty from here
    // on.
    _truckService->SetResourceAmountToZero();
    const bool full = _boxService->IsFull();
    if (!full) {
        _truckService->Move(false, config->truckDelayToMoveAfterNonFullBox);
        SetActiveTruckRv(true);
        if (_helperService) {
            if (_boxService->ResourceAmountOnBox() <= 0) {
                _helperService->SwitchWalkFromIdle();
            } else {
                _helperService->Wait(false, 1);
            }
        }
    } else {
        _truckService->SetActiveTimer(false);
        _boxService->SetActiveCapacityFullUI(true);
    }
    if (_helperService) {
        // Ends the attendant's wait at waypoint 0 and, when the box is full, puts it into the full
        // pose.
        _helperService->Reset(full);
    }
    // Cleared only after the truck has its orders, so a waiting RunSendTruck looks at the outcome
    // and not at a half-finished unloading.
    _isUnloadingResources = false;
}

void IdleEarningsPresenter::SendTruck(eng::Transform* player, glm::vec3 position)
{
    if (_boxService == nullptr || _truckService == nullptr) {
        return;
    }
    // Read before the box is handed over, because the report needs the amount that was there.
    const int amount = _boxService->ResourceAmountOnBox();
    if (amount > 0) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            analytics->IdleResourceCollectedCustomEvent(ResourceId(), amount);
        }
    }
    // The player gets the contents wherever the truck is; only the departure below depends on the
    // truck standing at the station.
    _boxService->GiveResourcesToPlayer(player, position);
    if (_truckService->IsOffScreen()) {
        return;
    }
    RunSendTruck(life_);
}

eng::Task IdleEarningsPresenter::RunSendTruck(std::weak_ptr<char> life)
{
    while (_isUnloadingResources) {
        co_await eng::DelayRealMs(50);
        if (life.expired()) {
            co_return;
        }
    }
    // Asked again after the wait, because the unloading may have sent the truck off itself. After
    // it filled the box, the truck is still here and leaves now.
    if (_truckService->IsOffScreen()) {
        co_return;
    }
    _truckService->PlayEngineStartSound();
    LeaveNow();
    _boxService->SetActiveCapacityFullUI(false);
    if (_helperService) {
        _helperService->Reset(_boxService->IsFull());
        // During the tutorial the attendant gets no walking trigger here; that ends with the first
        // unload, which clears the flag.
        if (!IsTutorial()) {
            _helperService->SwitchWalkFromIdle();
        }
    }
}

void IdleEarningsPresenter::HandleUpgrade(IdleEarningsUpgradeType upgradeType)
{
    if (!_isInitialized) {
        return;
    }
    switch (upgradeType) {
    case IdleEarningsUpgradeType::BoxCapacity: {
        // Each event raises the level by exactly one, so the signal must come once per level
        // bought.
        const int level = _boxService->BoxLevel() + 1;
        _boxService->SetBoxLevel(level);
        _boxService->RefreshFill();
        // A truck standing at the station leaves straight away, even in the middle of unloading:
        // RunUnload notices that it is off screen and stops. The truck upgrade below sends
        // nothing.
        if (!_truckService->IsOffScreen()) {
            _truckService->PlayEngineStartSound();
            LeaveNow();
            _boxService->SetActiveCapacityFullUI(false);
            if (_helperService) {
                _helperService->Reset(_boxService->IsFull());
                _helperService->SwitchWalkFromIdle();
            }
        }
        ReportUpgrade(upgradeType, level);
        if (level + 1 >= _boxService->LevelCount()) {
            _upgradeService->DisableUpgradeUI(upgradeType);
        }
        return;
    }
    case IdleEarningsUpgradeType::TruckCapacity: {
        const int level = _truckService->TruckLevel() + 1;
        _truckService->SetTruckLevel(level);
        ReportUpgrade(upgradeType, level);
        if (level + 1 >= _truckService->LevelCount()) {
            _upgradeService->DisableUpgradeUI(upgradeType);
        }
        return;
    }
    }
    // Both known types return above, so only a value outside the enumeration gets here.
    eng::Expects(false, "IdleEarningsPresenter::HandleUpgrade: an upgrade type out of range");
}

void IdleEarningsPresenter::ReportUpgrade(IdleEarningsUpgradeType type, int newLevel)
{
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (analytics == nullptr) {
        return;
    }
    const std::string source =
        ResourceId() + (type == IdleEarningsUpgradeType::BoxCapacity ? "_storage_capacity" : "_delivery_capacity");
    analytics->IdleEarningsUpgradeCustomEvent(source, newLevel);
    // What the level just bought cost, as a spending (the view still holds that level's price while it announces
    // the level-up).
    for (const auto& ref : upgradeViews) {
        const IdleEarningsUpgradeView* view = ref.Get();
        if (view == nullptr || view->upgradeType != type || view->Costs().empty()) {
            continue;
        }
        const IdleFramework::CurrencyAmount& price = view->Costs().front();
        // A price without currency data is reported as "money", and a currency that cannot be
        // found leaves the balance at 0.
        const std::string currency = price.GetCurrencyData() != nullptr ? price.GetCurrencyData()->Id() : "money";
        double balance = 0.0;
        if (auto* idle = IdleFramework::IdleManager::Instance()) {
            if (IdleFramework::CurrencyController* held = idle->GetCurrency(currency)) {
                balance = held->Amount();
            }
        }
        // The sign marks a spending: a price of 50 is sent as -50. Only the first cost of the
        // first matching view is reported.
        analytics->CurrencyTransactionCustomEvent(-price.Value(), balance, "upgrades", source, currency);
        return;
    }
}

void IdleEarningsPresenter::SetActiveViews(bool isActive)
{
    if (!_isInitialized) {
        return;
    }
    SetActiveTruckRv(true);
    // The element type is spelled out because the three pointers have different types and only
    // share the component base. An absent attendant is skipped.
    for (eng::Component* view : std::initializer_list<eng::Component*>{truckView.Get(), boxView.Get(), helperView.Get()}) {
        if (view != nullptr) {
            view->GetGameObject().SetActive(isActive);
        }
    }
    for (const auto& ref : upgradeViews) {
        if (IdleEarningsUpgradeView* view = ref.Get()) {
            view->GetGameObject().SetActive(isActive);
        }
    }
    // Follows the activation above, so an upgrade at its last level ends up off offer again.
    if (_truckService->TruckLevel() + 1 >= _truckService->LevelCount()) {
        _upgradeService->DisableUpgradeUI(IdleEarningsUpgradeType::TruckCapacity);
    }
    if (_boxService->BoxLevel() + 1 >= _boxService->LevelCount()) {
        _upgradeService->DisableUpgradeUI(IdleEarningsUpgradeType::BoxCapacity);
    }
    _truckService->SetActiveTimer(false);
}

void IdleEarningsPresenter::SetActiveTruckRv(bool isActive)
{
    if (_rewardedVideoService) {
        _rewardedVideoService->SetActiveView(IdleEarningRewardedVideoType::TruckSpeed, isActive);
    }
}

void IdleEarningsPresenter::HandleRewarded(IdleEarningRewardedVideoType type)
{
    switch (type) {
    case IdleEarningRewardedVideoType::TruckSpeed:
        if (_truckService) {
            _truckService->SpeedUpProcess(true);
        }
        // The signal carries the full length, the time left and the resource. A fresh boost has
        // all of it left; HandleEndSpeedUp sends less for a resumed one.
        onResourceRVActivated_.Emit(config->truckRvDuration, config->truckRvDuration, ResourceId());
        RunBoost(life_, config->truckRvDuration, true);
        return;
    case IdleEarningRewardedVideoType::ResourceAmount:
        return;
    }
    eng::Expects(false, "IdleEarningsPresenter::HandleRewarded: an offer type out of range");
}

void IdleEarningsPresenter::HandleEndSpeedUp(bool hasLastUsageTime, eng::WallTime lastUsageTime)
{
    if (!hasLastUsageTime) {
        return;
    }
    // Whole seconds are used: a boost used 100.7 seconds ago counts as 100, which leaves 80 of
    // 180.
    const auto passed = static_cast<int>(
        std::trunc(IdleEarningsTime::SecondsBetween(lastUsageTime, IdleEarningsTime::Now(GetEngine()))));
    const int remaining = config->truckRvDuration - passed;
    onResourceRVActivated_.Emit(config->truckRvDuration, remaining, ResourceId());
    RunBoost(life_, remaining, false);
}

eng::Task IdleEarningsPresenter::RunBoost(std::weak_ptr<char> life, double seconds, bool offerAfter)
{
    co_await eng::DelayRealMs(seconds * 1000.0);
    if (life.expired()) {
        co_return;
    }
    // A resumed boost is started by Initialize before the truck service exists, so the pointer is
    // tested here.
    if (_truckService) {
        _truckService->SpeedUpProcess(false);
    }
    if (offerAfter) {
        SetActiveTruckRv(true);  // offered again only while the truck travels
    }
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
