// Navigation on a park-sized mesh: 200 agents walking for 10 s of game time, and path queries.
#include "bench/BenchPark.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using eng::nav::NavMeshAgent;

using Park = bench::BenchPark;

constexpr int kAgents = 200;

/// One frame of 200 agents walking between random points across the park, over 600 frames (10 s of game time
/// at 60 frames a second); an agent that arrives is sent on at once. Goal: under 0.5 ms a frame.
void BM_TwoHundredAgentsWalkingThePark(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    Park park;
    if (!park.built) {
        state.SkipWithError("the park's mesh did not build");
        return;
    }
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        eng::GameObject& customer = park.engine.CreateGameObject("Customer");
        customer.GetTransform().SetPosition(park.RandomPoint());
        NavMeshAgent& agent = customer.AddComponent<NavMeshAgent>();
        agent.SetDestination(park.RandomPoint());
        agents.push_back(&agent);
    }
    park.engine.RunFrames(2);
    int resent = 0;
    for (auto _ : state) {
        park.engine.Step();
        for (NavMeshAgent* agent : agents) {
            if (!agent->HasPath()) {
                agent->SetDestination(park.RandomPoint());
                ++resent;
            }
        }
    }
    state.counters["agents"] = kAgents;
    state.counters["resent"] = resent;
}
BENCHMARK(BM_TwoHundredAgentsWalkingThePark)->Unit(benchmark::kMicrosecond)->Iterations(600);

/// One frame of a late park's crowd: 150 agents under one parent object, as the stage holds its customers, of
/// which 110 stand in lines (no path) and 40 walk between random points, sent on when they arrive. What a standing
/// agent costs is most of what a crowd in lines costs.
void BM_ACrowdStandingInLinesWhileFortyWalk(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    Park park;
    if (!park.built) {
        state.SkipWithError("the park's mesh did not build");
        return;
    }
    constexpr int kCrowd = 150;
    constexpr int kWalking = 40;
    eng::GameObject& stage = park.engine.CreateGameObject("Stage");
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < kCrowd; ++i) {
        eng::GameObject& customer = park.engine.CreateGameObject("Customer", &stage.GetTransform());
        customer.GetTransform().SetPosition(park.RandomPoint());
        NavMeshAgent& agent = customer.AddComponent<NavMeshAgent>();
        if (i < kWalking) {
            agent.SetDestination(park.RandomPoint());
            walkers.push_back(&agent);
        }
    }
    park.engine.RunFrames(2);
    int resent = 0;
    for (auto _ : state) {
        park.engine.Step();
        for (NavMeshAgent* agent : walkers) {
            if (!agent->HasPath()) {
                agent->SetDestination(park.RandomPoint());
                ++resent;
            }
        }
    }
    state.counters["agents"] = kCrowd;
    state.counters["resent"] = resent;
}
BENCHMARK(BM_ACrowdStandingInLinesWhileFortyWalk)->Unit(benchmark::kMicrosecond)->Iterations(600);

/// A path query between two random walkway points of the park (corners included). Goal: under 20 us on average.
void BM_PathQueryAcrossThePark(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    Park park;
    if (!park.built) {
        state.SkipWithError("the park's mesh did not build");
        return;
    }
    std::vector<glm::vec3> points;
    for (int i = 0; i < 512; ++i) {
        points.push_back(park.RandomPoint());
    }
    eng::nav::NavWorld& world = eng::nav::NavOf(park.engine);
    std::size_t i = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        const eng::nav::NavMeshPath path = world.CalculatePath(points[i % 512], points[(i * 7 + 3) % 512]);
        corners += path.corners.size();
        benchmark::DoNotOptimize(path);
        ++i;
    }
    state.counters["cornersPerPath"] = static_cast<double>(corners) / static_cast<double>(i);
    state.counters["tiles"] = world.TileCount();
}
BENCHMARK(BM_PathQueryAcrossThePark)->Unit(benchmark::kMicrosecond);

/// A whole build of the park's mesh, for reference (the stage builds once at load).
void BM_BuildTheParkMesh(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    Park park;
    eng::nav::NavMeshSurface* surface = park.engine.FindObjectOfType<eng::nav::NavMeshSurface>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface->BuildNavMesh());
    }
}
BENCHMARK(BM_BuildTheParkMesh)->Unit(benchmark::kMillisecond);

/// An update after one ride block is switched off (the tiles under it only), for reference.
void BM_UpdateAfterOneRideChanges(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    Park park;
    eng::nav::NavMeshObstacle* ride = park.engine.FindObjectOfType<eng::nav::NavMeshObstacle>();
    eng::nav::NavWorld& world = eng::nav::NavOf(park.engine);
    bool on = true;
    for (auto _ : state) {
        on = !on;
        ride->SetEnabled(on);
        benchmark::DoNotOptimize(world.Update());
    }
    state.counters["tilesRedone"] = world.LastRebuiltTileCount();
}
BENCHMARK(BM_UpdateAfterOneRideChanges)->Unit(benchmark::kMillisecond);

}  // namespace
