#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "zones": every registered zone as {"name", "state", "unlocked", "nodesLeft", "rideUnlockable"}
/// ("nodesLeft": nodes not yet gathered out), and "materials": per material (wood, iron, glass) the balance and the
/// blocks on the player's back. Adds nothing without zones.
void SummariseZones(eng::Engine& engine, nlohmann::json& summary);
