#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "workers", by kind ("store", "cleaning", "maintenance"): {"workers": placed, "hired": hired,
/// "busy": hired and away on a job}. Adds nothing when the scene has no worker.
void SummariseWorkers(eng::Engine& engine, nlohmann::json& summary);
