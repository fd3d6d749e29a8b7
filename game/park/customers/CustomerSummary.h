#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "park": {"customers": alive now, "cap": the park's cap, "served": customers seated by the
/// rides' counters, "left": customers who walked out}. Adds nothing when the scene has no customer manager.
void SummarisePark(eng::Engine& engine, nlohmann::json& summary);
