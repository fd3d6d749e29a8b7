#pragma once

#include <filesystem>

namespace eng {
class Engine;
}
namespace eng::data {
class ComponentRegistry;
}

/// The economy's component types that scenes and templates author.
void RegisterEconomyComponents(eng::data::ComponentRegistry& registry);

/// Loads data/records/currencies.json and upgrades.json into the engine's economy records. Must run before a scene
/// that names the records is built. Problems are logged; false when a file could not be used at all.
bool LoadEconomyRecords(eng::Engine& engine, const std::filesystem::path& dataDir);
