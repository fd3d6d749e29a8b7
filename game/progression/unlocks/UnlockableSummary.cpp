/*
 * Reads the unlockables of a scene into a JSON list for the run summary, changing nothing in the
 * scene itself.
 */
#include "game/progression/unlocks/UnlockableSummary.h"

#include "engine/scene/Engine.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/player/interaction/InteractionController.h"
#include "game/progression/unlocks/UnlockableController.h"

namespace {

glm::vec3 PayAreaPosition(UnlockableController& unlockable)
{
    // Inactive children are searched too, so a pay area that is switched off still gives its own
    // position.
    if (InteractionController* area =
            unlockable.GetGameObject().GetComponentInChildren<InteractionController>(/*includeInactive=*/true)) {
        return area->GetTransform().Position();
    }
    return unlockable.GetTransform().Position();
}

}  // namespace

void SummariseUnlockables(eng::Engine& engine, nlohmann::json& summary)
{
    std::vector<UnlockableController*> unlockables = engine.FindObjectsOfType<UnlockableController>(true);
    if (unlockables.empty()) {
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (UnlockableController* unlockable : unlockables) {
        // Starting as an object keeps "remaining" an empty object, not null, when there are no
        // costs.
        nlohmann::json remaining = nlohmann::json::object();
        for (const IdleFramework::CurrencyAmount& entry : unlockable->CurrentCosts()) {
            const auto& currency = entry.GetCurrencyData();
            // Keys are unique, so a later entry of the same currency replaces an earlier one
            // instead of adding to it. Entries without a currency share one key.
            remaining[currency != nullptr ? currency->Id() : std::string()] = entry.Value();
        }
        const glm::vec3 payArea = PayAreaPosition(*unlockable);
        // The library reads a braced list of pairs that start with a string as an object, and the
        // three plain numbers of "payArea" as an array.
        list.push_back({{"name", unlockable->GetGameObject().Name()},
                        {"payArea", {payArea.x, payArea.y, payArea.z}},
                        {"unlocked", unlockable->Unlocked()},
                        {"unlockable", unlockable->IsUnlockable()},
                        {"remaining", std::move(remaining)}});
    }
    summary["unlockables"] = std::move(list);
}
