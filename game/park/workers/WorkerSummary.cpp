/*
 * Counts the scene's workers by kind for the run summary, reading their unlock state and current
 * state without changing either.
 */
#include "game/park/workers/WorkerSummary.h"

#include "engine/scene/Engine.h"
#include "game/park/workers/CleaningWorker.h"
#include "game/park/workers/MaintenanceParkWorker.h"
#include "game/park/workers/StoreWorker.h"
#include "game/park/workers/WorkerStates.h"

#include <string>
#include <typeinfo>

namespace {

// Goes by the object's dynamic type, so a worker of a further kind is still counted, under
// "other".
const char* KindOf(const Worker& worker)
{
    if (dynamic_cast<const StoreWorker*>(&worker) != nullptr) {
        return "store";
    }
    if (dynamic_cast<const CleaningWorker*>(&worker) != nullptr) {
        return "cleaning";
    }
    if (dynamic_cast<const MaintenanceParkWorker*>(&worker) != nullptr) {
        return "maintenance";
    }
    return "other";
}

}  // namespace

void SummariseWorkers(eng::Engine& engine, nlohmann::json& summary)
{
    const std::vector<Worker*> workers = engine.FindObjectsOfType<Worker>(true);
    if (workers.empty()) {
        return;
    }
    nlohmann::json kinds = nlohmann::json::object();
    for (const Worker* worker : workers) {
        nlohmann::json& kind = kinds[KindOf(*worker)];
        // Indexing a missing key creates a null entry, which marks the first worker of a kind; the
        // counters need their zeros before get<int>() reads them.
        if (kind.is_null()) {
            kind = {{"workers", 0}, {"hired", 0}, {"busy", 0}};
        }
        kind["workers"] = kind["workers"].get<int>() + 1;
        if (!worker->Unlocked()) {
            continue;
        }
        kind["hired"] = kind["hired"].get<int>() + 1;
        const StateMachine* machine = worker->GetStateMachine();
        const State* state = machine != nullptr ? machine->CurrentState() : nullptr;
        // The typeid of the dereferenced pointer gives the real state class. A worker without a
        // machine or a current state is hired but not busy: three store workers, two hired, one of
        // them idle, give 3, 2 and 1.
        if (state != nullptr && typeid(*state) != typeid(WorkerIdleState)) {
            kind["busy"] = kind["busy"].get<int>() + 1;
        }
    }
    summary["workers"] = kinds;
}
