#pragma once

#include "engine/core/Object.h"
#include "engine/time/Task.h"
#include "engine/tween/Tween.h"
#include "game/services/idle_earnings/IdleEarningsHelperView.h"
#include "game/services/idle_earnings/IdleEarningsServiceBase.h"

#include <glm/vec3.hpp>

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// The attendant: walks back and forth along its waypoints beside the box, stops now and then to inspect it, runs
/// back to waypoint 0 to meet the returning truck and waits there until the station resets it.
class IdleEarningsHelperService final : public IdleEarningsServiceBase {
public:
    IdleEarningsHelperService(std::shared_ptr<const IdleEarningsConfig> config, IdleEarningsHelperView& view,
                              glm::vec3 storagePosition);

    /// One frame of walking, `deltaTime` in game seconds.
    void HandleWalk(float deltaTime, bool isBoxFull, int resourceAmount);
    /// Stops to look at the box: the full-storage pose, or a second's inspection facing away from it.
    void Wait(bool isBoxFull, int resourceAmount);
    /// The truck starts its drive back: head for waypoint 0 (running when it is far).
    void OverridePath();
    void Reset(bool isStorageFull);
    void SwitchWalkFromIdle();
    void Wave();
    void CallStorageFullAnimation(bool full);
    void CallStorageEmptyAnimation();
    void CallStorageNotEmptyAnimation();
    void CallRunningAnimation();
    void CallOffloadingAnimation();
    void SetWaitingForTruckArrive(bool waiting);
    void SetScale(glm::vec3 scale);
    void Rotate();
    glm::vec3 GetCurrentDirection(const eng::Transform& target) const;

    int currentWalkingPoint = 1;
    bool isReversed = false;
    bool canUpdateReversed = true;
    bool needRotationForWalk = false;
    bool _isRotatedWorWaiting = false;
    bool waitingForTruckArrive = false;
    bool isRunning = false;
    double truckComeBackTime = 0.0;  ///< game time the truck started its drive back

private:
    eng::Transform* WayPoint(int index) const;
    eng::Animator* Animator() const { return _helperView.Get() != nullptr ? _helperView->animator.Get() : nullptr; }
    void TurnTo(glm::vec3 eulerDegrees, float seconds);
    void TurnToLookAlong(glm::vec3 direction, float seconds);
    double GameTime() const;
    eng::Task InspectFor(std::weak_ptr<char> life, int milliseconds);
    eng::Task WaitUntilTruckNear(std::weak_ptr<char> life);

    eng::Ref<IdleEarningsHelperView> _helperView;
    glm::vec3 _storagePosition;
    eng::Tween turn_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
