/*
 * Turns the vehicle manager's flags and instants into a JSON entry, reading the clock once so that
 * both countdowns refer to the same moment.
 */
#include "game/park/vehicles/VehicleSummary.h"

#include "engine/data/Describe.h"
#include "engine/scene/Engine.h"
#include "game/park/vehicles/VehicleManager.h"

#include <algorithm>
#include <chrono>
#include <string>

void SummariseVehicle(eng::Engine& engine, nlohmann::json& summary)
{
    const auto* manager = engine.FindObjectOfType<VehicleManager>(true);
    if (manager == nullptr) {
        return;
    }
    const eng::WallTime now = engine.Clock().Now();
    auto secondsUntil = [now](eng::WallTime time) {
        // An instant 5 s in the past gives 0, not -5.
        return std::max(0.0, std::chrono::duration<double>(time - now).count());
    };
    // Riding is tested first, and what is neither riding nor waiting counts as away.
    const char* state = manager->isUsingVehicle ? "riding" : manager->IsVehicleWaiting() ? "waiting" : "away";
    // returnsIn is reported in every state: it can still be above 0 while the vehicle waits, since
    // a showing already sets the next respawn time.
    summary["vehicle"] = {{"state", state},
                          {"type", std::string(eng::data::EnumName(manager->currentCharacterType))},
                          {"rideEndsIn", manager->isUsingVehicle ? secondsUntil(manager->endTime) : 0.0},
                          {"returnsIn", secondsUntil(manager->respawnTime)}};
}
