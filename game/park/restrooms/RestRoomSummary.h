#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "restRooms": every rest room in the scene as {"name", "unlocked", "usesLeft", "dirty", "queue",
/// "moneyWaiting"}, with "counter", "moneyStack" and "cleaningArea": [x, y, z] where it has them; and "messes":
/// every sickness mess lying, as {"position", "cleanFrom": [x, y, z] (where the player stands to mop it), "ride":
/// name or null, "cleaned"}. Adds nothing for a scene with neither.
void SummariseRestRooms(eng::Engine& engine, nlohmann::json& summary);
