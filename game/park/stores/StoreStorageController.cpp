/*
 * Counts a store's food and refills it from whoever stands in its area. Each step pops one item
 * from the carrier's stack and sends it to the shelf; Landed then turns the arriving item into
 * stock and destroys it. Between those moments the item lives in itemsInFlight_, which both the
 * capacity check and the save add to currentAmount. Serving goes the other way through
 * RemoveFromStorage, which does nothing until a zone is open and the food cart milestone is
 * reached.
 */
#include "game/park/stores/StoreStorageController.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/park/workers/Worker.h"
#include "game/park/zones/ZoneManager.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/progression/tutorial/OnboardingManager.h"

#include <cmath>

ResourceStackController* CarriedStackOf(InteractionActor* actor)
{
    if (actor == nullptr) {
        return nullptr;
    }
    // The player is looked up first, so an object with both components uses the player's stack.
    if (auto* player = actor->GetGameObject().GetComponent<PlayerController>()) {
        return player->CarryStack();
    }
    if (auto* worker = actor->GetGameObject().GetComponent<Worker>()) {
        return worker->StackController();
    }
    return nullptr;
}

bool MilestoneReached(const char* milestone)
{
    const OnboardingManager* tutorial = OnboardingManager::Instance();
    return tutorial == nullptr || tutorial->HasReachedMilestone(milestone);
}

void StoreStorageController::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
}

// CanServeCustomer repeats this condition negated, so a change to one must be made in the other:
// where stock does not count, customers are served even at zero.
bool StoreStorageController::StockCounts() const
{
    const ZoneManager* zones = ZoneManager::Instance();
    return zones != nullptr && zones->ZonesUnlocked() > 0 && MilestoneReached(kFoodCartMilestone);
}

bool StoreStorageController::IsFull() const
{
    // With a maximum of 5, 3 in stock and 2 in the air make 5, so a sixth item is not accepted
    // while those two fly.
    return currentAmount + static_cast<float>(itemsInFlight_) >= maxAmount;
}

void StoreStorageController::RemoveFromStorage(float amount)
{
    if (!StockCounts()) {
        return;
    }
    currentAmount -= amount;
    // Listeners run after the subtraction and see the new amount; the empty signal follows the
    // removed signal.
    onStockRemoved_.Emit();
    if (currentAmount == 0.0f) {
        onStockEmpty_.Emit(*this);
    }
}

// Unlike RemoveFromStorage this skips the StockCounts check, and it emits both signals even if the
// stock was already zero.
void StoreStorageController::EmptyStock()
{
    currentAmount = 0.0f;
    onStockRemoved_.Emit();
    onStockEmpty_.Emit(*this);
}

void StoreStorageController::FillStock()
{
    currentAmount = maxAmount;
    onStockAdded_.Emit();
}

bool StoreStorageController::CanServeCustomer() const
{
    const ZoneManager* zones = ZoneManager::Instance();
    return currentAmount > 0.0f || zones == nullptr || zones->ZonesUnlocked() <= 0 ||
           !MilestoneReached(kFoodCartMilestone);
}

void StoreStorageController::OnInteractionBegin()
{
    StepInteractionController::OnInteractionBegin();
    // The stack is looked up once per visit and reused by every step; it is null for an actor that
    // is neither player nor worker, and then no step passes.
    actorStack_ = CarriedStackOf(CurrentActor());
}

void StoreStorageController::OnInteractionEnd()
{
    StepInteractionController::OnInteractionEnd();
    actorStack_.Reset();
}

bool StoreStorageController::CanStepInteraction()
{
    if (!StepInteractionController::CanStepInteraction()) {
        return false;
    }
    ResourceStackController* carried = actorStack_.Get();
    if (carried == nullptr || carried->IsEmpty()) {
        return false;
    }
    // The top item alone is tested: matching food beneath an item of another kind cannot be handed
    // over.
    const ResourceController* top = carried->GetItemAt(carried->Count() - 1);
    return top != nullptr && storeData.foodType != nullptr && top->IsResourceType(storeData.foodType.get()) &&
           !IsFull();
}

void StoreStorageController::OnStepInteraction()
{
    StepInteractionController::OnStepInteraction();
    ResourceStackController* carried = actorStack_.Get();
    ResourceGenerator* generator = collectGenerator.Get();
    ResourceController* item = carried != nullptr ? carried->Pop() : nullptr;
    if (item == nullptr) {
        return;
    }
    // Marked as soon as the item leaves the carrier, not on landing, because SaveState already
    // counts flying items.
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    if (generator == nullptr) {  // nothing to fly it: it counts at once
        // Raised although nothing flies, because Landed lowers the count again.
        ++itemsInFlight_;
        Landed(item);
        return;
    }
    ++itemsInFlight_;
    // The flight can outlast this storage, so the callback goes through a ref and does nothing
    // once it is gone.
    eng::Ref<StoreStorageController> self(this);
    generator->Resource(item).ResourceType(item->resourceType).From(carried).To(stackController.Get());
    generator->Generate(1.0f).Then([self](const eng::Ref<ResourceController>& landed) {
        if (StoreStorageController* storage = self.Get()) {
            storage->Landed(landed.Get());
        }
    });
}

void StoreStorageController::Landed(ResourceController* item)
{
    // The flight's reservation ends in the same call that adds the stock, so listeners of the
    // added signal never see the item counted twice.
    itemsInFlight_ = std::max(0, itemsInFlight_ - 1);
    // A null item still counts as one unit, so the stock grows even if the item vanished on its
    // way.
    currentAmount += item != nullptr ? static_cast<float>(item->Amount().Value()) : 1.0f;
    // The item that landed leaves the shelf. Flights put their item on the shelf as they take off, so the shelf's
    // top may be an item still flying: taking that one would end its flight and lose it.
    if (item != nullptr) {
        if (ResourceStackController* shelf = stackController.Get(); shelf != nullptr && shelf->Contains(*item)) {
            // Taken off the shelf before it is destroyed, so the shelf keeps no entry for a dead
            // item.
            shelf->Remove(*item);
        }
        GetEngine().Destroy(item->GetGameObject());
    }
    onStockAdded_.Emit();
}

// With 3 in stock and 2 in the air, 5 is written; after loading there are no flights to wait for.
void StoreStorageController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    // Items still in the air belong to the stock already: a quit mid-flight must not lose them.
    saveData.SetValue(kCurrentAmountKey, currentAmount + static_cast<float>(itemsInFlight_));
}

void StoreStorageController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    // Before the milestone the saved value is not read at all and the stock starts at one.
    if (!MilestoneReached(kFoodCartMilestone)) {
        currentAmount = 1.0f;
        return;
    }
    const float saved = saveData.GetValue<float>(kCurrentAmountKey, currentAmount);
    // NaN, infinity and negative numbers are rejected and the current amount stays; a missing key
    // falls back to that same amount and passes.
    if (!std::isfinite(saved) || saved < 0.0f) {
        eng::log::Warn("[StoreStorageController] {}: the saved stock ({}) is not an amount; kept {}",
                       GetGameObject().Name(), saved, currentAmount);
        return;
    }
    currentAmount = saved;
    if (currentAmount == 0.0f) {
        // An empty stock loaded from a save is announced just like one that was sold out, so
        // listeners need no separate check after loading.
        onStockEmpty_.Emit(*this);
    }
}
