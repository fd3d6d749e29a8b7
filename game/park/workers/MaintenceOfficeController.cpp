/*
 * Picks the waiting time by who stepped into the office area and passes the finished timer on as a
 * signal.
 */
#include "game/park/workers/MaintenceOfficeController.h"

#include "engine/scene/GameObject.h"
#include "game/park/workers/MaintenanceParkWorker.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/interaction/InteractionActor.h"

void MaintenceOfficeDetetor::OnInteractionBegin()
{
    TimerInteractionController::OnInteractionBegin();
    const InteractionActor* actor = CurrentActor();
    if (actor == nullptr) {
        return;
    }
    // The player is tested before the mechanic. An actor that is neither leaves `timeout` at
    // whatever value it had before.
    if (actor->GetGameObject().GetComponent<PlayerController>() != nullptr) {
        timeout = playerTimeout;
    } else if (actor->GetGameObject().GetComponent<MaintenanceParkWorker>() != nullptr) {
        timeout = workerTimeout;
    }
}

void MaintenceOfficeDetetor::OnTimeout()
{
    // The base timer handles its timeout before listeners of the signal run.
    TimerInteractionController::OnTimeout();
    onAttractionFixing_.Emit();
}
