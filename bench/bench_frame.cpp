// Whole frames of the real game: the shipped park scene with the player walking, the same with a crowd of 200
// walking characters on it, and the headless start to the first frame. The frame benchmarks report the mean and the
// 99th percentile of the frame time; "desktop" variants also build what the desktop draws each frame (the scene
// view and the interface draw list), without a window.
#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneView.h"
#include "engine/scene/Engine.h"
#include "engine/ui/DrawList.h"
#include "game/GameApp.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/AICharacterMotor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kCrowd = 200;
constexpr int kWarmUpFrames = 120;

/// A save folder of its own for every run, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("quorvale-bench-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The shipped game booted headless into its park scene, with the player walking in wide circles.
class RealPark {
public:
    RealPark()
    {
        GameOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = saves_.Path();
        options.seed = 7;
        app_ = std::make_unique<GameApp>(options);
        std::string error;
        booted = app_->Boot(error);
        if (!booted) {
            return;
        }
        eng::Engine& engine = Engine();
        engine.AddSystem(eng::FramePhase::Input, [&engine] {
            // A slow turn: the player keeps walking without leaving the park.
            const float angle = static_cast<float>(engine.GetTime().UnscaledTime()) * 0.6f;
            engine.GetInput().SetAxis("Horizontal", std::sin(angle));
            engine.GetInput().SetAxis("Vertical", std::cos(angle));
        });
        for (int i = 0; i < 600 && engine.ActiveScene().Name() != "Game"; ++i) {
            engine.Step();
        }
        booted = engine.ActiveScene().Name() == "Game";
    }

    eng::Engine& Engine() { return app_->GetEngine(); }

    /// Walkable ground over the park with a 6 x 5 grid of ride blocks, and the mesh built on it.
    bool AddWalkways()
    {
        eng::Engine& engine = Engine();
        eng::GameObject& ground = engine.CreateGameObject("CrowdGround");
        ground.AddComponent<eng::nav::NavMeshSource>().size = {120.0f, 0.0f, 120.0f};
        for (int x = 0; x < 6; ++x) {
            for (int z = 0; z < 5; ++z) {
                eng::GameObject& block = engine.CreateGameObject("RideBlock");
                block.GetTransform().SetPosition({-50.0f + 20.0f * x, 1.5f, -40.0f + 20.0f * z});
                block.GetTransform().SetLocalScale({8.0f, 3.0f, 8.0f});
                block.AddComponent<eng::nav::NavMeshObstacle>().size = {1.0f, 1.0f, 1.0f};
                block.AddComponent<eng::MeshRenderer>();
            }
        }
        eng::GameObject& mesh = engine.CreateGameObject("CrowdNavMesh");
        return mesh.AddComponent<eng::nav::NavMeshSurface>().BuildNavMesh();
    }

    glm::vec3 RandomPoint()
    {
        while (true) {
            const glm::vec3 p(random_.Range(-55.0f, 55.0f), 0.0f, random_.Range(-55.0f, 55.0f));
            if (std::optional<glm::vec3> hit = eng::nav::NavOf(Engine()).SamplePosition(p, 0.5f)) {
                return *hit;
            }
        }
    }

    /// A walking character as the customers are made: agent, agent motor, controller, and a drawn model.
    AICharacterController& AddCharacter(const glm::vec3& position)
    {
        eng::Engine& engine = Engine();
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = engine.CreateGameObject("CrowdCharacter");
        object.GetTransform().SetPosition(position);
        object.AddComponent<eng::nav::NavMeshAgent>();
        auto& motor = object.AddComponent<AICharacterMotor>();
        auto& controller = object.AddComponent<AICharacterController>();
        eng::GameObject& model = engine.CreateGameObject("Model", &object.GetTransform());
        model.AddComponent<eng::MeshRenderer>().mesh = eng::PrimitiveMesh::Capsule;
        controller.character = &model;
        controller.motors = {&motor};
        controller.moveSpeed = 3.5f;
        return controller;
    }

    bool booted = false;

private:
    ScratchFolder saves_;
    std::unique_ptr<GameApp> app_;
    eng::Random random_{12345};
};

/// What the desktop builds from the model every frame before it draws.
void BuildDesktopFrame(eng::Engine& engine, std::vector<eng::ui::DrawItem>& items)
{
    benchmark::DoNotOptimize(eng::SceneView::Build(engine));
    eng::ui::CollectDrawList(engine, items);
    benchmark::DoNotOptimize(items.data());
}

void ReportFrameTimes(benchmark::State& state, std::vector<double>& microseconds)
{
    if (microseconds.empty()) {
        return;
    }
    std::sort(microseconds.begin(), microseconds.end());
    const double mean = std::accumulate(microseconds.begin(), microseconds.end(), 0.0) /
                        static_cast<double>(microseconds.size());
    const auto p99 = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(microseconds.size()))) - 1;
    state.counters["mean_ms"] = mean / 1000.0;
    state.counters["p99_ms"] = microseconds[std::min(p99, microseconds.size() - 1)] / 1000.0;
}

void RunFrames(benchmark::State& state, RealPark& park, std::vector<AICharacterController*>& crowd, bool desktop)
{
    eng::Engine& engine = park.Engine();
    std::vector<eng::ui::DrawItem> items;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine.Step();
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        if (desktop) {
            BuildDesktopFrame(engine, items);
        }
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        for (AICharacterController* character : crowd) {
            auto* motor = static_cast<AICharacterMotor*>(character->CurrentMotor());
            if (!motor->Agent()->HasPath()) {
                character->SetDestination(park.RandomPoint());
            }
        }
        state.ResumeTiming();
    }
    ReportFrameTimes(state, times);
}

void ParkScene(benchmark::State& state, bool desktop)
{
    eng::log::ScopedSink quiet(nullptr);
    RealPark park;
    if (!park.booted) {
        state.SkipWithError("the shipped game did not reach its park scene");
        return;
    }
    std::vector<AICharacterController*> none;
    RunFrames(state, park, none, desktop);
}

void ParkSceneWithCrowd(benchmark::State& state, bool desktop)
{
    eng::log::ScopedSink quiet(nullptr);
    RealPark park;
    if (!park.booted || !park.AddWalkways()) {
        state.SkipWithError("the shipped game did not reach its park scene, or the crowd's mesh did not build");
        return;
    }
    std::vector<AICharacterController*> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        crowd.push_back(&park.AddCharacter(park.RandomPoint()));
    }
    park.Engine().Step();  // the characters start: their motors and agents switch on
    for (AICharacterController* character : crowd) {
        character->SetDestination(park.RandomPoint());
    }
    RunFrames(state, park, crowd, desktop);
    state.counters["characters"] = kCrowd;
}

/// One frame of the park with the player walking. Goal: well under 1 ms, flat as the park fills.
void BM_ParkScenePlayerWalking(benchmark::State& state) { ParkScene(state, false); }
BENCHMARK(BM_ParkScenePlayerWalking)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_ParkScenePlayerWalkingDesktop(benchmark::State& state) { ParkScene(state, true); }
BENCHMARK(BM_ParkScenePlayerWalkingDesktop)->Unit(benchmark::kMicrosecond)->Iterations(600);

/// One frame of the park with 200 characters walking between random points on it.
void BM_ParkSceneCrowdOf200(benchmark::State& state) { ParkSceneWithCrowd(state, false); }
BENCHMARK(BM_ParkSceneCrowdOf200)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_ParkSceneCrowdOf200Desktop(benchmark::State& state) { ParkSceneWithCrowd(state, true); }
BENCHMARK(BM_ParkSceneCrowdOf200Desktop)->Unit(benchmark::kMicrosecond)->Iterations(600);

/// The headless runner's start: the game made, its data loaded, scene 0 built, and the first frame run.
/// Goal: under 40 ms.
void BM_HeadlessStartToFirstFrame(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    for (auto _ : state) {
        ScratchFolder saves;
        GameOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = saves.Path();
        auto app = std::make_unique<GameApp>(options);
        std::string error;
        if (!app->Boot(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app->GetEngine().Step();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
