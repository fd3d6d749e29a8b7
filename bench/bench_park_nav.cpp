// Navigation on the park's own mesh, built from the shipped data as the game builds it: path queries between
// walkway points, and the update after the first ride opens.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavWorld.h"
#include "game/GameApp.h"
#include "game/park/rides/AttractionController.h"
#include "game/player/navigation/NavMeshController.h"
#include "tests/support/ShippedRides.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The shipped game booted headless on a save folder of its own, run until the park stage stands.
class ShippedPark {
public:
    ShippedPark()
    {
        saves_ = std::filesystem::temp_directory_path() / ("quorvale-bench-" + std::to_string(::getpid()));
        GameOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = saves_;
        app = std::make_unique<GameApp>(options);
        std::string error;
        booted = app->Boot(error);
        if (booted) {
            app->GetEngine().RunFrames(30);
        }
    }
    ~ShippedPark()
    {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(saves_, ignored);
    }

    eng::nav::NavWorld& Nav() { return eng::nav::NavOf(app->GetEngine()); }

    /// A walkable point of the park, drawn from the park's own generator.
    glm::vec3 RandomPoint()
    {
        while (true) {
            const glm::vec3 p(random.Range(-38.0f, 38.0f), 0.0f, random.Range(-30.0f, 32.0f));
            if (std::optional<glm::vec3> hit = Nav().SamplePosition(p, 0.5f)) {
                return *hit;
            }
        }
    }

    eng::log::ScopedSink quiet{nullptr};
    std::unique_ptr<GameApp> app;
    bool booted = false;
    eng::Random random{4242};

private:
    std::filesystem::path saves_;
};

/// A path query between two random walkable points of the park (corners included). Goal: under 20 us on average.
void BM_PathQueryOnTheParkMesh(benchmark::State& state)
{
    ShippedPark park;
    if (!park.booted || !park.Nav().HasMesh()) {
        state.SkipWithError("the shipped park did not build its mesh");
        return;
    }
    std::vector<glm::vec3> points;
    for (int i = 0; i < 512; ++i) {
        points.push_back(park.RandomPoint());
    }
    std::size_t i = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        const eng::nav::NavMeshPath path = park.Nav().CalculatePath(points[i % 512], points[(i * 7 + 3) % 512]);
        corners += path.corners.size();
        benchmark::DoNotOptimize(path);
        ++i;
    }
    state.counters["cornersPerPath"] = static_cast<double>(corners) / static_cast<double>(i);
    state.counters["tiles"] = park.Nav().TileCount();
}
BENCHMARK(BM_PathQueryOnTheParkMesh)->Unit(benchmark::kMicrosecond);

/// The mesh update the first ride asks for when it opens: its look (and the obstacle under it) switches on and
/// the tiles it covers are redone. Between iterations the ride is closed again, untimed. Goal: under 6 ms.
void BM_UpdateAfterTheFirstRideOpens(benchmark::State& state)
{
    ShippedPark park;
    eng::Engine& engine = park.app->GetEngine();
    auto* ride = park.booted ? eng::test::FindFirstRide(engine) : nullptr;
    auto* nav = park.booted ? engine.FindObjectOfType<NavMeshController>(true) : nullptr;
    eng::GameObject* body = ride != nullptr ? ride->normalState.Get() : nullptr;
    eng::GameObject* look =
        body != nullptr
            ? body->GetTransform().Parent() != nullptr ? &body->GetTransform().Parent()->GetGameObject() : nullptr
            : nullptr;
    if (look == nullptr || nav == nullptr || !park.Nav().HasMesh()) {
        state.SkipWithError("the shipped park has no first ride or no mesh");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        look->SetActive(false);
        park.Nav().Update();
        state.ResumeTiming();
        look->SetActive(true);
        nav->UpdateNavMesh();
    }
    state.counters["tilesRedone"] = park.Nav().LastRebuiltTileCount();
}
BENCHMARK(BM_UpdateAfterTheFirstRideOpens)->Unit(benchmark::kMillisecond);

}  // namespace
