/*
 * Recounts the unlocked zones at start and on each unlock signal, then switches the scenery
 * objects to match.
 */
#include "game/park/zones/ZoneStatesController.h"

#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>

void ZoneStatesController::OnEnable()
{
    // Old connections go first, so enabling again does not double them.
    unlocks_.clear();
    for (const auto& ref : zonesUnlockables) {
        if (UnlockableController* unlockable = ref.Get()) {
            unlocks_.push_back(unlockable->OnUnlock().Connect([this](UnlockableController&) { UpdateStates(); }));
        }
    }
}

void ZoneStatesController::UpdateStates()
{
    const int unlocked = static_cast<int>(std::count_if(zonesUnlockables.begin(), zonesUnlockables.end(),
                                                        [](const auto& ref) { return ref.Get() && ref->Unlocked(); }));
    // The upper bound is one past the last index. With three objects, 0 or 1 unlocked shows index
    // 0, 2 shows index 1, and 4 gives 3, which matches none.
    const int shown = std::clamp(unlocked - 1, 0, static_cast<int>(states.size()));
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (eng::GameObject* object = states[i].Get()) {
            object->SetActive(static_cast<int>(i) == shown);
        }
    }
}
