/*
 * Ties the interaction area around a node to the gatherer that enters it. Beginning an interaction
 * puts the node on the gatherer's list, and ending it takes the node off that same gatherer, which
 * is remembered in between.
 */
#include "game/player/carrying/GatherableGatherController.h"

#include "game/player/carrying/GatherableBaseController.h"
#include "game/player/carrying/GathererController.h"
#include "game/player/interaction/InteractionActor.h"

void GatherableGatherController::OnCreate()
{
    controller = GetGameObject().GetComponentInParent<GatherableBaseController>(true);
}

void GatherableGatherController::OnInteractionBegin()
{
    InteractionController::OnInteractionBegin();
    InteractionActor* actor = CurrentActor();
    GatherableBaseController* node = controller.Get();
    if (actor == nullptr || node == nullptr) {
        return;
    }
    if (auto* gatherer = actor->GetGameObject().GetComponent<GathererController>()) {
        gatherer->AddResource(*node);
        gatherer_ = gatherer;
    }
}

void GatherableGatherController::OnInteractionEnd()
{
    GatherableBaseController* node = controller.Get();
    if (GathererController* gatherer = gatherer_.Get(); gatherer != nullptr && node != nullptr) {
        gatherer->RemoveResource(*node);
    }
    gatherer_.Reset();
    InteractionController::OnInteractionEnd();
    // The base call may have ended this component, so it is checked before the node's health bar
    // is redrawn for the finished interaction.
    if (IsDestroyed()) {
        return;
    }
    if (node != nullptr) {
        node->UpdateHealhBar(true);
    }
}
