/*
 * Shows or hides a list of objects by comparing a subclass's level with a range that validation
 * has put in order.
 */
#include "game/framework/economy/VisualController.h"

#include <fmt/format.h>

namespace IdleFramework {

void VisualController::UpdateState()
{
    if (!HasTarget()) {
        return;
    }
    const int current = CurrentLevel();
    // With range 3 to 5, level 5 shows and 6 hides.
    const bool shown = current >= minLevel && (maxLevel < 0 || current <= maxLevel);
    for (const auto& ref : objects) {
        if (eng::GameObject* object = ref.Get()) {
            object->SetActive(shown);
        }
    }
}

void VisualController::Validate(eng::data::ReadContext& context)
{
    if (minLevel < 0) {
        context.Warn("minLevel", fmt::format("{} is below 0; 0 is used", minLevel));
        minLevel = 0;
    }
    // Runs after minLevel is corrected: -3 and -2 become 0 and 0.
    if (maxLevel != -1 && maxLevel < minLevel) {
        context.Warn("maxLevel", fmt::format("{} is below minLevel {}; {} is used", maxLevel, minLevel, minLevel));
        maxLevel = minLevel;
    }
}

}  // namespace IdleFramework
