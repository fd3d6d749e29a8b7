/*
 * Gathers the tutorial's progress from its manager and the first-steps controller into one JSON
 * object, built completely before it is stored in the caller's summary.
 */
#include "game/progression/tutorial/TutorialSummary.h"

#include "engine/scene/Engine.h"
#include "game/progression/tutorial/FirstStepsOnboardingController.h"
#include "game/progression/tutorial/OnboardingManager.h"

void SummariseTutorial(eng::Engine& engine, nlohmann::json& summary)
{
    auto* manager = engine.FindObjectOfType<OnboardingManager>(true);
    if (manager == nullptr) {
        return;
    }
    // Both start as explicit containers, so a tutorial without tags reports [] and {} and not
    // null.
    nlohmann::json reached = nlohmann::json::array();
    nlohmann::json tags = nlohmann::json::object();
    for (const auto& [tag, value] : manager->Tags()) {
        tags[tag] = value;
        // GetTag decides what counts as reached; a tag it turns down still appears under "tags"
        // with its value.
        if (manager->GetTag(tag)) {
            reached.push_back(tag);
        }
    }
    auto* firstSteps = engine.FindObjectOfType<FirstStepsOnboardingController>(true);
    const eng::GameObject* target = manager->target.Get();
    // Replaces an earlier "tutorial" entry and leaves the summary's other keys alone.
    summary["tutorial"] = {{"currentStep", manager->CurrentStep()},
                           {"steps", manager->StepCount()},
                           {"complete", manager->Complete()},
                           {"ignore", manager->Ignore()},
                           {"milestone", firstSteps != nullptr ? firstSteps->CurrentMilestone() : std::string()},
                           {"target", target != nullptr ? nlohmann::json(target->Name()) : nlohmann::json()},
                           {"milestonesReached", std::move(reached)},
                           {"tags", std::move(tags)}};
}
