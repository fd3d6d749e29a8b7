#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

/// The run summary's "tutorial": {"currentStep", "steps", "complete", "ignore", "milestone" (the first steps' step
/// running now, "" when none), "target" (the name of what is pointed at, or null), "milestonesReached" (the tags
/// set, in name order), "tags" (every tag the tutorial keeps, reached or not)}. Nothing without a tutorial.
void SummariseTutorial(eng::Engine& engine, nlohmann::json& summary);
