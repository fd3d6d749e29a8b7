// The save graph of a large park: 3,000 saved entities of 8 keys each. Goals on the development machine: the
// main thread's part of a save (the graph's text encoded and handed to the background writer) under 2 ms, a load
// (read, check, parse and rebuild of the graph) under 10 ms. The write's own time (file, two fsyncs, renames),
// which the background writer spends off the main thread, is reported beside it, and so is a whole direct write.
// Measured the way the save manager saves and loads: the graph's text is written straight from the bags, and read
// back through a tree of save values.
#include "engine/core/Log.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "game/framework/save/SaveData.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr int kEntities = 3000;

EntitySaveSystem::SaveData MakeGraph()
{
    EntitySaveSystem::SaveData graph;
    for (int i = 0; i < kEntities; ++i) {
        auto bag = std::make_shared<EntitySaveSystem::SavedEntityData>();
        bag->SetValue("unlocked", i % 2 == 0);
        bag->SetValue("coins_amount", i * 37);
        bag->SetValue("coins_level", i % 50);
        bag->SetValue("currentHealth", 0.75f + static_cast<float>(i) * 0.001f);
        bag->SetValue("timeRiding", 1.0 / (i + 3));
        bag->SetValue("isBroken", false);
        bag->SetValue("currentNumOfChairs", 4);
        bag->SetValue("endTime", "2024-03-05T14:07:09.123+01:00");
        graph.entities[fmt::format("{:08x}-0d1a-4c57-a9e8-1f3b5d7c9e01", i)] = std::move(bag);
    }
    return graph;
}

/// A fresh folder on the disk the game would use, removed after the run.
class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/bench-save-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_WriteToDisk(benchmark::State& state)
{
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    const EntitySaveSystem::SaveData graph = MakeGraph();
    TempFolder folder;
    eng::SaveStore store(folder.Path() / "save.json");
    for (auto _ : state) {
        if (!store.Save("save_data", [&graph](std::string& out) { return graph.Encode(out); })) {
            state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(BM_WriteToDisk)->Unit(benchmark::kMillisecond);

/// What a save costs the frame: encoding the graph and handing it to the writer.
void BM_SaveMainThreadPart(benchmark::State& state)
{
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    const EntitySaveSystem::SaveData graph = MakeGraph();
    TempFolder folder;
    eng::SaveStore store(folder.Path() / "save.json", nullptr, eng::SaveStore::Writes::Background);
    (void)store.Load("save_data");
    for (auto _ : state) {
        if (!store.SaveInBackground("save_data", [&graph](std::string& out) { return graph.Encode(out); })) {
            state.SkipWithError("save refused");
        }
        state.PauseTiming();
        if (!store.WaitForWrites()) {  // each save finds the writer idle, as every 2 s of play does
            state.SkipWithError("write failed");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveMainThreadPart)->Unit(benchmark::kMillisecond);

/// Of which the graph's text alone.
void BM_EncodeGraph(benchmark::State& state)
{
    const EntitySaveSystem::SaveData graph = MakeGraph();
    std::string text;
    for (auto _ : state) {
        text.clear();
        benchmark::DoNotOptimize(graph.Encode(text));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_EncodeGraph)->Unit(benchmark::kMillisecond);

/// The background writer's own time for that save: from the hand-over until the file is on the disk.
void BM_SaveBackgroundWrite(benchmark::State& state)
{
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    const EntitySaveSystem::SaveData graph = MakeGraph();
    TempFolder folder;
    eng::SaveStore store(folder.Path() / "save.json", nullptr, eng::SaveStore::Writes::Background);
    (void)store.Load("save_data");
    for (auto _ : state) {
        store.SaveInBackground("save_data", [&graph](std::string& out) { return graph.Encode(out); });
        const auto handedOver = std::chrono::steady_clock::now();  // the writer starts here
        if (!store.WaitForWrites()) {
            state.SkipWithError("write failed");
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - handedOver).count());
    }
}
BENCHMARK(BM_SaveBackgroundWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteWithoutDisk(benchmark::State& state)
{
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    const EntitySaveSystem::SaveData graph = MakeGraph();
    eng::SaveStore store("/bench/save.json", std::make_shared<eng::MemoryFileSystem>());
    for (auto _ : state) {
        store.Save("save_data", [&graph](std::string& out) { return graph.Encode(out); });
    }
}
BENCHMARK(BM_WriteWithoutDisk)->Unit(benchmark::kMillisecond);

void BM_LoadFromDisk(benchmark::State& state)
{
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    TempFolder folder;
    eng::SaveStore store(folder.Path() / "save.json");
    store.Save("save_data", MakeGraph().ToSaveValue());
    for (auto _ : state) {
        std::optional<eng::SaveValue> stored = store.Load("save_data");
        EntitySaveSystem::SaveData graph = EntitySaveSystem::SaveData::FromSaveValue(std::move(*stored));
        if (graph.entities.size() != kEntities) {
            state.SkipWithError("graph not read back");
        }
        benchmark::DoNotOptimize(graph);
        state.PauseTiming();  // freeing the graph is not part of a load: the game loads once, into nothing
        {
            EntitySaveSystem::SaveData freed = std::move(graph);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
