#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "stations": per idle-earnings station (bought or not) its "resource" and "unlocked", and for a
/// running one "truck" (state: "atStation", "leaving", "away" or "returning", seconds left of the trip, load,
/// level, capacity, boosted), "box" (amount, level, capacity) and "offlineTrips" / "offlineDelivered" (what the time
/// the game was closed brought when this run started). Adds nothing without stations.
void SummariseStations(eng::Engine& engine, nlohmann::json& summary);
