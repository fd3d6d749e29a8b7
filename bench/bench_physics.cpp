// The cost of one physics step of a busy park: 200 walking character movers on a floor of 500 tiles, with 100
// trigger areas among them; and of a park of standing triggers that overlap each other and the floor (counters'
// areas and their request spots) with a few walkers among them; and of the walkers' ground casts in a park of rides.
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "game/player/characters/CharacterMovement.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

/// Walks a circle at 6 m/s with the walker's downward push, as the player's walker does each physics step.
struct CircleWalker final : eng::Component {
    eng::CharacterMover* mover = nullptr;
    float phase = 0.0f;
    float vertical = 0.0f;
    void OnFixedUpdate() override
    {
        const float dt = GetEngine().GetTime().DeltaTime();
        phase += dt;
        if (mover->IsGrounded()) {
            vertical = -4.5f;
        }
        vertical -= 20.0f * dt;
        const glm::vec3 heading(std::cos(phase), 0.0f, std::sin(phase));
        mover->Move((heading * 6.0f + glm::vec3(0.0f, vertical, 0.0f)) * dt);
    }
};

struct Counter final : eng::Component {
    int stays = 0;
    void OnTriggerStay(eng::Collider&) override { ++stays; }
};

/// A frame holding exactly one fixed step.
eng::EngineConfig OneStepAFrame()
{
    eng::EngineConfig config;
    config.fixedStep = static_cast<float>(config.frameDelta);
    return config;
}

/// 25 x 20 tiles of 4 m: a floor of 100 m x 80 m.
void LayFloor(eng::Engine& engine)
{
    for (int x = 0; x < 25; ++x) {
        for (int z = 0; z < 20; ++z) {
            eng::GameObject& tile = engine.CreateGameObject("Tile");
            tile.GetTransform().SetPosition(glm::vec3(x * 4.0f, -0.5f, z * 4.0f));
            tile.AddComponent<eng::BoxCollider>().size = glm::vec3(4.0f, 1.0f, 4.0f);
        }
    }
}

void CountPhysics(benchmark::State& state, eng::Engine& engine)
{
    state.counters["colliders"] = static_cast<double>(eng::PhysicsOf(engine).ColliderCount());
    state.counters["triggerPairs"] = static_cast<double>(eng::PhysicsOf(engine).TriggerPairCount());
}

void BuildPark(eng::Engine& engine)
{
    LayFloor(engine);
    for (int i = 0; i < 100; ++i) {
        eng::GameObject& area = engine.CreateGameObject("Area");
        area.GetTransform().SetPosition(glm::vec3((i % 10) * 10.0f + 3.0f, 0.5f, (i / 10) * 8.0f + 2.0f));
        auto& box = area.AddComponent<eng::BoxCollider>();
        box.size = glm::vec3(2.0f, 1.0f, 2.0f);
        box.isTrigger = true;
        area.AddComponent<Counter>();
    }
    for (int i = 0; i < 200; ++i) {
        eng::GameObject& character = engine.CreateGameObject("Character");
        character.GetTransform().SetPosition(glm::vec3((i % 20) * 5.0f + 1.0f, 0.1f, (i / 20) * 8.0f + 1.0f));
        auto& mover = character.AddComponent<eng::CharacterMover>();
        mover.center = glm::vec3(0.0f, 1.0f, 0.0f);
        auto& walker = character.AddComponent<CircleWalker>();
        walker.mover = &mover;
        walker.phase = static_cast<float>(i);
    }
}

/// One frame holding exactly one fixed step: the movers' moves, the sync, and the trigger pass.
void BM_PhysicsStepOfBusyPark(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine(OneStepAFrame());
    BuildPark(engine);
    engine.RunFrames(30);  // everyone has landed and is walking
    for (auto _ : state) {
        engine.Step();
    }
    CountPhysics(state, engine);
}
BENCHMARK(BM_PhysicsStepOfBusyPark)->Unit(benchmark::kMicrosecond);

/// 300 standing trigger areas, each with a smaller trigger spot inside it, all on the floor, and 20 walkers: a
/// step should cost what the walkers change, not what stands still.
void BM_PhysicsStepOfStandingTriggers(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine(OneStepAFrame());
    LayFloor(engine);
    for (int i = 0; i < 300; ++i) {
        eng::GameObject& area = engine.CreateGameObject("Area");
        area.GetTransform().SetPosition(glm::vec3((i % 20) * 5.0f + 2.0f, 0.25f, (i / 20) * 5.0f + 2.0f));
        area.GetTransform().SetEulerAngles(glm::vec3(0.0f, static_cast<float>(i * 7 % 90), 0.0f));
        auto& box = area.AddComponent<eng::BoxCollider>();
        box.size = glm::vec3(3.0f, 1.0f, 3.0f);
        box.isTrigger = true;
        area.AddComponent<Counter>();
        eng::GameObject& spot = engine.CreateGameObject("Spot", &area.GetTransform());
        spot.GetTransform().SetLocalPosition(glm::vec3(0.5f, 0.0f, 0.5f));
        auto& inner = spot.AddComponent<eng::BoxCollider>();
        inner.size = glm::vec3(1.0f, 1.0f, 1.0f);
        inner.isTrigger = true;
    }
    for (int i = 0; i < 20; ++i) {
        eng::GameObject& character = engine.CreateGameObject("Character");
        character.GetTransform().SetPosition(glm::vec3((i % 5) * 20.0f + 1.0f, 0.1f, (i / 5) * 20.0f + 1.0f));
        auto& mover = character.AddComponent<eng::CharacterMover>();
        mover.center = glm::vec3(0.0f, 1.0f, 0.0f);
        auto& walker = character.AddComponent<CircleWalker>();
        walker.mover = &mover;
        walker.phase = static_cast<float>(i);
    }
    engine.RunFrames(30);
    for (auto _ : state) {
        engine.Step();
    }
    CountPhysics(state, engine);
}
BENCHMARK(BM_PhysicsStepOfStandingTriggers)->Unit(benchmark::kMicrosecond);

/// Turns its walker's input slowly round, so it walks a circle.
struct CircleInput final : eng::Component {
    CharacterMovement* movement = nullptr;
    float phase = 0.0f;
    void OnFixedUpdate() override
    {
        phase += 0.5f * GetEngine().GetTime().DeltaTime();
        movement->SetInput(std::cos(phase), std::sin(phase));
    }
};

/// 150 walkers (the game's own movement, which casts down for the ground in every physics step) among 30 rides
/// of nested colliders, with a few loose pickups so that the world has rigid bodies: a step should cost what the
/// walkers do, not a look up the hierarchy for every collider.
void BM_GroundCastOfManyWalkers(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine(OneStepAFrame());
    LayFloor(engine);
    for (int i = 0; i < 30; ++i) {
        // A ride: a base, a platform on it, and seats on the platform, each seat with a trigger spot.
        eng::GameObject& ride = engine.CreateGameObject("Ride");
        ride.GetTransform().SetPosition(glm::vec3((i % 6) * 16.0f + 8.0f, 0.0f, (i / 6) * 16.0f + 8.0f));
        ride.AddComponent<eng::BoxCollider>().size = glm::vec3(4.0f, 0.5f, 4.0f);
        eng::GameObject& platform = engine.CreateGameObject("Platform", &ride.GetTransform());
        platform.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        platform.AddComponent<eng::BoxCollider>().size = glm::vec3(3.0f, 0.2f, 3.0f);
        for (int s = 0; s < 4; ++s) {
            eng::GameObject& seat = engine.CreateGameObject("Seat", &platform.GetTransform());
            seat.GetTransform().SetLocalPosition(glm::vec3(s % 2 == 0 ? -1.0f : 1.0f, 0.3f, s < 2 ? -1.0f : 1.0f));
            seat.AddComponent<eng::BoxCollider>().size = glm::vec3(0.5f, 0.5f, 0.5f);
            eng::GameObject& spot = engine.CreateGameObject("Spot", &seat.GetTransform());
            auto& trigger = spot.AddComponent<eng::BoxCollider>();
            trigger.size = glm::vec3(0.6f, 1.0f, 0.6f);
            trigger.isTrigger = true;
        }
    }
    for (int i = 0; i < 10; ++i) {
        eng::GameObject& pickup = engine.CreateGameObject("Pickup");
        pickup.GetTransform().SetPosition(glm::vec3(i * 9.0f + 4.0f, 0.3f, 2.0f));
        pickup.AddComponent<eng::BoxCollider>().size = glm::vec3(0.4f);
        pickup.AddComponent<eng::Rigidbody>();
    }
    for (int i = 0; i < 150; ++i) {
        eng::GameObject& character = engine.CreateGameObject("Walker");
        character.GetTransform().SetPosition(glm::vec3((i % 15) * 6.5f + 3.0f, 0.1f, (i / 15) * 7.5f + 4.0f));
        auto& mover = character.AddComponent<eng::CharacterMover>();
        mover.center = glm::vec3(0.0f, 1.0f, 0.0f);
        auto& movement = character.AddComponent<CharacterMovement>();
        movement.SetWalkSpeed(2.0f);
        auto& input = character.AddComponent<CircleInput>();
        input.movement = &movement;
        input.phase = static_cast<float>(i);
    }
    engine.RunFrames(30);  // the pickups have come to rest and everyone is walking
    for (auto _ : state) {
        engine.Step();
    }
    CountPhysics(state, engine);
}
BENCHMARK(BM_GroundCastOfManyWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace
