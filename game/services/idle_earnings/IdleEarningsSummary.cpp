/*
 * Adds a snapshot of every idle-earnings station to a JSON summary. Each controller found gives
 * one entry, and truck, box and offline figures join it only once its presenter is initialized. It
 * only reads from the stations.
 */
#include "game/services/idle_earnings/IdleEarningsSummary.h"

#include "engine/scene/Engine.h"
#include "game/services/idle_earnings/IdleEarningsPresenter.h"
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"

namespace {

using namespace Bexfield::InternalDevelopment::IdleEarnings;

// The order of the tests matters: a truck off screen may be parked or driving, so movement is
// checked before direction.
const char* TruckState(const IdleEarningsTruckService& truck)
{
    if (!truck.IsOffScreen()) {
        return "atStation";
    }
    if (!truck.IsMoving()) {
        return "away";
    }
    return truck.IsDrivingIn() ? "returning" : "leaving";
}

}  // namespace

void SummariseStations(eng::Engine& engine, nlohmann::json& summary)
{
    // Inactive ones too: a station stands hidden until its zone is bought.
    const auto stations = engine.FindObjectsOfType<Scripts::Unlockables::IdleEarningsUnlockableController>(true);
    // Without stations the summary gets no "stations" key at all, rather than an empty list.
    if (stations.empty()) {
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto* station : stations) {
        nlohmann::json entry = {{"resource", station->resourceId}, {"unlocked", station->Unlocked()}};
        const IdleEarningsPresenter* presenter = station->Presenter();
        // The services are dereferenced without a null check below, so this test has to come
        // first.
        if (presenter != nullptr && presenter->IsInitialized()) {
            const IdleEarningsTruckService& truck = *presenter->TruckService();
            const IdleEarningsBoxService& box = *presenter->BoxService();
            // The time left counts only while the truck is off screen; at the station it is
            // reported as 0.
            entry["truck"] = {{"state", TruckState(truck)},
                              {"secondsLeft", truck.IsOffScreen() ? truck.RemainingTime() : 0.0},
                              {"load", truck.currentResourceAmount},
                              {"level", truck.TruckLevel()},
                              {"capacity", truck.Capacity()},
                              {"boosted", truck.IsBoosted()}};
            entry["box"] = {{"amount", box.ResourceAmountOnBox()}, {"level", box.BoxLevel()}, {"capacity", box.Capacity()}};
            entry["offlineTrips"] = presenter->OfflineTrips();
            entry["offlineDelivered"] = presenter->OfflineDelivered();
        }
        list.push_back(std::move(entry));
    }
    summary["stations"] = std::move(list);
}
