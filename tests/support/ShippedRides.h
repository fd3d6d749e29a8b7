#pragma once

// Header only, for the tests and benchmarks that link the game: finding one ride of the shipped park, whose zones
// hold carousels of their own beside the first ride.

#include "engine/scene/Engine.h"
#include "game/park/rides/AttractionController.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace eng::test {

/// The shipped park's first ride, bought or not; nullptr when the park has none.
inline AttractionController* FindFirstRide(eng::Engine& engine)
{
    for (AttractionController* ride : engine.FindObjectsOfType<AttractionController>(true)) {
        if (ride->GetGameObject().Name() == "First Ride Plot") {
            return ride;
        }
    }
    return nullptr;
}

/// The ride of a run's summary whose id is `id` ("first_ride"); an empty object when the summary lists none.
inline const nlohmann::json& ListedRide(const nlohmann::json& summary, std::string_view id)
{
    static const nlohmann::json none = nlohmann::json::object();
    if (!summary.contains("rides")) {
        return none;
    }
    for (const nlohmann::json& ride : summary.at("rides")) {
        if (ride.value("id", "") == id) {
            return ride;
        }
    }
    return none;
}

}  // namespace eng::test
