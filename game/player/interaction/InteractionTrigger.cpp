#include "game/player/interaction/InteractionTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/player/interaction/InteractionController.h"

#include <algorithm>

namespace {

/// Takes the first entry of `actor` out of `list`; false when it holds none.
bool EraseOne(std::vector<eng::Ref<InteractionActor>>& list, const InteractionActor* actor)
{
    auto found = std::find_if(list.begin(), list.end(), [actor](const auto& entry) { return entry.Get() == actor; });
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

/// The actor a collider belongs to. Inactive objects count: an actor switched off inside the volume still leaves.
InteractionActor* ActorOf(eng::Collider& collider)
{
    return collider.GetGameObject().GetComponentInParent<InteractionActor>(true);
}

}  // namespace

void InteractionTrigger::EnableInteraction(InteractionActor& actor)
{
    InteractionController* area = controller.Get();
    if (area == nullptr) {
        return;
    }
    InteractionController& instance = area->GetInstance(actor);
    instance.SetCurrentTrigger(this);
    if (instance.State() != InteractionState::None) {
        return;
    }
    if (instance.IsInteractable()) {
        instance.SetState(InteractionState::Begin);
    } else {
        instance.OnInteractionFailed();
    }
}

void InteractionTrigger::DisableInteraction(InteractionActor& actor)
{
    InteractionController* area = controller.Get();
    if (area == nullptr) {
        return;
    }
    // Only the interaction that serves this actor ends. Looking it up must not point the area at an actor it does
    // not serve, nor make an instance for one (a queued actor is disabled too when the trigger goes off).
    InteractionController* instance = area->FindInstance(actor);
    if (instance != nullptr && instance->State() != InteractionState::None) {
        instance->SetState(InteractionState::End);
    }
}

bool InteractionTrigger::CanInteractWith(InteractionActor& actor)
{
    InteractionController* area = controller.Get();
    if (area == nullptr) {
        return false;
    }
    return actor.CanInteract() && actor.CanInteractWith(*this) && actor.CanInteractWith(*area) &&
           area->CanInteractWith(actor);
}

bool InteractionTrigger::AcceptActor(const InteractionActor& actor) const
{
    return actorType == kAllInteractionActors || SharesFlag(actorType, actor.ActorType());
}

void InteractionTrigger::OnStart()
{
    navMeshObstacle_ = GetGameObject().GetComponentInChildren<eng::nav::NavMeshObstacle>();
}

void InteractionTrigger::OnUpdate()
{
    DropDestroyedActors();
    ServeQueue();
}

void InteractionTrigger::OnDisable()
{
    // The queue stays as it is: only the actors inside are let go.
    while (!actors_.empty()) {
        InteractionActor* actor = actors_.front().Get();
        if (actor != nullptr) {
            DisableInteraction(*actor);
        }
        actors_.erase(actors_.begin());
        if (actors_.empty()) {
            onExit_.Emit(*this);
        }
    }
}

void InteractionTrigger::OnTriggerEnter(eng::Collider& other)
{
    InteractionController* area = controller.Get();
    if (area == nullptr) {
        return;
    }
    InteractionActor* actor = ActorOf(other);
    if (actor == nullptr || !AcceptActor(*actor)) {
        return;
    }
    // An actor that left and came back before the area's end handler ran is still the area's current actor; it
    // waits in the queue for that end instead of being forgotten.
    const bool ending = IsEnding(*actor);
    if (!ending && CanInteractWith(*actor)) {
        EnableInteraction(*actor);
        SetObstacleEnabled(false);
    } else if (ending || area->CurrentActor() != actor) {
        queue_.emplace_back(actor);
    }
    actors_.emplace_back(actor);
    if (actors_.size() == 1) {
        onEnter_.Emit(*this);
    }
}

void InteractionTrigger::OnTriggerExit(eng::Collider& other)
{
    InteractionController* area = controller.Get();
    if (area == nullptr) {
        return;
    }
    InteractionActor* actor = ActorOf(other);
    if (actor == nullptr) {
        return;
    }
    if (area->IsInteractingWith(*actor)) {
        DisableInteraction(*actor);
        SetObstacleEnabled(true);
    }
    // Also when it was being served: it may have come back and queued behind its own ending interaction.
    EraseOne(queue_, actor);
    RemoveActor(actor);
}

bool InteractionTrigger::IsEnding(const InteractionActor& actor) const
{
    InteractionController* area = controller.Get();
    InteractionController* instance = area != nullptr ? area->FindInstance(actor) : nullptr;
    return instance != nullptr && instance->State() == InteractionState::End;
}

void InteractionTrigger::ServeQueue()
{
    if (queue_.empty() || controller.Get() == nullptr) {
        return;
    }
    // Only the latest arrival is considered; earlier ones wait behind it.
    InteractionActor* latest = queue_.back().Get();
    if (IsEnding(*latest) || !CanInteractWith(*latest)) {
        return;
    }
    queue_.pop_back();
    EnableInteraction(*latest);
}

void InteractionTrigger::DropDestroyedActors()
{
    std::erase_if(queue_, [](const auto& entry) { return entry.Get() == nullptr; });
    const std::size_t before = actors_.size();
    std::erase_if(actors_, [](const auto& entry) { return entry.Get() == nullptr; });
    if (before > 0 && actors_.empty()) {
        onExit_.Emit(*this);
    }
}

void InteractionTrigger::RemoveActor(const InteractionActor* actor)
{
    if (EraseOne(actors_, actor) && actors_.empty()) {
        onExit_.Emit(*this);
    }
}

void InteractionTrigger::SetObstacleEnabled(bool enabled)
{
    if (eng::nav::NavMeshObstacle* obstacle = navMeshObstacle_.Get()) {
        obstacle->SetEnabled(enabled);
    }
}
