#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "player": where the player stands ("position": [x, y, z]) and whether it is switched on.
/// Adds nothing when the scene has no player.
void SummarisePlayer(eng::Engine& engine, nlohmann::json& summary);
