// A late-game park on the shipped templates: 30 carousels open on the park's ground, each with its line, counter,
// attendant, payment and money stack, and 150 customers of the shipped kinds walking to them, queueing, being
// seated, riding and leaving, topped up at the park's entrance as they go. Reports the whole frame's mean and 99th
// percentile, and the whole-scene searches per frame. Goals: mean under 0.5 ms, 99th percentile under 1.5 ms, no
// whole-scene search in a steady frame. The same park with 20 hired workers at three stations (seven mechanics
// repairing rides broken one every 5 s, seven cleaners, six food staff) has the same goals.
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Engine.h"
#include "game/GameApp.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/park/workers/Worker.h"
#include "game/park/workers/WorkerStationController.h"
#include "game/player/navigation/NavMeshController.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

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

constexpr int kRides = 30;
constexpr int kCustomers = 150;  ///< the crowd of the goal; the benchmark also runs the park without it
constexpr int kWarmUpFrames = 60 * 20;  // long enough for the first rides to run and riders to leave

class LatePark {
public:
    explicit LatePark(int crowd, int staff = 0)
        : crowd_(crowd), staff_(staff)
    {
        saves_ = std::filesystem::temp_directory_path() / ("quorvale-bench-loop-" + std::to_string(::getpid()));
        GameOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = saves_;
        options.seed = 11;
        app = std::make_unique<GameApp>(options);
        std::string error;
        if (!app->Boot(error)) {
            return;
        }
        eng::Engine& engine = Engine();
        for (int i = 0; i < 600 && engine.ActiveScene().Name() != "Game"; ++i) {
            engine.Step();
        }
        engine.RunFrames(10);
        booted = engine.ActiveScene().Name() == "Game" && Build();
    }
    ~LatePark()
    {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(saves_, ignored);
    }

    eng::Engine& Engine() { return app->GetEngine(); }

    /// Ten carousels a row in three rows across the park, each bought; the park's cap raised to the crowd.
    bool Build()
    {
        eng::Engine& engine = Engine();
        const auto loader = engine.FindService<eng::data::SceneLoader>();
        if (loader == nullptr) {
            return false;
        }
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < kRides / 3; ++column) {
                eng::GameObject* plot = loader->Instantiate(engine, "Carousel");
                if (plot == nullptr) {
                    return false;
                }
                plot->GetTransform().SetPosition({-36.0f + 8.0f * column, 0.0f, -6.0f + 16.0f * row});
                auto* unlockable = plot->GetComponent<UnlockableController>();
                if (unlockable == nullptr) {
                    return false;
                }
                unlockable->SetUnlocked(true);
                rides.push_back(plot->GetComponent<AttractionController>());
            }
        }
        engine.RunFrames(1);
        if (auto* nav = engine.FindObjectOfType<NavMeshController>(true)) {
            nav->UpdateNavMesh();
        }
        park = CustomerManager::Instance();
        routing = AttractionsManager::Instance();
        if (park == nullptr || routing == nullptr) {
            return false;
        }
        routing->CollectAttractions();
        park->maxCustomers = crowd_;
        entrance = nullptr;
        for (CustomerQueueController* queue : engine.FindObjectsOfType<CustomerQueueController>(true)) {
            if (queue->generateCustomer) {
                entrance = queue;
            }
        }
        if (entrance == nullptr) {
            return false;
        }
        // The crowd starts spread over the rides' walkways, every customer sent to a line.
        for (int i = 0; i < crowd_; ++i) {
            AttractionController* ride = rides[static_cast<std::size_t>(i % kRides)];
            const glm::vec3 near = ride->GetTransform().Position() + glm::vec3(0.0f, 0.0f, -12.0f + (i % 5));
            Customer* customer = park->SpawnCustomer(near);
            if (customer == nullptr || !routing->AssignCustomerToAttraction(*customer)) {
                if (customer != nullptr) {
                    park->RemoveCustomer(*customer);
                    engine.Destroy(customer->GetGameObject());
                }
            }
        }
        // Riders who leave are replaced at the entrance, as the entrance queue would at a quick pace.
        engine.AddSystem(eng::FramePhase::Input, [this] { TopUp(); });
        return AddStaff(*loader);
    }

    /// One station of each kind at the park's north edge, hired, its workers side by side in it (seven mechanics,
    /// seven cleaners, six food staff for 20); a ride standing still breaks every 5 s.
    bool AddStaff(eng::data::SceneLoader& loader)
    {
        eng::Engine& engine = Engine();
        const char* stations[] = {"MaintenanceWorkerStation", "CleaningWorkerStation", "StoreWorkerStation"};
        const char* kinds[] = {"MaintenanceWorker", "CleaningWorker", "StoreWorker"};
        for (int k = 0; k < 3 && staff_ > 0; ++k) {
            eng::GameObject* station = loader.Instantiate(engine, stations[k]);
            auto* controller = station != nullptr ? station->GetComponent<WorkerStationController>() : nullptr;
            if (controller == nullptr || station->GetComponent<UnlockableController>() == nullptr) {
                return false;
            }
            station->GetTransform().SetPosition({-20.0f + 20.0f * static_cast<float>(k), 0.0f, 31.0f});
            eng::Transform* room = &station->GetTransform();
            if (eng::GameObject* unlocked = engine.Find(station->Name() + "/Unlocked")) {
                room = &unlocked->GetTransform();
            }
            const int count = staff_ / 3 + (k < staff_ % 3 ? 1 : 0);
            for (int i = 1; i < count; ++i) {  // the template brings the first
                eng::GameObject* worker = loader.Instantiate(engine, kinds[k], room);
                if (worker == nullptr || worker->GetComponent<Worker>() == nullptr) {
                    return false;
                }
                worker->GetTransform().SetLocalPosition({-3.0f + 1.0f * static_cast<float>(i), 0.0f, -1.5f});
                controller->workers.emplace_back(worker->GetComponent<Worker>());
            }
            station->GetComponent<UnlockableController>()->SetUnlocked(true);
        }
        if (staff_ > 0) {
            engine.AddSystem(eng::FramePhase::Input, [this] { BreakOneRide(); });
        }
        engine.RunFrames(1);
        workers = static_cast<int>(engine.FindObjectsOfType<Worker>().size());
        return workers == staff_;
    }

    void BreakOneRide()
    {
        if (++frame_ % 300 != 0) {
            return;
        }
        for (std::size_t i = 0; i < rides.size(); ++i) {
            AttractionController* ride = rides[(next_ + i) % rides.size()];
            if (!ride->IsBroken() && !ride->IsPlaying()) {
                ride->BreakAttraction();
                next_ = (next_ + i + 1) % rides.size();
                ++breaks;
                return;
            }
        }
    }

    void TopUp()
    {
        if (crowd_ == 0 || park->currentNumOfCustomers() >= crowd_) {
            return;
        }
        const eng::GameObject* spawn = entrance->customerSpawnTransform.Get();
        Customer* customer = park->SpawnCustomer(spawn->GetTransform());
        if (customer != nullptr && !routing->AssignCustomerToAttraction(*customer)) {
            customer->SwitchState<CustomerLeaveParkState>();  // every line full: it turns round
        }
    }

    int Count(bool (*in)(const State*)) const
    {
        int n = 0;
        for (const eng::Ref<Customer>& ref : park->Customers()) {
            const Customer* customer = ref.Get();
            const auto* machine = customer != nullptr ? customer->GetGameObject().GetComponent<StateMachine>() : nullptr;
            n += machine != nullptr && in(machine->CurrentState()) ? 1 : 0;
        }
        return n;
    }

    eng::log::ScopedSink quiet{nullptr};
    std::unique_ptr<GameApp> app;
    bool booted = false;
    std::vector<AttractionController*> rides;
    CustomerManager* park = nullptr;
    AttractionsManager* routing = nullptr;
    CustomerQueueController* entrance = nullptr;
    int workers = 0;
    int breaks = 0;

private:
    int crowd_ = kCustomers;
    int staff_ = 0;
    int frame_ = 0;
    std::size_t next_ = 0;
    std::filesystem::path saves_;
};

/// Frames of the late-game park with its crowd and its staff.
void RunLateParkFrames(benchmark::State& state, int crowd, int staff)
{
    LatePark park(crowd, staff);
    if (!park.booted) {
        state.SkipWithError("the shipped park could not be built up");
        return;
    }
    eng::Engine& engine = park.Engine();
    engine.RunFrames(kWarmUpFrames);
    int cyclesBefore = 0;
    for (const AttractionController* ride : park.rides) {
        cyclesBefore += ride->CyclesRun();
    }
    std::vector<double> microseconds;
    const std::uint64_t searchesBefore = engine.SceneSearches();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        microseconds.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    const auto frames = static_cast<double>(microseconds.size());
    std::sort(microseconds.begin(), microseconds.end());
    const double mean = std::accumulate(microseconds.begin(), microseconds.end(), 0.0) / frames;
    const auto p99 = static_cast<std::size_t>(std::ceil(0.99 * frames)) - 1;
    state.counters["mean_ms"] = mean / 1000.0;
    state.counters["p99_ms"] = microseconds[std::min(p99, microseconds.size() - 1)] / 1000.0;
    state.counters["searchesPerFrame"] = static_cast<double>(engine.SceneSearches() - searchesBefore) / frames;
    state.counters["customers"] = park.park->currentNumOfCustomers();
    state.counters["riding"] = park.Count(
        [](const State* s) { return dynamic_cast<const CustomerRidingAttactionState*>(s) != nullptr; });
    state.counters["queueing"] = park.Count([](const State* s) {
        return dynamic_cast<const CustomerQueueState*>(s) != nullptr ||
               dynamic_cast<const CustomerRequestServiceState*>(s) != nullptr ||
               dynamic_cast<const CustomerWaitState*>(s) != nullptr;
    });
    int cycles = 0;
    for (const AttractionController* ride : park.rides) {
        cycles += ride->CyclesRun();
    }
    state.counters["rideCycles"] = cycles - cyclesBefore;
    state.counters["left"] = park.park->CustomersLeft();
    if (staff > 0) {
        int broken = 0;
        for (const AttractionController* ride : park.rides) {
            broken += ride->IsBroken() ? 1 : 0;
        }
        state.counters["workers"] = park.workers;
        state.counters["ridesBroken"] = park.breaks;
        state.counters["stillBroken"] = broken;
    }
}

/// One frame of the late-game park with its crowd (150 customers, the goal; 0 for what the park costs without them).
void BM_LateParkFrameOn30Rides(benchmark::State& state)
{
    RunLateParkFrames(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_LateParkFrameOn30Rides)->Arg(kCustomers)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1800);

void BM_LateParkFrameWith150CustomersAnd20Workers(benchmark::State& state)
{
    RunLateParkFrames(state, kCustomers, 20);
}
BENCHMARK(BM_LateParkFrameWith150CustomersAnd20Workers)->Unit(benchmark::kMillisecond)->Iterations(1800);

}  // namespace
