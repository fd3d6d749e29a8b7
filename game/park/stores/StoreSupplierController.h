#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/ui/Image.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/interaction/StepInteractionController.h"

#include <memory>

class UnlockableController;

/// Where food comes from: standing in it, the player (or a store worker) is handed one food item per step while
/// its stack has room for it and for the items still flying to it.
class StoreSupplierController final : public StepInteractionController {
public:
    std::shared_ptr<ResourceType> foodType;
    eng::Ref<ResourceGenerator> generator;
    eng::Ref<eng::ui::Image> resourceImage;      ///< shows the food's icon
    eng::Ref<eng::GameObject> triggerTransform;  ///< where store workers stand

    template <class V>
    void Describe(V& v)
    {
        DescribeStep(v);
        v("foodType", foodType);
        v("generator", generator);
        v("resourceImage", resourceImage);
        v("triggerTransform", triggerTransform);
    }

    eng::GameObject* TriggerTransform() const { return triggerTransform.Get(); }
    /// Its unlockable (on the same object) exists and is unlocked.
    bool Unlocked() const;

    bool CanStepInteraction() override;
    void OnStepInteraction() override;
    void OnInteractionBegin() override;
    void OnInteractionEnd() override;

protected:
    void OnCreate() override;
    InteractionController& NewInstance() override { return AddInstance<StoreSupplierController>(); }

private:
    eng::Ref<UnlockableController> unlockable_;
    eng::Ref<ResourceStackController> actorStack_;
    int itemsInFlight_ = 0;  ///< handed out and not landed yet: they need room on the stack too
};
