/*
 * Adds a report of the upgradables found by the engine to the JSON summary, reading them through
 * their public accessors. Values that do not exist, such as the level without an upgrade, are
 * written as null, and without any upgradables the key is left out altogether.
 */
#include "game/progression/unlocks/UpgradableSummary.h"

#include "engine/scene/Engine.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionSeatUpgradeController.h"
#include "game/progression/unlocks/UpgradableController.h"

void SummariseUpgradables(eng::Engine& engine, nlohmann::json& summary)
{
    std::vector<UpgradableController*> upgradables = engine.FindObjectsOfType<UpgradableController>(true);
    if (upgradables.empty()) {
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (UpgradableController* upgradable : upgradables) {
        const IdleFramework::UpgradeController* upgrade = upgradable->UpgradeController();
        nlohmann::json remaining = nlohmann::json::object();
        // A level that cannot be bought keeps an empty object here, so leftover costs are not
        // reported as owed.
        if (upgradable->CanUpgrade()) {
            for (const IdleFramework::CurrencyAmount& entry : upgradable->CurrentCosts()) {
                const auto& currency = entry.GetCurrencyData();
                // Entries that share a currency id share a key, and the later one replaces the
                // earlier.
                remaining[currency != nullptr ? currency->Id() : std::string()] = entry.Value();
            }
        }
        const int maxLevel = upgradable->MaxLevel();
        list.push_back({{"name", upgradable->GetGameObject().Name()},
                        {"upgrade", upgradable->UpgradeId()},
                        {"level", upgrade != nullptr ? nlohmann::json(upgrade->CurrentLevel()) : nlohmann::json()},
                        {"maxLevel", maxLevel >= 0 ? nlohmann::json(maxLevel) : nlohmann::json()},
                        {"remaining", std::move(remaining)},
                        {"blocked", upgradable->IsBlocked()}});
        // The seat count goes into the object just appended, so this has to follow push_back.
        // Other kinds of upgradable get no such key.
        if (const auto* seats = dynamic_cast<const AttractionSeatUpgradeController*>(upgradable)) {
            const AttractionController* ride = seats->Attraction();
            list.back()["seats"] = ride != nullptr ? nlohmann::json(ride->CurrentNumOfSeats()) : nlohmann::json();
        }
    }
    summary["upgradables"] = std::move(list);
}
