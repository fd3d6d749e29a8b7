#pragma once

#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/player/characters/AICharacterBaseState.h"

#include <glm/vec3.hpp>

#include <vector>

class CleaningWorker;
class MaintenanceParkWorker;
class StoreWorker;
class Worker;

/// What every worker state shares: the worker on the object and its navigation agent. Each state keeps its target
/// in `destination`.
class WorkerBaseState : public AICharacterBaseState {
public:
    static constexpr float kReach = 1.0f;  ///< straight distance at which a target counts as reached

    eng::Ref<Worker> worker;
    eng::Ref<eng::nav::NavMeshAgent> agent;

    void ExitState() override;

protected:
    void StateCreated() override;
    bool Reached(const glm::vec3& target, float distance = kReach) const;
    /// Walks toward `target`; with a `face` object, looking at it, else along the way.
    void WalkTo(const glm::vec3& target, const eng::Transform* face = nullptr);
    void Face(const glm::vec3& look);
};

/// At its station's spot, facing the park's back (0, 0, -1) once there; free for a job.
class WorkerIdleState final : public WorkerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
};

class StoreWorkerBaseState : public WorkerBaseState {
public:
    StoreWorker* storeWorker() const;
};

/// Walking to the supplier and standing there while the supplier fills its stack.
class StoreWorkerGatherState final : public StoreWorkerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
};

/// Walking to its store's storage and standing there while the storage takes what it carries.
class StoreWorkerRefillStoreState final : public StoreWorkerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
};

class CleaningWorkerBaseState : public WorkerBaseState {
public:
    CleaningWorker* cleaningWorker() const;
};

/// Walking to its mess and standing in it while the mess's area cleans it.
class CleaningWorkerCleaningPukeState final : public CleaningWorkerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
};

/// Walking to its rest room's cleaning area and standing in it until the rest room is clean.
class CleaningWorkerCleaningToiletState final : public CleaningWorkerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
};

class MaintenanceWorkerBaseState : public WorkerBaseState {
public:
    static constexpr float kLastPointReach = 0.1f;  ///< the end of a mechanic's path: the repair spot

    std::vector<glm::vec3> path;
    int pathIndex = 0;

    MaintenanceParkWorker* maintenanceParkWorker() const;
};

/// Walking the waypoints from its idle spot to its ride's repair spot, and working there while the ride is broken.
class MaintenanceWorkerFixingState final : public MaintenanceWorkerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
};

/// Kept for a mechanic that fetches its tools first; nothing enters it.
class MaintenanceWorkerGettingToolState final : public MaintenanceWorkerBaseState {};
/// Kept for a mechanic's own idle; nothing enters it (mechanics idle in WorkerIdleState).
class MaintenanceWorkerIdleState final : public MaintenanceWorkerBaseState {};
