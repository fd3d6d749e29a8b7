/*
 * Runs the spot where a player boards a vehicle. The manager's spawn signal opens it: content and
 * the matching model appear and interactable is set. Walking in swaps the player's character,
 * hides the content, closes the spot and starts the ride timer. The spot stays closed until
 * EnableVehicle runs again.
 */
#include "game/park/vehicles/VehicleEmbarkController.h"

#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "game/framework/stage/GameManager.h"
#include "game/park/vehicles/VehicleCharacter.h"
#include "game/park/vehicles/VehicleManager.h"
#include "game/player/characters/MultiCharacterPlayerController.h"

void VehicleEmbarkController::OnEnable()
{
    if (VehicleManager* manager = VehicleManager::Instance()) {
        vehicleSpawn_ = manager->OnVehicleSpawn().Connect([this] { EnableVehicle(); });
    }
}

void VehicleEmbarkController::OnStart()
{
    // The spot starts closed whatever the scene has set, then reopens below if a vehicle is
    // waiting.
    interactable = false;
    if (eng::GameObject* shown = content.Get()) {
        shown->SetActive(false);
    }
    // A vehicle that was waiting here when the game closed is still here.
    if (const VehicleManager* manager = VehicleManager::Instance(); manager != nullptr && manager->IsVehicleWaiting()) {
        EnableVehicle();
    }
}

void VehicleEmbarkController::EnableVehicle()
{
    if (eng::GameObject* shown = content.Get()) {
        shown->SetActive(true);
    }
    for (const Vehicle& vehicle : vehicles) {
        if (eng::GameObject* model = vehicle.VehicleTransform()) {
            // Models of other kinds are switched off here, so one content object can hold them all
            // and show the right one.
            model->SetActive(vehicle.VehicleType() == vehicleType);
        }
    }
    interactable = true;
}

void VehicleEmbarkController::DisableVehicle()
{
    if (eng::GameObject* shown = content.Get()) {
        shown->SetActive(false);
    }
    interactable = false;
}

void VehicleEmbarkController::OnInteractionBegin()
{
    InteractionController::OnInteractionBegin();
    GameManager* game = GameManager::Instance();
    auto* player = game != nullptr ? dynamic_cast<MultiCharacterPlayerController*>(game->Player()) : nullptr;
    // A refused change leaves everything as it was: the vehicle stays visible and the spot can
    // still be used.
    if (player == nullptr || !player->TryChangeCharacter(vehicleType)) {
        return;
    }
    eng::GameObject* shown = content.Get();
    if (shown != nullptr) {
        shown->SetActive(false);
    }
    if (!poofVFX.empty()) {
        // The effect is optional: without a loader or template instance boarding carries on.
        if (auto* loader = GetEngine().FindService<eng::data::SceneLoader>()) {
            if (eng::GameObject* poof = loader->Instantiate(GetEngine(), poofVFX)) {
                // The hidden content still supplies the position; the spot's own position stands
                // in when there is no content.
                poof->GetTransform().SetPosition(shown != nullptr ? shown->GetTransform().Position()
                                                                  : GetTransform().Position());
                // Destruction is delayed by kPoofSeconds, 4 seconds, so the effect has time to
                // play.
                GetEngine().Destroy(*poof, kPoofSeconds);
            }
        }
    }
    // The spot is empty now: nobody rides again from it until the vehicle shows up again.
    interactable = false;
    if (VehicleManager* manager = VehicleManager::Instance()) {
        // Must follow the character change, as CurrentCharacter is read for the new avatar and its
        // ride time. The cast gives null if that is not a VehicleCharacter, and the timer call is
        // made even then.
        manager->StartVehicleTimer(dynamic_cast<const VehicleCharacter*>(player->CurrentCharacter()));
    }
}
