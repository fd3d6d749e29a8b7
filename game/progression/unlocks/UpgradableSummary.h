#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "upgradables": every upgradable in the scene, switched off or not, as a list of
/// {"name", "upgrade", "level", "maxLevel", "remaining": {currency id: amount}, "blocked"}. "maxLevel" is the last
/// level that can be reached (null when there is none); "remaining" is what the next level still costs, empty
/// once no level can be bought. A ride's seat upgrade adds "seats", the seats its ride has open. Adds nothing when
/// the scene has no upgradable.
void SummariseUpgradables(eng::Engine& engine, nlohmann::json& summary);
