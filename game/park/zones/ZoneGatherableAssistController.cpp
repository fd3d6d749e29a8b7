/*
 * Frames a zone's nearest living node with a virtual camera while the player stands still in the
 * area. The interaction callbacks drive it: the begin step drops out for a completed zone, and the
 * running step picks a node, points the camera at it and schedules the switch-off. Moving or the
 * timer leads to DisableCamera, which also ends the interaction.
 */
#include "game/park/zones/ZoneGatherableAssistController.h"

#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "game/framework/stage/GameManager.h"
#include "game/park/zones/ZoneController.h"
#include "game/park/zones/ZoneResourcesController.h"
#include "game/player/carrying/GatherableBaseController.h"

void ZoneGatherableAssistController::OnCreate()
{
    if (zoneController.Get() == nullptr) {
        zoneController = GetGameObject().GetComponentInParent<ZoneController>(true);
    }
}

bool ZoneGatherableAssistController::CameraOn() const
{
    const eng::VirtualCamera* camera = vCam.Get();
    return camera != nullptr && camera->IsActiveAndEnabled();
}

bool ZoneGatherableAssistController::PlayerMoving() const
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->IsPlayerMoving();
}

void ZoneGatherableAssistController::OnInteractionBegin()
{
    InteractionController::OnInteractionBegin();
    if (const ZoneController* zone = zoneController.Get(); zone != nullptr && zone->Completed()) {
        EndInteraction();
    }
}

// The camera's own enabled state tells whether a shot is running, so no separate flag is kept.
// With no living node nothing starts and the interaction stays open for another try.
void ZoneGatherableAssistController::OnInteraction()
{
    InteractionController::OnInteraction();
    eng::VirtualCamera* camera = vCam.Get();
    if (camera == nullptr) {
        return;
    }
    const bool moving = PlayerMoving();
    if (CameraOn()) {
        if (moving) {
            // The pending timed call goes first, or it could still fire after this shot and cut a
            // later one short.
            CancelInvoke(kCameraOffCall);
            DisableCamera();
        }
        return;
    }
    if (moving) {
        return;
    }
    const ZoneController* zone = zoneController.Get();
    const ZoneResourcesController* resources = zone != nullptr ? zone->ZoneResources() : nullptr;
    GatherableBaseController* node = resources != nullptr ? resources->GetNearstNonDepletedGatherable() : nullptr;
    if (node == nullptr) {
        return;
    }
    camera->priority = kShotPriority;
    camera->follow = &node->GetGameObject();
    camera->lookAt = &node->GetGameObject();
    camera->GetGameObject().SetActive(true);
    camera->SetEnabled(true);
    Invoke(kCameraOffCall, kShotSeconds, [this] { DisableCamera(); });
}

void ZoneGatherableAssistController::DisableCamera()
{
    // Follow and look-at are released so the idle camera holds on to no node.
    if (eng::VirtualCamera* camera = vCam.Get()) {
        camera->SetEnabled(false);
        camera->priority = 0;
        camera->follow.Reset();
        camera->lookAt.Reset();
    }
    EndInteraction();
}
