#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "rides": every ride in the scene, switched off or not, as a list of {"name", "unlocked",
/// "seats", "riders", "cycles", "broken", "burned", "moneyWaiting"}, with "hostArea": [x, y, z] and "moneyStack":
/// [x, y, z] where the ride has them. Adds nothing when the scene has no ride.
void SummariseAttractions(eng::Engine& engine, nlohmann::json& summary);
