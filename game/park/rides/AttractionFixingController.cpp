/*
 * Drives timed repair work for two kinds of actor, the player and a mechanic, told apart by the
 * component found on the current actor. Beginning a visit picks the timer's length,
 * CanTimeInteract decides whether time may run, and OnTimeout announces the finished repair. For
 * the player, the hammer and the work sound follow the same decision and are put away on each way
 * out: timeout, end of the interaction, or the area being disabled.
 */
#include "game/park/rides/AttractionFixingController.h"

#include "engine/scene/GameObject.h"
#include "game/park/workers/MaintenanceParkWorker.h"
#include "game/park/workers/WorkerManager.h"
#include "game/player/characters/Character.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/characters/ToolType.h"
#include "game/player/interaction/InteractionActor.h"

#include <glm/geometric.hpp>

#include <cmath>

void AttractionFixingController::OnAreaStart()
{
    // Kept before any visit can overwrite `timeout` with a mechanic's action speed.
    originalTimeout_ = timeout;
}

MaintenanceParkWorker* AttractionFixingController::CurrentMechanic() const
{
    InteractionActor* actor = currentActor.Get();
    return actor != nullptr ? actor->GetGameObject().GetComponent<MaintenanceParkWorker>() : nullptr;
}

PlayerController* AttractionFixingController::CurrentPlayer() const
{
    InteractionActor* actor = currentActor.Get();
    return actor != nullptr ? actor->GetGameObject().GetComponent<PlayerController>() : nullptr;
}

void AttractionFixingController::ChangeTool(PlayerController& player, ::ToolType tool)
{
    Character* avatar = player.CurrentCharacter();
    if (avatar != nullptr && avatar->CurrentTool() != tool) {
        avatar->TryChangeTool(tool);
    }
}

bool AttractionFixingController::Facing(const PlayerController& player) const
{
    glm::vec3 toPlayer = player.GetTransform().Position() - GetTransform().Position();
    const float length = glm::length(toPlayer);
    // A player exactly on the area's origin has no direction. The zero vector avoids a division by
    // zero and gives a dot product of 0, which fails any threshold of zero or more.
    toPlayer = length > 1e-6f ? toPlayer / length : glm::vec3(0.0f);
    const glm::vec3 forward = GetTransform().InverseTransformDirection(glm::vec3(0.0f, 0.0f, 1.0f));
    // The absolute value accepts both the front and the back. In an unrotated area with the
    // default 0.95, a player 2 units ahead and 0.5 aside gives about 0.97 and passes, while 2
    // ahead and 1 aside gives about 0.89 and fails.
    return std::abs(glm::dot(forward, toPlayer)) > dotValue;
}

void AttractionFixingController::OnInteractionBegin()
{
    TimerInteractionController::OnInteractionBegin();
    if (CurrentPlayer() != nullptr) {
        // An earlier mechanic may have left its own time in `timeout`, so a player's visit puts
        // the scene's value back.
        timeout = originalTimeout_;
    } else if (MaintenanceParkWorker* mechanic = CurrentMechanic()) {
        if (const WorkerManager* staff = WorkerManager::Instance()) {
            timeout = staff->GetCurrentActionSpeed();
        }
        mechanic->SetAnimatorBool(MaintenanceParkWorker::kFixing, true);
    }
}

void AttractionFixingController::OnInteraction()
{
    if (CurrentPlayer() != nullptr) {
        if (LoadAndCompleteSoundController* sound = soundController.Get()) {
            // This query also swaps the player's tool. Asking repeatedly is harmless, since
            // ChangeTool skips a tool already held.
            if (CanTimeInteract()) {
                sound->StartSound();
            } else {
                sound->EndSound();
            }
        }
    }
    TimerInteractionController::OnInteraction();
}

bool AttractionFixingController::CanTimeInteract()
{
    if (CurrentMechanic() != nullptr) {
        return hasStopped;
    }
    PlayerController* player = CurrentPlayer();
    if (player == nullptr) {
        return false;
    }
    if (Facing(*player) && !player->IsMoving()) {
        ChangeTool(*player, ::ToolType::Hammer);
        return hasStopped;
    }
    // Turning away or walking takes the hammer out of the hand at once, not just when the visit
    // ends.
    ChangeTool(*player, ::ToolType::None);
    return false;
}

void AttractionFixingController::OnTimeout()
{
    TimerInteractionController::OnTimeout();
    if (PlayerController* player = CurrentPlayer()) {
        ChangeTool(*player, ::ToolType::None);
        if (LoadAndCompleteSoundController* sound = soundController.Get()) {
            sound->CompleteSound();
        }
    } else if (MaintenanceParkWorker* mechanic = CurrentMechanic()) {
        mechanic->SetAnimatorBool(MaintenanceParkWorker::kFixing, false);
    }
    // Emitted after the tool, sound and animation are settled, because the ride answers by hiding
    // this area, which leads into OnDisable.
    onFixing_.Emit();
}

void AttractionFixingController::OnInteractionEnd()
{
    // The player is found through the current actor, so this cleanup runs before the base class
    // closes the interaction.
    if (PlayerController* player = CurrentPlayer()) {
        if (LoadAndCompleteSoundController* sound = soundController.Get()) {
            sound->EndSound();
        }
        ChangeTool(*player, ::ToolType::None);
    }
    TimerInteractionController::OnInteractionEnd();
}

void AttractionFixingController::OnDisable()
{
    // Hidden by the ride (repaired, or on fire) while someone works here: the hammer goes away and the loop ends.
    if (PlayerController* player = CurrentPlayer()) {
        if (LoadAndCompleteSoundController* sound = soundController.Get()) {
            sound->EndSound();
        }
        ChangeTool(*player, ::ToolType::None);
    }
}
