// The cost of the engine core: one frame of a busy scene, and finding components by type.
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Spinner final : eng::Component {
    float angle = 0.0f;
    void OnUpdate() override { angle += GetEngine().GetTime().DeltaTime(); }
};

struct Idle final : eng::Component {};

struct Waiter final : eng::Component {
    int resumed = 0;
    eng::Routine Loop()
    {
        while (true) {
            co_await eng::WaitSeconds(0.05);
            ++resumed;
        }
    }
    void OnStart() override { StartRoutine(Loop()); }
};

/// 10,000 components that update and 1,000 running routines, one frame. Goal: under 1 ms.
void BM_FrameOfBusyScene(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine;
    for (int i = 0; i < 10'000; ++i) {
        engine.CreateGameObject("Spinner").AddComponent<Spinner>();
    }
    for (int i = 0; i < 1'000; ++i) {
        engine.CreateGameObject("Waiter").AddComponent<Waiter>();
    }
    engine.RunFrames(2);
    for (auto _ : state) {
        engine.Step();
    }
    state.counters["components"] = 11'000;
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

/// Find-by-type over 20,000 objects in a shallow hierarchy, a few of them holding the type searched for.
void BM_FindObjectsOfType(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine;
    for (int group = 0; group < 200; ++group) {
        eng::GameObject& parent = engine.CreateGameObject("Group");
        for (int i = 0; i < 99; ++i) {
            eng::GameObject& child = engine.CreateGameObject("Item", &parent.GetTransform());
            child.AddComponent<Idle>();
        }
        parent.AddComponent<Waiter>();
    }
    for (auto _ : state) {
        auto found = engine.FindObjectsOfType<Waiter>();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_FindObjectsOfType)->Unit(benchmark::kMicrosecond);

/// Creating and destroying objects in the frame loop, as spawns and flights do.
void BM_CreateAndDestroy(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            eng::GameObject& object = engine.CreateGameObject("Block");
            object.AddComponent<Spinner>();
            engine.Destroy(object);
        }
        engine.Step();
    }
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
