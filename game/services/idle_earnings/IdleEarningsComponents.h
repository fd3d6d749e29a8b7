#pragma once

#include <filesystem>

namespace eng {
class Engine;
}
namespace eng::data {
class ComponentRegistry;
}

/// The idle-earnings stations' components, as scenes author them.
void RegisterIdleEarningsComponents(eng::data::ComponentRegistry& registry);
/// Reads the stations' configuration records (records/idle_earnings.json) before any scene names them; false (the
/// reasons logged) when the file cannot be used.
bool LoadIdleEarningsRecords(eng::Engine& engine, const std::filesystem::path& dataDir);
