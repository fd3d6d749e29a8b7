#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "unlockables": every unlockable in the scene, switched off or not, as a list of
/// {"name", "payArea": [x, y, z], "unlocked", "unlockable", "remaining": {currency id: amount}}. "payArea" is where the
/// player goes to pay: the first interaction area on the object or below it, else the object itself. Adds nothing
/// when the scene has no unlockable.
void SummariseUnlockables(eng::Engine& engine, nlohmann::json& summary);
