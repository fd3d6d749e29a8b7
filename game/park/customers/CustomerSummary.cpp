/*
 * Writes the park's visitor figures into the run summary from the customer manager and the ride
 * counters.
 */
#include "game/park/customers/CustomerSummary.h"

#include "engine/scene/Engine.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/HostController.h"

void SummarisePark(eng::Engine& engine, nlohmann::json& summary)
{
    const auto* park = engine.FindObjectOfType<CustomerManager>(true);
    if (park == nullptr) {
        return;
    }
    int served = 0;
    for (const AttractionHostController* host : engine.FindObjectsOfType<AttractionHostController>(true)) {
        // Serving is counted on the area, since OnTimeout works on the main counter, so per-actor
        // instances add 0.
        served += host->Main() == nullptr ? host->Served() : 0;
    }
    summary["park"] = {{"customers", park->currentNumOfCustomers()},
                       {"cap", park->MaxCustomers()},
                       {"served", served},
                       {"left", park->CustomersLeft()}};
}
