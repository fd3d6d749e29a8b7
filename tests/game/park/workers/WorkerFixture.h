#pragma once

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Engine.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/workers/Worker.h"
#include "game/park/workers/WorkerManager.h"
#include "game/park/workers/WorkerStates.h"
#include "game/park/workers/WorkerStationController.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/characters/AICharacterMotor.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <glm/geometric.hpp>

#include <string>
#include <typeinfo>

namespace workers_test {

/// Staff on walkable ground: a flat navigation mesh of 100 x 100 m around the origin, the park's WorkerManager with
/// walks of 2..4 m/s, work of 4..2 s and stacks of 2..4 (3 s and 3 items at its efficiency of 0.5), and stations
/// with workers built as the worker templates build them.
template <class Base>
class WorkerFixtureOf : public Base {
protected:
    WorkerFixtureOf()
    {
        eng::Engine::Batch batch(this->engine);
        staff = &this->Create("Workers").template AddComponent<WorkerManager>();
        staff->workerMinWalkSpeed = 2.0f;
        staff->workerMaxWalkSpeed = 4.0f;
        staff->workerMaxActionTime = 4.0f;
        staff->workerMinActionTime = 2.0f;
        staff->workerMinStack = 2;
        staff->workerMaxStack = 4;
        this->Create("Ground").template AddComponent<eng::nav::NavMeshSource>().size = {100.0f, 0.0f, 100.0f};
        surface = &this->Create("NavMesh").template AddComponent<eng::nav::NavMeshSurface>();
    }

    /// A station of kind S at `position`, hired (unlocked) or not.
    template <class S>
    S& MakeStation(const glm::vec3& position, bool hired = true)
    {
        eng::Engine::Batch batch(this->engine);
        eng::GameObject& object = this->Create(typeid(S).name());
        object.GetTransform().SetPosition(position);
        object.template AddComponent<UnlockableController>().SetUnlocked(hired);
        return object.template AddComponent<S>();
    }

    /// A worker of kind W standing at `offset` from its station, carrying a stack.
    template <class W>
    W& MakeWorker(WorkerStationController& station, const glm::vec3& offset = glm::vec3(0.0f))
    {
        if (!meshBuilt_) {
            EXPECT_TRUE(surface->BuildNavMesh());
            meshBuilt_ = true;
        }
        eng::Engine::Batch batch(this->engine);
        eng::GameObject& object = this->Create("Worker", &station.GetTransform());
        object.GetTransform().SetPosition(station.GetTransform().Position() + offset);
        auto& body = object.template AddComponent<eng::CapsuleCollider>();
        body.center = {0.0f, 0.8f, 0.0f};
        body.radius = 0.3f;
        body.height = 1.6f;
        body.isTrigger = true;
        object.template AddComponent<eng::nav::NavMeshAgent>().acceleration = 20.0f;
        auto& motor = object.template AddComponent<AICharacterMotor>();
        object.template AddComponent<StateMachine>();
        auto& worker = object.template AddComponent<W>();
        worker.motors = {&motor};
        worker.rotationSpeed = 0.2f;
        object.template AddComponent<InteractionActor>().actorType = InteractionActorType::Worker;
        worker.stackController = &this->Create("Stack", &object.GetTransform()).template AddComponent<ResourceStackController>();
        station.workers.emplace_back(&worker);
        return worker;
    }

    static bool Idle(const Worker& worker)
    {
        const State* state = worker.GetStateMachine()->CurrentState();
        return state != nullptr && typeid(*state) == typeid(WorkerIdleState);
    }
    template <class S>
    static bool In(const Worker& worker)
    {
        return dynamic_cast<const S*>(worker.GetStateMachine()->CurrentState()) != nullptr;
    }
    static bool AtHome(const Worker& worker)
    {
        return glm::distance(worker.GetTransform().Position(), worker.WorkerIdlePosition()) < 1.0f;
    }

    /// Runs frames until `done` holds, for at most `seconds` of game time; true when it held.
    template <class F>
    bool RunUntil(F&& done, double seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            this->RunFrames(1);
        }
        return done();
    }

    WorkerManager* staff = nullptr;
    eng::nav::NavMeshSurface* surface = nullptr;

private:
    bool meshBuilt_ = false;
};

}  // namespace workers_test
