/*
 * Hands food to whoever stands in its area, one item per step. The visit's start caches the
 * actor's stack, CanStepInteraction checks it for room, and OnStepInteraction has the generator
 * make an item and fly it there. The in-flight count ties the last two together, since a flying
 * item has not yet taken its place on the stack.
 */
#include "game/park/stores/StoreSupplierController.h"

#include "engine/scene/GameObject.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>

void StoreSupplierController::OnCreate()
{
    unlockable_ = GetGameObject().GetComponent<UnlockableController>();
    if (foodType != nullptr && resourceImage) {
        resourceImage.Get()->sprite = foodType->icon;
    }
}

bool StoreSupplierController::Unlocked() const
{
    const UnlockableController* unlockable = unlockable_.Get();
    // A supplier without an unlockable counts as locked.
    return unlockable != nullptr && unlockable->Unlocked();
}

void StoreSupplierController::OnInteractionBegin()
{
    StepInteractionController::OnInteractionBegin();
    actorStack_ = CarriedStackOf(CurrentActor());
}

void StoreSupplierController::OnInteractionEnd()
{
    StepInteractionController::OnInteractionEnd();
    actorStack_.Reset();
}

bool StoreSupplierController::CanStepInteraction()
{
    const ResourceStackController* carried = actorStack_.Get();
    // With 2 items in the air the stack must fit 3: those two and the new one.
    return StepInteractionController::CanStepInteraction() && carried != nullptr && carried->CanFit(1 + itemsInFlight_);
}

void StoreSupplierController::OnStepInteraction()
{
    StepInteractionController::OnStepInteraction();
    ResourceGenerator* made = generator.Get();
    ResourceStackController* carried = actorStack_.Get();
    if (made == nullptr || carried == nullptr || foodType == nullptr) {
        return;
    }
    // Counted before Generate, so a landing reported at once finds the count already raised;
    // raised afterwards, it would stay one too high.
    ++itemsInFlight_;
    eng::Ref<StoreSupplierController> self(this);
    made->ResourceType(foodType).To(carried);
    made->Generate(1.0f).Then([self](const eng::Ref<ResourceController>&) {
        if (StoreSupplierController* supplier = self.Get()) {
            supplier->itemsInFlight_ = std::max(0, supplier->itemsInFlight_ - 1);
        }
    });
}
