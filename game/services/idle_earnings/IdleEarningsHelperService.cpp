/*
 * Moves a station's attendant along its waypoints and keeps its animator, turn tween and scale in
 * step with what it is doing. HandleWalk takes one step per call and, at a waypoint, picks the
 * next one or hands over to Wait for a look at the box. OverridePath sends the attendant back to
 * waypoint 0, where waitingForTruckArrive holds it until Reset restores the ordinary patrol. The
 * coroutines wait in real time and test a life token before they touch the object again.
 */
#include "game/services/idle_earnings/IdleEarningsHelperService.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/services/idle_earnings/IdleEarningsTruckView.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Bexfield::InternalDevelopment::IdleEarnings {

IdleEarningsHelperService::IdleEarningsHelperService(std::shared_ptr<const IdleEarningsConfig> config,
                                                     IdleEarningsHelperView& view, glm::vec3 storagePosition)
    : IdleEarningsServiceBase(std::move(config), view.GetEngine()), _helperView(&view), _storagePosition(storagePosition)
{
}

// The index is clamped, so -1 gives the first waypoint and an index past the end gives the last.
// Null means no view, an empty list or a waypoint object that is gone.
eng::Transform* IdleEarningsHelperService::WayPoint(int index) const
{
    const IdleEarningsHelperView* view = _helperView.Get();
    if (view == nullptr || view->wayPoints.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(view->wayPoints.size()) - 1;
    eng::GameObject* point = view->wayPoints[static_cast<std::size_t>(std::clamp(index, 0, last))].Get();
    return point != nullptr ? &point->GetTransform() : nullptr;
}

double IdleEarningsHelperService::GameTime() const
{
    return Engine().GetTime().GameTime();
}

void IdleEarningsHelperService::HandleWalk(float deltaTime, bool isBoxFull, int resourceAmount)
{
    IdleEarningsHelperView* view = _helperView.Get();
    if (view == nullptr || view->wayPoints.size() < 2) {
        return;
    }
    // Movement is tied to the animator's state, so the attendant does not slide along during
    // another pose. Without an animator the check is skipped and it walks regardless.
    if (const eng::Animator* animator = Animator()) {
        const std::string_view state = animator->GetCurrentStateInfo().name;
        if (state != "Walk" && state != "Run") {
            return;
        }
    }
    if (_isRotatedWorWaiting || waitingForTruckArrive) {
        return;
    }
    // Wait left this turn pending. It is made only now, when the inspection is over and the
    // animator is back in a walking state.
    if (needRotationForWalk) {
        Rotate();
        SetScale(glm::vec3(1.0f));
        needRotationForWalk = false;
    }
    eng::Transform* target = WayPoint(currentWalkingPoint);
    if (target == nullptr) {
        return;
    }
    eng::Transform& self = view->GetTransform();
    const float speed = isRunning ? Config().runSpeed : Config().walkSpeed;
    self.SetPosition(self.Position() + GetCurrentDirection(*target) * speed * deltaTime);
    if (glm::distance(self.Position(), target->Position()) > Config().maxWaypointDistanceToSwitchNext) {
        return;
    }
    if (!canUpdateReversed && currentWalkingPoint == 0) {  // arrived to meet the truck
        // The flag goes up before the offloading call because the polling coroutine started there
        // gives up when it finds the flag down. currentWalkingPoint stays 0, so after Reset the
        // patrol resumes from this waypoint.
        SetWaitingForTruckArrive(true);
        CallOffloadingAnimation();
        TurnTo(glm::vec3(0.0f, 90.0f, 0.0f), 0.25f);
        return;
    }
    // The millisecond part of the local clock serves as a random number from 0 to 0.999: with a
    // chance of 0.3, milliseconds 0 to 299 start an inspection. At waypoint 0 the roll is 1.0, so
    // no chance up to 1 stops the attendant there.
    const float roll = currentWalkingPoint == 0
                           ? 1.0f
                           : static_cast<float>(Engine().Clock().LocalTimeOfDay().subseconds().count()) / 1000.0f;
    if (roll < Config().resourceCheckingAnimationChance && canUpdateReversed) {
        Wait(isBoxFull, resourceAmount);
    }
    // The patrol turns round at both ends. With 3 waypoints, reaching 2 on the way out makes the
    // index 3, which becomes 1 with isReversed set; reaching 0 on the way back makes it -1, which
    // becomes 1 with isReversed cleared. Rotate runs before that correction and applies the same
    // one to its own copy.
    const int count = static_cast<int>(view->wayPoints.size());
    if (isReversed) {
        --currentWalkingPoint;
        // When an inspection has just begun, its turn must not be replaced by one towards the
        // path.
        if (!_isRotatedWorWaiting) {
            Rotate();
        }
        if (currentWalkingPoint < 0) {
            currentWalkingPoint = 1;
            isReversed = false;
        }
    } else {
        ++currentWalkingPoint;
        if (!_isRotatedWorWaiting) {
            Rotate();
        }
        if (currentWalkingPoint >= count) {
            currentWalkingPoint = count - 2;
            isReversed = true;
        }
    }
}

glm::vec3 IdleEarningsHelperService::GetCurrentDirection(const eng::Transform& target) const
{
    const IdleEarningsHelperView* view = _helperView.Get();
    if (view == nullptr) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 offset = target.Position() - view->GetTransform().Position();
    const float length = glm::length(offset);
    // A target practically underfoot gives a zero vector instead of a division by almost nothing;
    // the step is then no movement and TurnToLookAlong makes no turn.
    return length < 0.00001f ? glm::vec3(0.0f) : offset / length;
}

void IdleEarningsHelperService::Rotate()
{
    const IdleEarningsHelperView* view = _helperView.Get();
    if (view == nullptr || view->wayPoints.size() < 2) {
        return;
    }
    const int count = static_cast<int>(view->wayPoints.size());
    int index = currentWalkingPoint;
    if (index >= count) {
        index = count - 2;
    } else if (index < 0) {
        index = 1;
    }
    if (const eng::Transform* target = WayPoint(index)) {
        // The attendant is turned along the reverse of its travel, the same convention by which
        // Wait turns it away from the box.
        TurnToLookAlong(-GetCurrentDirection(*target), 0.25f);
    }
}

void IdleEarningsHelperService::TurnTo(glm::vec3 eulerDegrees, float seconds)
{
    IdleEarningsHelperView* view = _helperView.Get();
    if (view == nullptr) {
        return;
    }
    // The running turn is stopped first, so two tweens never drive the same rotation.
    turn_.Kill();
    turn_ = eng::TweensOf(Engine()).Rotate(view->GetTransform(), eulerDegrees, seconds);
}

void IdleEarningsHelperService::TurnToLookAlong(glm::vec3 direction, float seconds)
{
    // Height is ignored: (1, 0, 0) gives a yaw of 90 degrees and (0, 0, 1) gives 0. A direction
    // with no horizontal part has no heading, so the current turn is left as it is.
    if (glm::length(glm::vec2(direction.x, direction.z)) < 0.00001f) {
        return;
    }
    TurnTo(glm::vec3(0.0f, glm::degrees(std::atan2(direction.x, direction.z)), 0.0f), seconds);
}

void IdleEarningsHelperService::Wait(bool isBoxFull, int resourceAmount)
{
    IdleEarningsHelperView* view = _helperView.Get();
    if (view == nullptr) {
        return;
    }
    // The full pose starts no timer and sets no waiting flag; the StorageFull bool stays up until
    // Reset lowers it.
    if (isBoxFull) {
        TurnTo(glm::vec3(0.0f), 0.25f);
        CallStorageFullAnimation(true);
        SetScale(glm::vec3(-1.0f, 1.0f, 1.0f));
        return;
    }
    if (resourceAmount <= 0) {
        CallStorageEmptyAnimation();
    } else {
        CallStorageNotEmptyAnimation();
    }
    _isRotatedWorWaiting = true;
    needRotationForWalk = true;
    TurnToLookAlong(view->GetTransform().Position() - _storagePosition, 0.4f);
    InspectFor(Life(), 1000);
}

eng::Task IdleEarningsHelperService::InspectFor(std::weak_ptr<char> life, int milliseconds)
{
    co_await eng::DelayRealMs(milliseconds);
    // The token is tested before any member is used, since the service may have been destroyed
    // during the delay. Only the flag is cleared here; HandleWalk makes the turn back to the path.
    if (life.expired()) {
        co_return;
    }
    _isRotatedWorWaiting = false;
}

void IdleEarningsHelperService::OverridePath()
{
    // On the way out, the waypoint behind is one lower: heading for 3 becomes heading back to 2,
    // and since 2 is above 1 the attendant runs. On the way back the target is already right.
    if (!isReversed) {
        --currentWalkingPoint;
    }
    isReversed = true;
    canUpdateReversed = false;
    truckComeBackTime = GameTime();
    if (currentWalkingPoint > 1) {
        CallRunningAnimation();
    }
    if (!needRotationForWalk) {
        Rotate();
    }
}

void IdleEarningsHelperService::CallOffloadingAnimation()
{
    // The truck's remaining drive is estimated as the comeback threshold less the game time since
    // OverridePath. With a threshold of 5 and a lead of 3, the pose starts once more than 2
    // seconds have passed.
    const auto near = [this] {
        return Config().helperOffloadingStartTimeBeforeTruckArrive >
               Config().truckComebackTimeThreshold - (GameTime() - truckComeBackTime);
    };
    if (near()) {
        SetAnimatorTrigger(Animator(), "OffloadingCheckingStorage");
        return;
    }
    SetAnimatorTrigger(Animator(), "Idle");
    SetScale(glm::vec3(1.0f, 1.0f, -1.0f));
    WaitUntilTruckNear(Life());
}

eng::Task IdleEarningsHelperService::WaitUntilTruckNear(std::weak_ptr<char> life)
{
    while (true) {
        // The poll runs on real time but compares game time, so a stopped game clock only prolongs
        // the wait.
        co_await eng::DelayRealMs(100);
        if (life.expired() || !waitingForTruckArrive) {
            co_return;  // gone, or reset meanwhile
        }
        if (Config().helperOffloadingStartTimeBeforeTruckArrive >
            Config().truckComebackTimeThreshold - (GameTime() - truckComeBackTime)) {
            SetAnimatorTrigger(Animator(), "OffloadingCheckingStorage");
            co_return;
        }
    }
}

void IdleEarningsHelperService::Reset(bool isStorageFull)
{
    isRunning = false;
    isReversed = false;
    canUpdateReversed = true;
    SetWaitingForTruckArrive(false);
    CallStorageFullAnimation(false);
    TurnTo(glm::vec3(0.0f), 0.25f);
    SetScale(glm::vec3(1.0f));
    // This comes last because Wait sets the full pose and mirrored scale that the lines above have
    // just cleared.
    if (isStorageFull) {
        Wait(true, 0);
    }
}

void IdleEarningsHelperService::SwitchWalkFromIdle() { SetAnimatorTrigger(Animator(), "WalkFromIdle"); }
void IdleEarningsHelperService::Wave() { SetAnimatorTrigger(Animator(), "FtueWave"); }
void IdleEarningsHelperService::CallStorageFullAnimation(bool full) { SetAnimatorBool(Animator(), "StorageFull", full); }
void IdleEarningsHelperService::CallStorageEmptyAnimation() { SetAnimatorTrigger(Animator(), "WaitingStorageEmpty"); }
void IdleEarningsHelperService::CallStorageNotEmptyAnimation()
{
    SetAnimatorTrigger(Animator(), "WaitingStorageInspect");
}

void IdleEarningsHelperService::CallRunningAnimation()
{
    SetAnimatorTrigger(Animator(), "StartRunning");
    isRunning = true;
}

void IdleEarningsHelperService::SetWaitingForTruckArrive(bool waiting)
{
    SetAnimatorBool(Animator(), "WaitingForTruckArrive", waiting);
    waitingForTruckArrive = waiting;
}

void IdleEarningsHelperService::SetScale(glm::vec3 scale)
{
    IdleEarningsHelperView* view = _helperView.Get();
    if (view != nullptr && view->isOnLeft) {
        view->GetTransform().SetLocalScale(scale);
    }
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
