// The cost of the engine core: one frame of a busy scene, finding components by type, and reading world poses.
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

/// A large scene (400 groups of 25 objects) where a few customers a frame come and go: each is a root with a
/// rig of 20 objects, and each frame a registry is asked for its members in hierarchy order. What stays should
/// cost nothing: no numbering of the whole scene after every spawn.
void BM_SpawnAndDestroyInALargeScene(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine;
    std::vector<eng::GameObject*> groups;
    for (int group = 0; group < 400; ++group) {
        eng::GameObject& parent = engine.CreateGameObject("Group");
        parent.AddComponent<Idle>();
        for (int i = 0; i < 24; ++i) {
            engine.CreateGameObject("Item", &parent.GetTransform()).AddComponent<Idle>();
        }
        groups.push_back(&parent);
    }
    std::vector<eng::GameObject*> crowd;
    auto spawn = [&](int n) {
        eng::GameObject& root = engine.CreateGameObject("Customer");
        root.AddComponent<Spinner>();
        eng::Transform* bone = &root.GetTransform();
        for (int i = 0; i < 20; ++i) {
            bone = &engine.CreateGameObject("Bone", i % 4 == 0 ? &root.GetTransform() : bone).GetTransform();
            bone->GetGameObject().AddComponent<Idle>();
        }
        // One in four sits down under a group in the middle of the scene.
        if (n % 4 == 0) {
            root.GetTransform().SetParent(&groups[static_cast<std::size_t>(n * 7) % groups.size()]->GetTransform());
        }
        crowd.push_back(&root);
    };
    int spawned = 0;
    for (; spawned < 150; ++spawned) {
        spawn(spawned);
    }
    engine.RunFrames(2);
    std::size_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            engine.Destroy(*crowd[static_cast<std::size_t>(spawned * 13) % crowd.size()]);
            std::erase_if(crowd, [](const eng::GameObject* o) { return o->IsDestroyed(); });
            spawn(spawned++);
            found += engine.FindObjectsOfType<Spinner>().size();
        }
        engine.Step();
    }
    benchmark::DoNotOptimize(found);
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_SpawnAndDestroyInALargeScene)->Unit(benchmark::kMicrosecond);

/// 10,000 updating components of which nine in ten sleep (disabled, or on switched-off objects), 1,000 awake, and
/// one in a hundred of the sleepers woken and put back to sleep every frame: the frame should cost what the
/// awake ones do.
void BM_FrameWithMostComponentsAsleep(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine;
    std::vector<Spinner*> sleepers;
    for (int i = 0; i < 10'000; ++i) {
        Spinner& spinner = engine.CreateGameObject("Spinner").AddComponent<Spinner>();
        if (i % 10 != 0) {
            sleepers.push_back(&spinner);
        }
    }
    engine.RunFrames(2);
    for (std::size_t i = 0; i < sleepers.size(); ++i) {
        if (i % 2 == 0) {
            sleepers[i]->SetEnabled(false);
        } else {
            sleepers[i]->GetGameObject().SetActive(false);
        }
    }
    engine.RunFrames(2);
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 90; ++i) {
            Spinner* spinner = sleepers[next];
            next = (next + 97) % sleepers.size();
            spinner->SetEnabled(!spinner->Enabled());
        }
        engine.Step();
    }
    state.counters["components"] = 10'000;
}
BENCHMARK(BM_FrameWithMostComponentsAsleep)->Unit(benchmark::kMicrosecond);

/// World poses of the leaves of 200 chains six deep (a rig's bones), read twice each, with one chain in ten
/// turning at its root every pass: what stands still should cost a look, not a product of matrices.
void BM_WorldPosesOfDeepHierarchies(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine;
    std::vector<eng::Transform*> roots;
    std::vector<eng::Transform*> leaves;
    for (int i = 0; i < 200; ++i) {
        eng::Transform* t = &engine.CreateGameObject("Root").GetTransform();
        t->SetPosition(glm::vec3(static_cast<float>(i), 0.0f, 0.0f));
        roots.push_back(t);
        for (int depth = 0; depth < 5; ++depth) {
            t = &engine.CreateGameObject("Bone", t).GetTransform();
            t->SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.1f));
            t->SetLocalEulerAngles(glm::vec3(5.0f, 10.0f, 0.0f));
        }
        leaves.push_back(t);
    }
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 1.0f;
        for (std::size_t i = 0; i < roots.size(); i += 10) {
            roots[i]->SetEulerAngles(glm::vec3(0.0f, angle, 0.0f));
        }
        glm::vec3 sum(0.0f);
        for (int pass = 0; pass < 2; ++pass) {
            for (const eng::Transform* leaf : leaves) {
                sum += leaf->Position() + leaf->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f) + leaf->LossyScale();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WorldPosesOfDeepHierarchies)->Unit(benchmark::kMicrosecond);

}  // namespace
