/*
 * Runs one truck's round trip and keeps its departure in the settings, so a trip can be picked up
 * after a restart. Move marks the state, MoveAfter waits out the delay, stores the departure and
 * starts the view's drive, and the view's animation signal ends in JourneyDone, which tells the
 * listeners. UpdateTimer only counts the trip down; whoever calls it has to send the truck back
 * with Move. The waits are coroutines that can outlive the service, so they test a life token
 * before they touch a member again.
 */
#include "game/services/idle_earnings/IdleEarningsTruckService.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/store/SettingsStore.h"
#include "game/framework/audio/SoundManager.h"
#include "game/services/idle_earnings/IdleEarningsTime.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Bexfield::InternalDevelopment::IdleEarnings {

// Restores the trip from the stored departure. With a travel time of 300 s, a departure 100 s ago
// leaves the truck away with 200 s to run. One 400 s ago counts as finished: the truck stands at
// the station, but the stored time stays, so that HasStoredDeparture still reports the trip until
// ClearDeparture is called.
IdleEarningsTruckService::IdleEarningsTruckService(const ResourceData& resourceData,
                                                   std::shared_ptr<const IdleEarningsConfig> config,
                                                   IdleEarningsTruckView& view, bool isBoosted)
    : IdleEarningsServiceBase(std::move(config), view.GetEngine()),
      _truckView(&view),
      _resourceData(resourceData),
      isBoosted_(isBoosted)
{
    animationDone_ = view.OnTruckAnimationDone().Connect([this](bool toInside) { JourneyDone(toInside); });
    driveBackStart_ = view.OnDriveBackStart().Connect([this] { OnDriveBack(); });
    UpdateCapacityUI();
    const std::string stored = TruckOfDateTime();
    if (stored.empty()) {
        return;  // never left, or its last trip was delivered: at the station
    }
    const std::optional<eng::WallTime> departure = IdleEarningsTime::Parse(stored);
    if (!departure) {
        eng::log::Error("[IdleEarningsTruckService] Stored setting \"{}\" holds \"{}\", which is no time; the {} truck "
                        "is taken to be at its station",
                        Key(kTruckOfTimeKey), stored, _resourceData.id);
        // Dropping the unreadable text keeps the next start from reporting the same error again.
        Settings().DeleteKey(Key(kTruckOfTimeKey));
        return;
    }
    const double travel = Config().truckTravelTime;
    const double elapsed = IdleEarningsTime::SecondsBetween(*departure, IdleEarningsTime::Now(Engine()));
    isOffScreen_ = elapsed < travel;
    if (isOffScreen_) {
        // A clock set back before the departure runs the trip from its start: never more than one whole trip.
        _remainingTruckOffTime = std::clamp(travel - elapsed, 0.0, travel);
        ShowProgress();
    }
}

void IdleEarningsTruckService::ShowProgress()
{
    const IdleEarningsTruckView* view = _truckView.Get();
    if (view == nullptr) {
        return;
    }
    const double travel = Config().truckTravelTime;
    // The fill grows from 0 at departure to 1 at the return: 75 s left of 300 s gives 0.75.
    const float progress = static_cast<float>((travel - _remainingTruckOffTime) / travel);
    for (const auto& image : view->remainingTimeShowerFillImages) {
        if (eng::ui::Image* fill = image.Get()) {
            fill->SetFillAmount(progress);
        }
    }
}

double IdleEarningsTruckService::UpdateTimer(float deltaTime)
{
    // The count is not held at zero: with 0.01 s left, a boosted frame of 0.016 s returns -0.022,
    // so callers should test for zero or less.
    _remainingTruckOffTime -= static_cast<double>(deltaTime) * (isBoosted_ ? 2.0 : 1.0);
    ShowProgress();
    return _remainingTruckOffTime;
}

void IdleEarningsTruckService::Move(bool toInside, float delay)
{
    // Leaving sets isOffScreen_ at once, so a second call to leave is turned away even during the
    // delay. Coming in leaves it set until JourneyDone, so this test does not stop a repeated call
    // to come in; IsMoving tells whether a drive is already under way.
    if ((isOffScreen_ && !toInside) || (!isOffScreen_ && toInside)) {
        return;
    }
    if (!toInside) {
        isOffScreen_ = true;
    }
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        SetAnimatorBool(view->truckDetailAnimator.Get(), "GoingForward", true);
    }
    isMoving_ = true;
    drivingIn_ = toInside;
    MoveAfter(Life(), toInside, delay);
}

// The token is the coroutine's own copy, so it can be tested after the service is gone. Without a
// delay the drive starts with no wait at all.
eng::Task IdleEarningsTruckService::MoveAfter(std::weak_ptr<char> life, bool toInside, float delay)
{
    if (delay > 0.0f) {
        // Game seconds: a frozen game holds the start until it runs again, and only then is the wait measured.
        while (!life.expired() && Engine().GetTime().TimeScale() <= 0.0f) {
            co_await eng::DelayRealMs(50);
        }
        if (life.expired()) {
            co_return;
        }
        const double scale = Engine().GetTime().TimeScale();
        // Turns game seconds into real milliseconds: a delay of 2 at half speed waits 4000 ms. The
        // scale is read once, so a later change of speed does not alter a wait that has begun.
        co_await eng::DelayRealMs(std::nearbyint(static_cast<double>(delay) * 1000.0 / scale));
        if (life.expired()) {
            co_return;
        }
    }
    // This has to come before Drive. Without a drive animator Drive finishes on the spot, and the
    // hide asked for in JourneyDone must be the later request to win. isOffScreen_ is still set
    // when driving in, so the timer is asked for then too, until OnDriveBack takes it away.
    SetActiveTimer(isOffScreen_);
    SetLastOffScreenTime(toInside);
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        view->Drive(toInside);
    }
}

// Only leaving starts a new trip. It runs when the drive starts and not in Move, so the start
// delay is not counted as travel time.
void IdleEarningsTruckService::SetLastOffScreenTime(bool toInside)
{
    if (toInside) {
        return;
    }
    Settings().SetString(Key(kTruckOfTimeKey), IdleEarningsTime::Format(IdleEarningsTime::Now(Engine())));
    _remainingTruckOffTime = Config().truckTravelTime;
}

void IdleEarningsTruckService::ClearDeparture()
{
    Settings().DeleteKey(Key(kTruckOfTimeKey));
}

// Ends a drive in either direction. After driving out the truck stays away, with its departure
// stored and its timer running.
void IdleEarningsTruckService::JourneyDone(bool toInside)
{
    if (toInside) {
        SetActiveTimer(false);
        SetActiveBeepSound(false);
        isOffScreen_ = false;
        ClearDeparture();  // a restart before the next departure must not deliver this trip again
    }
    isMoving_ = false;
    // The flags are settled before the signal, so a listener that sends the truck out again from
    // here is not turned away by Move.
    onTruckJourneyDone_.Emit(toInside);
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        SetAnimatorBool(view->truckDetailAnimator.Get(), "GoingForward", false);
    }
}

void IdleEarningsTruckService::OnDriveBack()
{
    SetActiveBeepSound(true);
    SetActiveTimer(false);
}

void IdleEarningsTruckService::SetActiveTimer(bool isActive)
{
    // Each call outdates the ones still waiting: a hide asked for while a show is pending raises
    // the number, and the show finds the mismatch when it wakes and does nothing.
    const unsigned generation = ++timerGeneration_;
    if (!isActive) {
        if (IdleEarningsTruckView* view = _truckView.Get()) {
            SetAnimatorTrigger(view->truckTimerAnimator.Get(), "Out");
        }
    }
    SwitchTimerLater(Life(), isActive, generation);
}

eng::Task IdleEarningsTruckService::SwitchTimerLater(std::weak_ptr<char> life, bool isActive, unsigned generation)
{
    // Hiding waits half a second so that the "Out" animation triggered above can be seen before
    // the object goes; showing waits the configured seconds.
    co_await eng::DelayRealMs(isActive ? Config().truckTimerUIActivationDelay * 1000.0 : 500.0);
    // The token comes first, since timerGeneration_ belongs to the service and may be gone.
    if (life.expired() || generation != timerGeneration_) {
        co_return;  // gone, or asked again since: the later call decides
    }
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        SetObjectActive(view->remainingTimeUI.Get(), isActive);
    }
}

void IdleEarningsTruckService::SpeedUpProcess(bool isBoosted)
{
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        SetObjectActive(view->flameFillImage.Get(), isBoosted);
        SetObjectActive(view->fireTrails.Get(), isBoosted);
    }
    // The remaining time is not rescaled; the next UpdateTimer simply counts at the new speed.
    isBoosted_ = isBoosted;
}

void IdleEarningsTruckService::StartWaitingInstant()
{
    // Raises a short rest only: with a threshold of 3 s, 1 s left becomes 3 s, while 50 s left
    // stays, and isMoving_ with it.
    if (_remainingTruckOffTime < Config().truckComebackTimeThreshold) {
        isMoving_ = false;
        _remainingTruckOffTime = Config().truckComebackTimeThreshold;
    }
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        SetAnimatorTrigger(view->truckAnimator.Get(), "WaitInstant");
    }
}

void IdleEarningsTruckService::ShowLoad()
{
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        SetLabelText(view->truckCapacityShowerOnTruck.Get(), std::to_string(currentResourceAmount));
    }
}

void IdleEarningsTruckService::SetResourceAmountToMax()
{
    currentResourceAmount = Capacity();
    ShowLoad();
}

void IdleEarningsTruckService::SetResourceAmountToZero()
{
    currentResourceAmount = 0;
    ShowLoad();
}

void IdleEarningsTruckService::ReduceResourceAmount()
{
    currentResourceAmount = std::max(0, currentResourceAmount - 1);
    ShowLoad();
}

void IdleEarningsTruckService::UpdateCapacityUI()
{
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        SetLabelText(view->truckCapacityShowerTimer.Get(), std::to_string(Capacity()));
    }
    // A truck on its trip takes on a new capacity at once: raised from 10 to 15 on the way, it
    // brings 15. At the station the load is left alone, so a half-unloaded truck is not refilled.
    if (isOffScreen_) {
        SetResourceAmountToMax();
    }
}

float IdleEarningsTruckService::GetRealTimeDifferenceSinceLastScreenOff() const
{
    const std::optional<eng::WallTime> departure = IdleEarningsTime::Parse(TruckOfDateTime());
    if (!departure) {
        return 0.0f;
    }
    const double elapsed = IdleEarningsTime::SecondsBetween(*departure, IdleEarningsTime::Now(Engine()));
    // A clock set back gives 0, the same as no departure; HasStoredDeparture tells the two apart.
    return static_cast<float>(std::max(0.0, elapsed));
}

bool IdleEarningsTruckService::HasStoredDeparture() const
{
    return IdleEarningsTime::Parse(TruckOfDateTime()).has_value();
}

glm::vec3 IdleEarningsTruckService::GetResourceSpawnPoint() const
{
    const IdleEarningsTruckView* view = _truckView.Get();
    if (view == nullptr) {
        return glm::vec3(0.0f);
    }
    const eng::GameObject* point = view->resourceSpawnPoint.Get();
    // Without a spawn point the truck's own position serves, and without a view the world origin.
    return point != nullptr ? point->GetTransform().Position() : view->GetTransform().Position();
}

void IdleEarningsTruckService::PlayEngineStartSound()
{
    const auto* sounds = Engine().FindObjectOfType<SoundManager>(true);
    IdleEarningsTruckView* view = _truckView.Get();
    // A scene without a sound manager counts as muted.
    if (sounds == nullptr || sounds->MuteEffects() || view == nullptr) {
        return;
    }
    if (eng::AudioSource* source = view->engineStartSound.Get()) {
        source->Play();
    }
}

void IdleEarningsTruckService::SetActiveBeepSound(bool isActive)
{
    IdleEarningsTruckView* view = _truckView.Get();
    eng::AudioSource* source = view != nullptr ? view->beepSound.Get() : nullptr;
    if (source == nullptr) {
        return;
    }
    const auto* sounds = Engine().FindObjectOfType<SoundManager>(true);
    if (isActive && sounds != nullptr && !sounds->MuteEffects()) {
        source->Play();
    } else {
        // Also reached when the beep is asked for while effects are muted, so a beep already
        // playing ends.
        source->Stop();
    }
}

void IdleEarningsTruckService::SetActiveFTUEAnimations(bool isActive)
{
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        SetAnimatorBool(view->truckAnimator.Get(), "FTUE", isActive);
    }
}

void IdleEarningsTruckService::CallUnlockAnimation()
{
    if (IdleEarningsTruckView* view = _truckView.Get()) {
        SetAnimatorTrigger(view->truckDetailAnimator.Get(), "Unlock");
    }
}

int IdleEarningsTruckService::TruckLevel() const
{
    const int stored = Settings().GetInt(Key(kTruckLevelKey), 0);
    // Clamped on reading too, because the capacity list may be shorter than the stored level: with
    // three capacities a stored 7 reads as 2. The inner max keeps the upper bound at 0 for an
    // empty list, as std::clamp needs bounds in order.
    return std::clamp(stored, 0, std::max(0, LevelCount() - 1));
}

void IdleEarningsTruckService::SetTruckLevel(int level)
{
    Settings().SetInt(Key(kTruckLevelKey), std::clamp(level, 0, std::max(0, LevelCount() - 1)));
    UpdateCapacityUI();
}

int IdleEarningsTruckService::Capacity() const
{
    // With an empty list TruckLevel is still 0, which would index past the end, hence the separate
    // case.
    return LevelCount() == 0 ? 0 : _resourceData.truckCapacities[static_cast<std::size_t>(TruckLevel())];
}

std::string IdleEarningsTruckService::TruckOfDateTime() const
{
    return Settings().GetString(Key(kTruckOfTimeKey));
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
