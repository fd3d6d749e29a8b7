#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/player/characters/AICharacterController.h"

#include <glm/vec3.hpp>

#include <string_view>

class ResourceStackController;
class UnlockableController;
class WorkerStationController;

/// Hired park staff: a character that waits at its station's spot and is sent to jobs by the station. It counts as
/// hired once the unlockable on its object or above it (its own or its station's) is unlocked.
///
/// At creation it takes its walk speed and stack size from the WorkerManager, remembers where it stands as its idle
/// spot and goes idle there.
class Worker : public AICharacterController {
public:
    static constexpr const char* kCarrying = "Carrying";

    eng::Ref<WorkerStationController> stationController;  ///< the station above it when not set
    eng::Ref<ResourceStackController> stackController;    ///< what it carries
    eng::Ref<UnlockableController> unlockable;            ///< the one on its object or above it when not set

    template <class V>
    void Describe(V& v)
    {
        AICharacterController::Describe(v);
        v("stationController", stationController);
        v("stackController", stackController);
        v("unlockable", unlockable);
    }

    WorkerStationController* StationController() const { return stationController.Get(); }
    ResourceStackController* StackController() const { return stackController.Get(); }
    const glm::vec3& WorkerIdlePosition() const { return workerIdlePosition_; }
    /// Its unlockable exists and is unlocked.
    bool Unlocked() const;
    /// Hired, and its current state is the plain idle state (not pending to leave it): free for a job.
    bool IsFree() const;
    /// Walks to the job it holds; nothing in the base.
    virtual void SendWorkerToDoTask() {}

    /// Asks the state machine for the state S (applied in its next update).
    template <class S>
    void SwitchState()
    {
        ChangeState<S>();
    }
    /// Sets a bool of the model's animator, when there is one.
    void SetAnimatorBool(std::string_view name, bool value);
    bool AnimatorBool(std::string_view name) const;

protected:
    void CharacterCreated() override;
    void CharacterUpdated() override;
    /// Creation work of the worker kinds, after the worker's own.
    virtual void WorkerCreated() {}

private:
    glm::vec3 workerIdlePosition_{0.0f};
};
