/*
 * Writes the state of the zones and the player's building materials into a JSON run summary.
 * SummariseZones goes first and decides whether anything is written at all; once the zone list is
 * done it calls SummariseMaterials on the same summary. Both only read the game objects and
 * tolerate missing ones.
 */
#include "game/park/zones/ZoneSummary.h"

#include "engine/data/Describe.h"
#include "engine/scene/Engine.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/stage/GameManager.h"
#include "game/park/zones/ZoneController.h"
#include "game/park/zones/ZoneManager.h"
#include "game/park/zones/ZoneResourcesController.h"
#include "game/player/carrying/GatherableBaseController.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <string>

namespace {

// A missing manager or player does not leave a material out: its balance or carried count is
// reported as 0, so the three keys are present whenever this runs.
void SummariseMaterials(eng::Engine& engine, nlohmann::json& summary)
{
    nlohmann::json materials = nlohmann::json::object();
    auto* idle = engine.FindObjectOfType<IdleFramework::IdleManager>(true);
    const GameManager* game = engine.FindObjectOfType<GameManager>(true);
    const PlayerController* player = game != nullptr ? game->Player() : nullptr;
    const ResourceStackController* back = player != nullptr ? player->CarryStack() : nullptr;
    const std::pair<const char*, double> balances[] = {
        {"wood", idle != nullptr ? idle->CurrentWood() : 0.0},
        {"iron", idle != nullptr ? idle->CurrentIron() : 0.0},
        {"glass", idle != nullptr ? idle->CurrentGlass() : 0.0}};
    for (const auto& [id, balance] : balances) {
        int carried = 0;
        // The null test sits in the loop condition, so without a carry stack the loop ends before
        // Count is called and carried stays 0.
        for (int i = 0; back != nullptr && i < back->Count(); ++i) {
            const ResourceController* block = back->GetItemAt(i);
            // Each block is matched by its resource type's id, and blocks without a type count for
            // no material.
            if (block != nullptr && block->resourceType != nullptr && block->resourceType->id == id) {
                ++carried;
            }
        }
        materials[id] = {{"balance", balance}, {"carried", carried}};
    }
    summary["materials"] = std::move(materials);
}

}  // namespace

void SummariseZones(eng::Engine& engine, nlohmann::json& summary)
{
    auto* manager = engine.FindObjectOfType<ZoneManager>(true);
    if (manager == nullptr || manager->zones.empty()) {
        return;
    }
    // Created as an array up front, so a list holding only dead references yields [] and not null.
    nlohmann::json zones = nlohmann::json::array();
    for (const auto& ref : manager->zones) {
        const ZoneController* zone = ref.Get();
        if (zone == nullptr) {
            continue;
        }
        int left = 0;
        if (const ZoneResourcesController* resources = zone->ZoneResources()) {
            for (const auto& node : resources->Gatherables()) {
                // Destroyed nodes are not counted as left: of three nodes, one destroyed, one
                // depleted and one standing, the result is 1.
                if (node.Get() != nullptr && !node->IsDepleted()) {
                    ++left;
                }
            }
        }
        const UnlockableController* ride = zone->attractionUnlockable.Get();
        // The JSON library turns a list of pairs with string keys into an object, so each zone
        // becomes one object in the array.
        zones.push_back({{"name", zone->GetGameObject().Name()},
                         {"state", std::string(eng::data::EnumName(zone->GetZoneState()))},
                         {"unlocked", zone->Unlocked()},
                         {"nodesLeft", left},
                         {"rideUnlockable", ride != nullptr && ride->IsUnlockable()}});
    }
    summary["zones"] = std::move(zones);
    SummariseMaterials(engine, summary);
}
