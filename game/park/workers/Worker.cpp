/*
 * Gives the worker kinds their shared set-up, the test for being free and access to the model's
 * animator. CharacterCreated fills in references and settings before the kind's own WorkerCreated
 * runs and the idle state is requested. The other methods look up their references on each call
 * and cope with missing ones.
 */
#include "game/park/workers/Worker.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/park/workers/WorkerManager.h"
#include "game/park/workers/WorkerStates.h"
#include "game/park/workers/WorkerStationController.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <typeinfo>

void Worker::CharacterCreated()
{
    // An authored reference wins; the search through the object and its parents runs only when
    // none is set.
    if (!unlockable) {
        unlockable = GetGameObject().GetComponentInParent<UnlockableController>(true);
    }
    // Must be read before the worker first walks: the idle state returns to this spot and the
    // mechanic's path starts from it.
    workerIdlePosition_ = GetTransform().Position();
    if (const WorkerManager* manager = WorkerManager::Instance()) {
        if (ResourceStackController* stack = stackController.Get()) {
            // The size is copied once at creation, so a later change of the manager's efficiency
            // does not reach this worker by itself.
            stack->SetSize(manager->GetCurrentStackCount());
        }
        moveSpeed = manager->GetCurrentWalkSpeed();
    } else {
        eng::log::Warn("[Worker] {}: no WorkerManager in the scene; it keeps its authored speed and stack",
                       GetGameObject().Name());
    }
    if (!stationController) {
        stationController = GetGameObject().GetComponentInParent<WorkerStationController>(true);
    }
    // The kind's own set-up comes after the shared references are filled in and before idle is
    // requested, so it can rely on them.
    WorkerCreated();
    SwitchState<WorkerIdleState>();
}

void Worker::CharacterUpdated()
{
    // More than one item, not at least one: a single item is carried without the carrying pose.
    const ResourceStackController* stack = stackController.Get();
    SetAnimatorBool(kCarrying, stack != nullptr && stack->Count() > 1);
}

bool Worker::Unlocked() const
{
    const UnlockableController* hired = unlockable.Get();
    // A worker without an unlockable counts as not hired.
    return hired != nullptr && hired->Unlocked();
}

bool Worker::IsFree() const
{
    if (!Unlocked()) {
        return false;
    }
    const StateMachine* machine = GetStateMachine();
    // typeid matches WorkerIdleState exactly, so a state derived from it would not count as free.
    // A worker without a state machine or a current state is not free either.
    const State* current = machine != nullptr ? machine->CurrentState() : nullptr;
    // A worker just sent out is still idle until its machine's next update; it is not free for a second job meanwhile.
    return current != nullptr && typeid(*current) == typeid(WorkerIdleState) && machine->PendingState() == nullptr &&
           !machine->InTransition();
}

void Worker::SetAnimatorBool(std::string_view name, bool value)
{
    const CharacterAnimationController* model = animation.Get();
    // Without a model or an animator the call does nothing, and the value is not kept for later.
    if (eng::Animator* animator = model != nullptr ? model->Animator() : nullptr) {
        animator->SetBool(name, value);
    }
}

bool Worker::AnimatorBool(std::string_view name) const
{
    const CharacterAnimationController* model = animation.Get();
    const eng::Animator* animator = model != nullptr ? model->Animator() : nullptr;
    // A missing animator reads as false, the same as a bool that is off.
    return animator != nullptr && animator->GetBool(name);
}
