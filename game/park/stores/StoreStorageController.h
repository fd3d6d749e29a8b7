#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/park/stores/StoreData.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/interaction/StepInteractionController.h"

class InteractionActor;

/// A store's stock of food and the area where it is refilled: standing in it, the player (or a store worker) hands
/// over the food items it carries one per step, each flying onto the shelf and counting once it lands.
///
/// Saved: "currentAmount". Before the food cart has been taught ("Food Cart Tutorial"), and while no zone is open,
/// the stock stays at one unit and serving takes nothing from it.
class StoreStorageController final : public StepInteractionController, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kCurrentAmountKey = "currentAmount";
    static constexpr const char* kFoodCartMilestone = "Food Cart Tutorial";

    StoreData storeData;
    eng::Ref<ResourceStackController> stackController;  ///< the shelf the items fly onto
    eng::Ref<ResourceGenerator> collectGenerator;
    eng::Ref<eng::GameObject> triggerTransform;  ///< where store workers stand
    float maxAmount = 5.0f;
    float currentAmount = 1.0f;

    template <class V>
    void Describe(V& v)
    {
        DescribeStep(v);
        v("storeData", storeData);
        v("stackController", stackController);
        v("collectGenerator", collectGenerator);
        v("triggerTransform", triggerTransform);
        v("maxAmount", maxAmount);
        v("currentAmount", currentAmount);
    }

    eng::GameObject* TriggerTransform() const { return triggerTransform.Get(); }
    ResourceStackController* StackController() const { return stackController.Get(); }
    float CurrentAmount() const { return currentAmount; }
    float MaxAmount() const { return maxAmount; }
    /// Items that have left a carrier for the shelf and not landed yet.
    int ItemsInFlight() const { return itemsInFlight_; }

    bool HasStock() const { return currentAmount > 0.0f; }
    /// The stock, with what is on its way, has reached the maximum.
    bool IsFull() const;
    /// Serving takes stock only once a zone is open and the food cart has been taught.
    void RemoveFromStorage(float amount);
    void EmptyStock();
    void FillStock();
    bool CanServeCustomer() const;

    /// A step needs a carried food item of this store's kind and room for it, counting the items still flying.
    bool CanStepInteraction() override;
    void OnStepInteraction() override;
    void OnInteractionBegin() override;
    void OnInteractionEnd() override;

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    eng::Sink<void()> OnStockAdded() { return onStockAdded_; }
    eng::Sink<void()> OnStockRemoved() { return onStockRemoved_; }
    eng::Sink<void(StoreStorageController&)> OnStockEmpty() { return onStockEmpty_; }

protected:
    void OnCreate() override;
    InteractionController& NewInstance() override { return AddInstance<StoreStorageController>(); }

private:
    /// Whether serving takes stock yet.
    bool StockCounts() const;
    void Landed(ResourceController* item);

    eng::Ref<ResourceStackController> actorStack_;
    int itemsInFlight_ = 0;
    eng::Signal<void()> onStockAdded_;
    eng::Signal<void()> onStockRemoved_;
    eng::Signal<void(StoreStorageController&)> onStockEmpty_;
};

/// The stack an actor carries food in: the player's back (or, once hired, a worker's stack).
ResourceStackController* CarriedStackOf(InteractionActor* actor);
/// A park milestone asked of the tutorial; without a tutorial every milestone counts as reached.
bool MilestoneReached(const char* milestone);
