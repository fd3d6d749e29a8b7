#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "vehicle": {"state": "away" | "waiting" | "riding", "type", "rideEndsIn", "returnsIn"} (seconds
/// of wall-clock time, 0 when past). Adds nothing without a vehicle manager.
void SummariseVehicle(eng::Engine& engine, nlohmann::json& summary);
